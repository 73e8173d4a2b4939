/*
 * A named widget that always shows the hand cursor, passes taps to its action and repaints each
 * time the hover state changes.
 */
#include "ui/components/tap_cell.h"

#include "ui/components/pointer_tracker.h"

namespace qj {

TapCell::TapCell(const QString& name, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), pointer_(new PointerTracker(this)) {
  setObjectName(name);
  setCursor(Qt::PointingHandCursor);
  pointer_->onTap = std::move(onTap);
  pointer_->onHover = [this](bool) { update(); };
}

bool TapCell::hover() const { return pointer_->hover(); }

} // namespace qj
