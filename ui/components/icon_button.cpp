/*
 * A fixed square button that paints an icon in its centre over a rounded tint. The tint fades in
 * with a 140 ms hover animation whose ticks repaint the button. The icon colour is a palette
 * member read on each paint, and the pointer tracker runs the tap action.
 */
#include "ui/components/icon_button.h"

#include <QPainter>

#include "ui/components/pointer_tracker.h"
#include "ui/icons.h"
#include "ui/motion/anim.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"
#include "ui/style/tint.h"

namespace qj {

IconButton::IconButton(const QString& icon, qreal iconSize, Argb Skin::*color,
                       std::function<void()> onTap, int side, QWidget* parent)
    : QWidget(parent), icon_(icon), iconSize_(iconSize), color_(color), side_(side),
      pointer_(new PointerTracker(this)), hoverAnim_(new Anim(140, this)) {
  setFixedSize(side, side);
  // Without an action the button keeps the arrow cursor, so it does not look clickable.
  setCursor(onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
  hoverAnim_->onTick = [this](qreal) { update(); };
  pointer_->onTap = std::move(onTap);
  pointer_->onHover = [this](bool on) { hoverAnim_->animateTo(on ? 1 : 0, true); };
}

bool IconButton::hover() const { return pointer_->hover(); }

void IconButton::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (hoverAnim_->value() > 0) {
    p.fillPath(superellipse(QRectF(rect()), side_ / 3.0),
               withOpacity(hoverTint(k, Tint::icon), hoverAnim_->value()));
  }
  const QRectF box(0, 0, iconSize_, iconSize_);
  // Moves the icon box by the rect centre minus the box centre. With side 30 and icon 16, the box
  // sits at (7, 7).
  paintIcon(p, icon_, box.translated(QRectF(rect()).center() - box.center()), col(k.*color_));
}

} // namespace qj
