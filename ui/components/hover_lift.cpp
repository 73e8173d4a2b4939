#include "ui/components/hover_lift.h"

#include <QMouseEvent>
#include <cmath>

#include "ui/motion/anim.h"
#include "ui/size_hint.h"

namespace qj {

HoverLift::HoverLift(QWidget* child, std::function<void()> onTap, qreal lift,
                     Qt::CursorShape cursor, QWidget* parent)
    : QWidget(parent), child_(child), onTap_(std::move(onTap)), lift_(lift),
      anim_(new Anim(220, this)) {
  child_->setParent(this);
  setAttribute(Qt::WA_Hover);
  setCursor(cursor);
  anim_->onTick = [this](qreal) { place(); };
  setSizePolicy(child_->sizePolicy());
}

qreal HoverLift::raised() const { return lift_ * anim_->eased(Curve::easeOutCubic); }

QSize HoverLift::sizeHint() const { return childHint(child_) + QSize(0, int(std::ceil(lift_))); }

QSize HoverLift::minimumSizeHint() const {
  return childMinimumHint(child_) + QSize(0, int(std::ceil(lift_)));
}

void HoverLift::place() {
  const int top = int(std::ceil(lift_));
  child_->setGeometry(0, int(std::round(top - raised())), width(), height() - top);
}

void HoverLift::resizeEvent(QResizeEvent*) { place(); }

void HoverLift::enterEvent(QEnterEvent*) {
  hover_ = true;
  anim_->animateTo(1, true);
}

void HoverLift::leaveEvent(QEvent*) {
  hover_ = false;
  pressed_ = false;
  anim_->animateTo(0, true);
}

void HoverLift::mousePressEvent(QMouseEvent* e) { pressed_ = e->button() == Qt::LeftButton; }

void HoverLift::mouseReleaseEvent(QMouseEvent* e) {
  const bool tap = pressed_ && rect().contains(e->position().toPoint());
  pressed_ = false;
  if (tap && onTap_) {
    auto action = onTap_;
    action();
  }
}

} // namespace qj
