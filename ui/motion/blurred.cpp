#include "ui/motion/blurred.h"

#include <QPainter>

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
  place();
}

void Blurred::refresh() {
  sharp_ = QImage();
  update();
}

QPixmap Blurred::frame() {
  if (!filtered())
    return child_->grab();
  if (sharp_.isNull() || sharp_.size() != child_->size() * child_->devicePixelRatioF()) {
    sharp_ = child_->grab().toImage();
    blurredSigma_ = -1;
  }
  if (blurredSigma_ != sigma_) {
    const qreal dpr = sharp_.devicePixelRatio();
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
  p.drawPixmap(0, 0, frame());
}

} // namespace qj
