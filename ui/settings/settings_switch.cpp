/*
 * Draws a pill switch whose fill colour, knob colour and knob position all interpolate with the
 * eased slide_ value, plus a press tint driven by press_. A tap does not flip the switch: it
 * passes !on_ to onChange, and only setOn changes on_ and starts the slide. Every tick of either
 * animation repaints.
 */
#include "ui/settings/settings_switch.h"

#include "ui/components/pointer_tracker.h"
#include "ui/motion/anim.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

#include <QPainter>

namespace qj {

namespace {

constexpr int kWidth = 42, kHeight = 24;
constexpr qreal kPad = 3, kKnob = 18;
constexpr int kSlideMs = 180, kPressMs = 120;
constexpr qreal kPressTint = 0.10; // the pill's tap feedback

// Linear per channel, alpha included: t = 0 gives a, t = 1 gives b, and t = 0.5 gives the
// midpoint.
QColor mix(const QColor& a, const QColor& b, qreal t) {
  return QColor::fromRgbF(
      a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
      a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

} // namespace

SettingsSwitch::SettingsSwitch(bool on, std::function<void(bool)> onChange, QWidget* parent)
    : QWidget(parent), on_(on), pointer_(new PointerTracker(this)),
      slide_(new Anim(kSlideMs, this, on ? 1 : 0)), press_(new Anim(kPressMs, this)) {
  setFixedSize(kWidth, kHeight);
  setCursor(Qt::PointingHandCursor);
  slide_->onTick = [this](qreal) { update(); };
  press_->onTick = [this](qreal) { update(); };
  // The tint rises while the pointer is held and fades after release.
  pointer_->onPressed = [this](bool down) { press_->animateTo(down ? 1 : 0, true); };
  pointer_->onTap = [this, onChange = std::move(onChange)] {
    if (onChange) {
      onChange(!on_);
    }
  };
}

void SettingsSwitch::setOn(bool on) {
  // Setting the current value again does not restart the slide.
  if (on == on_) {
    return;
  }
  on_ = on;
  slide_->animateTo(on ? 1 : 0, true);
}

qreal SettingsSwitch::position() const { return slide_->eased(Curve::easeOutCubic); }

QSize SettingsSwitch::sizeHint() const { return QSize(kWidth, kHeight); }

void SettingsSwitch::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const qreal t = position();
  const QRectF pill(0, 0, kWidth, kHeight);
  p.setBrush(mix(col(k.line), col(k.ink), t));
  p.drawRoundedRect(pill, kHeight / 2.0, kHeight / 2.0);
  // travel = 42 − 2·3 − 18 = 18, so the knob's left edge moves from 3 (off) to 21 (on).
  const qreal travel = kWidth - 2 * kPad - kKnob;
  p.setBrush(mix(QColor(Qt::white), col(k.bgTop), t));
  p.drawEllipse(QRectF(kPad + travel * t, kPad, kKnob, kKnob));
  // Painted last, over the whole pill, with opacity up to 0.10 scaled by the eased press value.
  if (const qreal down = press_->eased(Curve::easeOutCubic); down > 0) {
    p.setBrush(withOpacity(k.ink, kPressTint * down));
    p.drawRoundedRect(pill, kHeight / 2.0, kHeight / 2.0);
  }
}

} // namespace qj
