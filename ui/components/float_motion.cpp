/*
 * Wraps a child in a taller widget. On every tick of an animation that never stops, it moves the
 * child's geometry up and down inside the spare height.
 */
#include "ui/components/float_motion.h"

#include <cmath>

#include "ui/motion/anim.h"
#include "ui/style/size_hint.h"

namespace qj {

Float::Float(QWidget* child, qreal amplitude, int periodMs, QWidget* parent)
    : QWidget(parent), child_(child), amplitude_(amplitude), anim_(new Anim(periodMs, this)) {
  child_->setParent(this);
  setSizePolicy(child_->sizePolicy());
  anim_->onTick = [this](qreal) { place(); };
  anim_->runForever();
}

qreal Float::offset() const { return (anim_->eased(Curve::easeInOut) - 0.5) * 2 * amplitude_; }

QSize Float::sizeHint() const {
  return childHint(child_) + QSize(0, int(std::ceil(2 * amplitude_)));
}

QSize Float::minimumSizeHint() const {
  return childMinimumHint(child_) + QSize(0, int(std::ceil(2 * amplitude_)));
}

void Float::place() {
  const int room = int(std::ceil(amplitude_));
  // With amplitude 4, room is 4, and the child's top runs from 0 to 8 as the eased value goes from
  // 0 to 1, while the child stays height − 8 tall.
  child_->setGeometry(0, int(std::round(room + offset())), width(), height() - 2 * room);
}

void Float::resizeEvent(QResizeEvent*) { place(); }

} // namespace qj
