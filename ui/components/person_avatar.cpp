/*
 * Draws a square avatar clipped to a superellipse. Once the shared ImageLoader delivers the
 * picture at `url`, the picture covers the square, cropped about its centre. Until then, or when
 * there is no address, a tinted face shows the name's first character. The loader's callback
 * stores the image and asks for a repaint.
 */
#include "ui/components/person_avatar.h"

#include <QPainter>
#include <QTextBoundaryFinder>

#include "ui/style/paint.h"
#include "ui/style/style.h"

namespace qj {

namespace {
constexpr Argb kDarkFace = 0xFF2C3A55; // slate face of the dark scheme
}

PersonAvatar::PersonAvatar(const QString& url, const QString& name, qreal size, qreal radius,
                           QWidget* parent, const ImageLoader::Options& source)
    : QWidget(parent), url_(url), name_(name), size_(size), radius_(radius) {
  // The widget's fixed side is the size rounded to whole pixels, so 39.6 gives 40. Painting still
  // uses the unrounded size.
  const int side = int(std::round(size));
  setFixedSize(side, side);
  if (!url_.isEmpty()) {
    ImageLoader::shared().load(
        url_, this,
        [this](const QImage& img) {
          picture_ = img;
          update();
        },
        source);
  }
}

QString PersonAvatar::initial(const QString& name) {
  const QString t = name.trimmed();
  if (t.isEmpty())
    return QStringLiteral("我");
  // Grapheme boundaries keep a character made of several code units, such as a surrogate pair, in
  // one piece. If no boundary is found, one unit is taken.
  QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, t);
  const qsizetype end = f.toNextBoundary();
  return t.left(end > 0 ? end : 1);
}

QSize PersonAvatar::sizeHint() const { return size(); }

void PersonAvatar::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF r(0, 0, size_, size_);
  const QPainterPath shape = superellipse(r, radius_);
  p.setClipPath(shape);
  if (!picture_.isNull()) {
    // Covers the square, cropped about the centre.
    const QSizeF s = QSizeF(picture_.size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
    p.drawImage(QRectF(r.center() - QPointF(s.width() / 2, s.height() / 2), s), picture_);
    return;
  }
  // The dark scheme draws a slate face with white text; the light scheme draws a faint pink face
  // with pink text.
  p.fillRect(r, k.dark ? col(kDarkFace) : withOpacity(k.pink, 0.16));
  drawText(p, r, Qt::AlignCenter, initial(name_),
           txt(0.42 * size_, k.dark ? QColor(Qt::white) : col(k.pink), 0, 0, true, 600));
}

} // namespace qj
