/*
 * A named widget that repaints on hover and takes taps only when an action is given.
 */
#include "ui/components/tap_box.h"

#include "ui/components/pointer_tracker.h"

namespace qj {

TapBox::TapBox(const QString& name, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), pointer_(new PointerTracker(this)) {
  setObjectName(name);
  // Without an action the cursor is left unchanged and the tracker gets no tap handler.
  if (onTap) {
    setCursor(Qt::PointingHandCursor);
    pointer_->onTap = std::move(onTap);
  }
  pointer_->onHover = [this](bool) { update(); };
}

bool TapBox::hover() const { return pointer_->hover(); }

} // namespace qj
