#pragma once
// The product's logo picture in a circle, optionally with a soft shadow below it. The widget
// keeps room around the circle for the shadow; its owner lines the circle up by `pad`.

#include <QImage>
#include <QMargins>
#include <QWidget>

namespace qj {

class LogoMark : public QWidget {
  Q_OBJECT
public:
  LogoMark(qreal diameter, QMargins pad, bool shadow, QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }
  bool hasPicture() const { return !picture_.isNull(); }
  // The packaged logo: in the engine's asset folder beside the program, else under the
  // current folder; null when neither is there.
  static QImage picture();

protected:
  void paintEvent(QPaintEvent*) override;

private:
  qreal diameter_;
  QMargins pad_;
  bool shadow_;
  QImage picture_;
};

} // namespace qj
