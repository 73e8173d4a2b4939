#include "ui/components/pointer_tracker.h"

#include <QMouseEvent>
#include <QWidget>

namespace qj {

PointerTracker::PointerTracker(QWidget* target) : QObject(target), target_(target) {
  target->installEventFilter(this);
}

void PointerTracker::setHover(bool on) {
  if (hover_ == on)
    return;
  hover_ = on;
  if (onHover)
    onHover(on);
}

void PointerTracker::setPressed(bool on) {
  if (pressed_ == on)
    return;
  pressed_ = on;
  if (onPressed)
    onPressed(on);
}

bool PointerTracker::eventFilter(QObject* watched, QEvent* event) {
  if (watched != target_)
    return false;
  switch (event->type()) {
  case QEvent::Enter:
    setHover(true);
    return false;
  case QEvent::Leave:
  case QEvent::Hide:
    holding_ = false;
    setHover(false);
    setPressed(false);
    return false;
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick: {
    const auto* e = static_cast<QMouseEvent*>(event);
    if (e->button() != Qt::LeftButton || (!onTap && !pressWithoutTap))
      return false;
    holding_ = true;
    setHover(true);
    setPressed(true);
    return true;
  }
  case QEvent::MouseMove: {
    // The pointer stays grabbed while the button is held, so leaving shows up as moves outside;
    // a press once left stays cleared.
    if (!holding_)
      return false;
    const auto* e = static_cast<QMouseEvent*>(event);
    const bool inside = target_->rect().contains(e->position().toPoint());
    setHover(inside);
    if (!inside)
      setPressed(false);
    return true;
  }
  case QEvent::MouseButtonRelease: {
    const auto* e = static_cast<QMouseEvent*>(event);
    if (e->button() != Qt::LeftButton || !holding_)
      return false;
    const bool tap = pressed_ && target_->rect().contains(e->position().toPoint());
    holding_ = false;
    setPressed(false);
    if (tap && onTap) {
      auto action = onTap; // the action may rebuild the screen and delete the widget and this
      action();
    }
    return true;
  }
  default:
    return false;
  }
}

} // namespace qj
