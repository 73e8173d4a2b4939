/*
 * Wraps one child in a widget that is taller by the lift, rounded up, and slides the child up into
 * that spare band while the pointer hovers. The pointer tracker runs taps and reports hover to a
 * 220 ms animation, and each tick of that animation places the child again, as each resize does.
 */
#include "ui/components/hover_lift.h"

#include <cmath>

#include "ui/components/pointer_tracker.h"
#include "ui/motion/anim.h"
#include "ui/style/size_hint.h"

namespace qj {

HoverLift::HoverLift(QWidget* child, std::function<void()> onTap, qreal lift,
                     Qt::CursorShape cursor, QWidget* parent)
    : QWidget(parent), child_(child), lift_(lift), pointer_(new PointerTracker(this)),
      anim_(new Anim(220, this)) {
  child_->setParent(this);
  setCursor(cursor);
  anim_->onTick = [this](qreal) { place(); };
  pointer_->onTap = std::move(onTap);
  pointer_->onHover = [this](bool on) { anim_->animateTo(on ? 1 : 0, true); };
  setSizePolicy(child_->sizePolicy());
}

bool HoverLift::hover() const { return pointer_->hover(); }

// Grows from 0 to lift_ as the hover animation moves towards 1, following an ease-out cubic curve.
qreal HoverLift::raised() const { return lift_ * anim_->eased(Curve::easeOutCubic); }

QSize HoverLift::sizeHint() const { return childHint(child_) + QSize(0, int(std::ceil(lift_))); }

QSize HoverLift::minimumSizeHint() const {
  return childMinimumHint(child_) + QSize(0, int(std::ceil(lift_)));
}

void HoverLift::place() {
  const int top = int(std::ceil(lift_));
  // The child rests at y = top and rises to top − lift. For lift 2.5, top is 3 and the child rises
  // to round(0.5) = 1. Its height leaves out the band.
  child_->setGeometry(0, int(std::round(top - raised())), width(), height() - top);
}

void HoverLift::resizeEvent(QResizeEvent*) { place(); }

} // namespace qj
