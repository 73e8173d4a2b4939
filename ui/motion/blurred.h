#pragma once
// Shows its child through a Gaussian blur; below a strength of 0.05 the child shows unchanged.
#include <QImage>
#include <QMargins>
#include <QPixmap>
#include <QWidget>

namespace qj {

class Blurred : public QWidget {
  Q_OBJECT
public:
  static constexpr qreal kMinSigma = 0.05;

  explicit Blurred(QWidget* child, qreal sigma = 0, QWidget* parent = nullptr);

  qreal sigma() const { return sigma_; }
  void setSigma(qreal sigma);
  // True while the child is shown through the filter (it is then parked out of sight and
  // takes no input).
  bool filtered() const { return sigma_ >= kMinSigma; }
  QWidget* child() const { return child_; }
  // A picture of what the wrapper shows now: the child, blurred when filtered, with the
  // shadows that reach past it; the child's rectangle lies `frameMargins()` inside it.
  QPixmap frame();
  QMargins frameMargins() const;
  // Takes a new picture of the child (after its content changed while filtered).
  void refresh();

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int w) const override;

protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

private:
  void place();

  QWidget* child_;
  qreal sigma_;
  QImage sharp_;
  QMargins sharpMargins_;
  QPixmap blurred_;
  qreal blurredSigma_ = -1;
  int blurRoom_ = 0; // only grows while the strength falls, so the sharp picture is kept
};

} // namespace qj
