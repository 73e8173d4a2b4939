#pragma once
// A frosted panel: translucent fill, light border, optional shadow and backdrop blur.
#include <QGradient>
#include <QImage>
#include <QMargins>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <optional>

namespace qj {

class Overhang;

class Glass : public QWidget {
  Q_OBJECT
public:
  struct Params {
    qreal radius = 0;
    qreal blur = 0; // backdrop blur strength; 0 or not a number: none
    QMargins insets = {};
    bool strong = false;
    // Fills the shape instead of the colour; its coordinates are fractions of the panel's
    // bounding box (QGradient::ObjectBoundingMode is set when the fill is painted).
    std::optional<QLinearGradient> gradient = {};
    bool shadow = false;
  };

  // Takes `child` (may be null) with `insets` around it.
  explicit Glass(Params params, QWidget* child = nullptr, QWidget* parent = nullptr);
  ~Glass() override;

  const Params& params() const { return p_; }
  QWidget* child() const { return child_; }
  bool blursBackdrop() const;
  // Takes a new picture of what lies behind the panel at the next turn of the event loop
  // (after the content behind it changed).
  void refreshBackdrop();
  // Captures the backdrop now.
  void captureBackdrop();
  bool hasBackdrop() const { return !backdrop_.isNull(); }
  // What draws the shadow (none without `shadow`): it reaches past the panel, so it stands below
  // it in an ancestor with room.
  Overhang* shadow() const;

  static constexpr qreal kShadowBlur = 26, kShadowSpread = -8, kShadowDy = 10;

protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void showEvent(QShowEvent*) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

private:
  void clipChild();
  QRect rectInWindow() const;
  const QImage& face(const QRect& inWindow);

  Params p_;
  QPointer<QWidget> child_;
  QPointer<Overhang> shadow_;
  QPixmap backdrop_; // blurred, covering backdropArea_ (window coordinates)
  QRect backdropArea_;
  quint64 backdropVersion_ = 0;
  bool capturePending_ = false;
  // The face: backdrop, fill and border composed; points at fill_ or work_.
  const QImage* face_ = nullptr;
  QString faceKey_;
  QImage mask_, fill_, work_; // shape mask, fill with border, the composition
  QString layerKey_;
};

} // namespace qj
