/*
 * A square button with a superellipse fill, a hover tint that fades in and out, a hairline border
 * and a chevron pointing right for forward or left for back. The PointerTracker sends taps to the
 * given action and hover changes to an animation, and each tick of that animation asks for a
 * repaint.
 */
#include "ui/components/step_button.h"

#include <QPainter>

#include "ui/components/pointer_tracker.h"
#include "ui/icons.h"
#include "ui/motion/anim.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"
#include "ui/style/tint.h"

namespace qj {

namespace {
constexpr int kHoverMs = 140;
constexpr qreal kIcon = 16;
constexpr qreal kRadius = 10;
} // namespace

StepButton::StepButton(bool forward, std::function<void()> onTap, int side, QWidget* parent)
    : QWidget(parent), forward_(forward), side_(side), pointer_(new PointerTracker(this)),
      hoverAnim_(new Anim(kHoverMs, this)) {
  setFixedSize(side, side);
  setCursor(Qt::PointingHandCursor);
  hoverAnim_->onTick = [this](qreal) { update(); };
  pointer_->onTap = std::move(onTap);
  pointer_->onHover = [this](bool on) { hoverAnim_->animateTo(on ? 1 : 0, true); };
}

void StepButton::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Inset by half a pixel so the 1 px border falls on whole pixels rather than being split across
  // two.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // Light schemes use a mostly opaque white, and dark schemes a faint white.
  const QColor rest = k.dark ? withOpacity(0xFFFFFFFF, 0.06) : withOpacity(0xFFFFFFFF, 0.7);
  const qreal h = hoverAnim_->value();
  p.fillPath(superellipse(r, kRadius), rest);
  // The hover tint is laid over the rest fill, with its opacity scaled by the animation value.
  if (h > 0) {
    p.fillPath(superellipse(r, kRadius), withOpacity(hoverTint(k, Tint::icon), h));
  }
  p.setPen(QPen(col(k.line), 1));
  p.drawPath(superellipse(r, kRadius));
  // The one chevron of the icon set points right; the back button draws it mirrored.
  p.translate(width() / 2.0, height() / 2.0);
  // Mirroring after the move to the centre flips the icon about the middle, so its box stays
  // centred.
  if (!forward_) {
    p.scale(-1, 1);
  }
  paintIcon(p, QStringLiteral("chevron_right"), QRectF(-kIcon / 2, -kIcon / 2, kIcon, kIcon),
            col(k.sub));
}

} // namespace qj
