/*
 * Draws an on/off switch whose knob position and colours follow an `Anim` value that runs from 0
 * (off) to 1 (on). A tap goes only to the caller's callback through the `PointerTracker`. The
 * state changes only through `setOn`, which animates the move and repaints on every tick.
 */
#include "ui/tax_center/toggle_switch.h"

#include <QPainter>

#include "ui/components/pointer_tracker.h"
#include "ui/motion/anim.h"
#include "ui/style/style.h"

namespace qj {

namespace {
constexpr int kSlideMs = 180;
constexpr qreal kInset = 3, kKnob = 18;

// Linear blend of each RGBA channel: t = 0 gives `a`, t = 1 gives `b`, and t = 0.5 gives the
// midpoint of every channel.
QColor mix(const QColor& a, const QColor& b, qreal t) {
  return QColor::fromRgbF(
      a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
      a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}
} // namespace

ToggleSwitch::ToggleSwitch(bool on, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), on_(on), pointer_(new PointerTracker(this)),
      anim_(new Anim(kSlideMs, this, on ? 1 : 0)) {
  pointer_->onTap = std::move(onTap);
  anim_->onTick = [this](qreal) { update(); };
  setCursor(Qt::PointingHandCursor);
  setFixedSize(sizeHint());
}

void ToggleSwitch::setOn(bool on) {
  // An unchanged state returns early and does not restart the slide.
  if (on == on_) {
    return;
  }
  on_ = on;
  anim_->animateTo(on ? 1 : 0);
  update();
}

void ToggleSwitch::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const qreal t = anim_->value();
  const QRectF track(rect());
  p.setBrush(mix(col(k.line), col(k.ink), t));
  p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
  // With the 42-pixel track, travel is 42 − 6 − 18 = 18. The knob's left edge eases from x = 3
  // (off) to x = 21 (on), while the track colour blends linearly from `line` to `ink`.
  const qreal travel = track.width() - 2 * kInset - kKnob;
  const qreal x = kInset + travel * ease(Curve::easeOutCubic, t);
  p.setBrush(mix(QColor(Qt::white), col(k.bgTop), t));
  p.drawEllipse(QRectF(x, (track.height() - kKnob) / 2, kKnob, kKnob));
}

} // namespace qj
