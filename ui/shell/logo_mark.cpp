#include "ui/shell/logo_mark.h"

#include "services/system.h"
#include "ui/style/style.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace qj {

namespace {
// Read once; a missing file leaves a null image and the circle falls back to the brand colours.
const QImage& logoImage() {
  static const QImage img(Sys::assetFile(QString::fromLatin1(LogoMark::kAsset)));
  return img;
}
} // namespace

LogoMark::LogoMark(qreal diameter, QWidget* parent) : QWidget(parent) {
  const int side = int(std::ceil(diameter));
  setFixedSize(side, side);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool LogoMark::hasPicture() const { return !logoImage().isNull(); }

void LogoMark::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF c(rect());
  QPainterPath round;
  round.addEllipse(c);
  p.setClipPath(round);
  const QImage& img = logoImage();
  if (img.isNull()) {
    QLinearGradient g(c.topLeft(), c.bottomRight());
    g.setColorAt(0, col(fixed::pink));
    g.setColorAt(1, col(fixed::purple));
    p.fillPath(round, g);
    return;
  }
  // A wide logo carries its mark at the left, before the lettering; a square one is the mark.
  const int side = std::min(img.width(), img.height());
  const bool wide = img.width() > img.height() * 3 / 2;
  const QRect src(wide ? 0 : (img.width() - side) / 2, (img.height() - side) / 2, side, side);
  p.drawImage(c, img, src);
}

} // namespace qj
