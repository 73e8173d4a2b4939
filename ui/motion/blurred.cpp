#include "ui/motion/blurred.h"

#include <QPainter>
#include <cmath>

#include "ui/style/overhang.h"
#include "ui/style/paint.h"
#include "ui/style/size_hint.h"

namespace qj {

Blurred::Blurred(QWidget* child, qreal sigma, QWidget* parent)
    : QWidget(parent), child_(child), sigma_(sigma) {
  child_->setParent(this);
  setSizePolicy(child_->sizePolicy());
  place();
}

void Blurred::setSigma(qreal sigma) {
  if (sigma == sigma_)
    return;
  const bool was = filtered();
  sigma_ = sigma;
  if (was != filtered()) {
    sharp_ = QImage();
    place();
  }
  update();
}

QSize Blurred::sizeHint() const { return childHint(child_); }
QSize Blurred::minimumSizeHint() const { return childMinimumHint(child_); }
bool Blurred::hasHeightForWidth() const { return child_->hasHeightForWidth(); }
int Blurred::heightForWidth(int w) const { return child_->heightForWidth(w); }

// While filtered the child sits just left of the wrapper: clipped away, but laid out, shown
// and able to paint its picture.
void Blurred::place() {
  child_->setGeometry(filtered() ? QRect(QPoint(-width() - 64, 0), size()) : rect());
}

void Blurred::resizeEvent(QResizeEvent*) {
  sharp_ = QImage();
  blurRoom_ = 0;
  place();
}

void Blurred::refresh() {
  sharp_ = QImage();
  blurRoom_ = 0;
  update();
}

QMargins Blurred::frameMargins() const {
  // The blur spreads about three strengths past the picture's edge.
  const int room = filtered() ? std::max(blurRoom_, int(std::ceil(3 * sigma_))) : 0;
  const QMargins shadows = Overhang::reachOutside(child_);
  return QMargins(std::max(room, shadows.left()), std::max(room, shadows.top()),
                  std::max(room, shadows.right()), std::max(room, shadows.bottom()));
}

QPixmap Blurred::frame() {
  const qreal dpr = child_->devicePixelRatioF();
  const auto stale = [&](const QMargins& m) {
    return !filtered() || sharp_.isNull() || m != sharpMargins_ ||
           sharp_.size() != child_->size().grownBy(m) * dpr;
  };
  // Unfiltered, the child is live and may change at any time: no picture is kept.
  if (stale(frameMargins())) {
    // Taken first: a picture of a widget not shown yet delivers its pending resize events,
    // which drop the pictures kept here.
    const QPixmap child = child_->grab();
    if (filtered())
      blurRoom_ = std::max(blurRoom_, int(std::ceil(3 * sigma_)));
    const QMargins m = frameMargins();
    sharp_ = QImage(child_->size().grownBy(m) * dpr, QImage::Format_ARGB32_Premultiplied);
    sharp_.setDevicePixelRatio(dpr);
    sharp_.fill(Qt::transparent);
    QPainter p(&sharp_);
    // Shadows that live above the child, then the child itself.
    for (const Overhang* o : Overhang::outside(child_)) {
      const QWidget* t = o->target();
      const QPoint at =
          (t == child_ ? QPoint(0, 0) : t->mapTo(child_, QPoint(0, 0))) + QPoint(m.left(), m.top());
      o->paintAt(p, QRectF(at, QSizeF(t->size())));
    }
    p.drawPixmap(m.left(), m.top(), child);
    p.end();
    sharpMargins_ = m;
    blurredSigma_ = -1;
  }
  if (!filtered())
    return QPixmap::fromImage(sharp_);
  if (blurredSigma_ != sigma_) {
    blurred_ = QPixmap::fromImage(blurImage(sharp_, sigma_ * dpr));
    blurred_.setDevicePixelRatio(dpr);
    blurredSigma_ = sigma_;
  }
  return blurred_;
}

void Blurred::paintEvent(QPaintEvent*) {
  if (!filtered())
    return;
  QPainter p(this);
  const QMargins m = frameMargins();
  p.drawPixmap(-m.left(), -m.top(), frame());
}

} // namespace qj
