#include "ui/components/logo_mark.h"

#include "platform/assets.h"
#include "ui/style/overhang.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

namespace qj {

namespace {
constexpr char kAsset[] = "assets/img/logo_full.png";
constexpr qreal kShadowBlur = 18, kShadowSpread = -6, kShadowDy = 8;
} // namespace

QImage LogoMark::picture() {
  // Read as the PNG it is: left to guess, the toolkit would load every image plugin it has
  // (and their libraries) to ask each whether it knows the file, on the way to the first frame.
  static const QImage img = [] {
    QFile file(assetFile(QString::fromLatin1(kAsset)));
    if (!file.open(QIODevice::ReadOnly)) {
      return QImage(); // drawn as a plain circle
    }
    QImageReader reader(&file, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
  }();
  return img;
}

LogoMark::LogoMark(qreal diameter, bool shadow, QWidget* parent)
    : QWidget(parent), diameter_(diameter), picture_(picture()) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  if (shadow) {
    const int reach = int(shadowReach(kShadowBlur, kShadowSpread, kShadowDy));
    shadow_ = new Overhang(this, QMargins(reach, reach, reach, reach),
                           [this](QPainter& p, const QRectF& at) {
                             drawShadow(p, at, diameter_ / 2, col(Skin::cur().shadow), kShadowBlur,
                                        kShadowSpread, QPointF(0, kShadowDy));
                           });
  }
}

LogoMark::~LogoMark() { delete shadow_.data(); }

QSize LogoMark::sizeHint() const {
  const int d = int(std::ceil(diameter_));
  return QSize(d, d);
}

void LogoMark::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF circle(0, 0, diameter_, diameter_);
  QPainterPath clip;
  clip.addEllipse(circle);
  p.setClipPath(clip);
  if (picture_.isNull()) {
    p.fillPath(clip, col(k.ink));
    return;
  }
  // Covers the circle, cropped about the centre.
  const QSizeF s = QSizeF(picture_.size()).scaled(circle.size(), Qt::KeepAspectRatioByExpanding);
  p.drawImage(QRectF(circle.center() - QPointF(s.width() / 2, s.height() / 2), s), picture_);
}

} // namespace qj
