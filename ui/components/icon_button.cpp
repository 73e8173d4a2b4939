#include "ui/components/icon_button.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/icons.h"
#include "ui/motion/anim.h"
#include "ui/paint.h"
#include "ui/style.h"

namespace qj {

IconButton::IconButton(const QString& icon, qreal iconSize, Argb Skin::*color,
                       std::function<void()> onTap, int side, QWidget* parent)
    : QWidget(parent), icon_(icon), iconSize_(iconSize), color_(color), onTap_(std::move(onTap)),
      side_(side), hoverAnim_(new Anim(140, this)) {
  setFixedSize(side, side);
  setAttribute(Qt::WA_Hover);
  setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  hoverAnim_->onTick = [this](qreal) { update(); };
}

void IconButton::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (hoverAnim_->value() > 0) {
    const QColor tint = k.dark ? withOpacity(0xFFFFFFFF, 0.08) : withOpacity(k.ink, 0.06);
    p.fillPath(superellipse(QRectF(rect()), side_ / 3.0), withOpacity(tint, hoverAnim_->value()));
  }
  const QRectF box(0, 0, iconSize_, iconSize_);
  paintIcon(p, icon_, box.translated(QRectF(rect()).center() - box.center()), col(k.*color_));
}

void IconButton::enterEvent(QEnterEvent*) {
  hover_ = true;
  hoverAnim_->animateTo(1, true);
}

void IconButton::leaveEvent(QEvent*) {
  hover_ = false;
  pressed_ = false;
  hoverAnim_->animateTo(0, true);
}

void IconButton::mousePressEvent(QMouseEvent* e) { pressed_ = e->button() == Qt::LeftButton; }

void IconButton::mouseReleaseEvent(QMouseEvent* e) {
  const bool tap = pressed_ && rect().contains(e->position().toPoint());
  pressed_ = false;
  if (tap && onTap_) {
    auto action = onTap_;
    action();
  }
}

} // namespace qj
