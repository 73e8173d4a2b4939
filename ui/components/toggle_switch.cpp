/*
 * Draws an on/off pill whose knob position and track colour follow a slide animation running from
 * 0 (off) to 1 (on), with an optional press tint laid over the whole pill. A tap never changes the
 * state itself. It reports the inverted value to the owner, who must call setOn to make the switch
 * slide. Both animations only ask for repaints, and paintEvent reads their eased values on each
 * frame.
 */
#include "ui/components/toggle_switch.h"

#include <QPainter>

#include "ui/components/pointer_tracker.h"
#include "ui/motion/anim.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"
#include "ui/style/tint.h"

namespace qj {

namespace {
constexpr int kPressMs = 120;
constexpr qreal kPressTint = 0.10;
constexpr Argb kTrackOn = 0xFF5B8DE8, kTrackOffDark = 0x22FFFFFF, kTrackOffLight = 0x1426334F;
constexpr qreal kKnobShadowOpacity = 0.18, kKnobShadowBlur = 4, kKnobShadowDy = 1;

} // namespace

ToggleSwitch::ToggleSwitch(bool on, std::function<void(bool)> onChange, const SwitchLook& look,
                           QWidget* parent)
    : QWidget(parent), look_(look), on_(on), pointer_(new PointerTracker(this)),
      slide_(new Anim(look.slideMs, this, on ? 1 : 0)), press_(new Anim(kPressMs, this)) {
  // The size comes from the look alone, so layouts cannot stretch or squash the pill.
  setFixedSize(sizeHint());
  slide_->onTick = [this](qreal) { update(); };
  press_->onTick = [this](qreal) { update(); };
  // Without a callback the switch gets no cursor and no pointer handlers, and its mouse events
  // pass through to the widget beneath it.
  if (!onChange) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    return;
  }
  setCursor(Qt::PointingHandCursor);
  if (look_.pressTint) {
    pointer_->onPressed = [this](bool down) { press_->animateTo(down ? 1 : 0, true); };
  }
  // The callback is moved into the tap handler, and on_ is left as it is, so the switch only moves
  // once the owner answers with setOn.
  pointer_->onTap = [this, onChange = std::move(onChange)] { onChange(!on_); };
}

void ToggleSwitch::setOn(bool on) {
  // An unchanged state returns early, so a repeated setOn does not restart the slide.
  if (on == on_) {
    return;
  }
  on_ = on;
  slide_->animateTo(on ? 1 : 0, true);
}

qreal ToggleSwitch::position() const { return slide_->eased(Curve::easeOutCubic); }

void ToggleSwitch::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const qreal t = position();
  const QRectF pill(0, 0, look_.width, look_.height);
  const qreal radius = look_.height / 2.0;
  // The accent look picks its off colour by the skin's dark flag, and the other look uses the
  // skin's line colour. Either one is blended toward the on colour by t, so a switch in mid-slide
  // shows a mixed colour.
  const QColor off = look_.accent ? col(k.dark ? kTrackOffDark : kTrackOffLight) : col(k.line);
  p.setBrush(mixColor(off, look_.accent ? col(kTrackOn) : col(k.ink), t));
  p.drawRoundedRect(pill, radius, radius);
  // The knob's left edge moves from pad to pad + travel. For the settings look, travel is 42 - 2*3
  // - 18 = 18, so the knob goes from x 3 to x 21.
  const qreal travel = look_.width - 2 * look_.pad - look_.knob;
  const QRectF knob(look_.pad + travel * t, look_.pad, look_.knob, look_.knob);
  if (look_.accent) {
    drawShadow(p, knob, look_.knob / 2, QColor(0, 0, 0, int(255 * kKnobShadowOpacity)),
               kKnobShadowBlur, 0, QPointF(0, kKnobShadowDy));
    p.setBrush(Qt::white);
  } else {
    p.setBrush(mixColor(QColor(Qt::white), col(k.bgTop), t));
  }
  p.drawEllipse(knob);
  // The press tint is drawn last over the whole pill, knob included, and only while the press
  // animation is above 0. At full press it is ink at 10% opacity.
  if (const qreal down = press_->eased(Curve::easeOutCubic); down > 0) {
    p.setBrush(withOpacity(k.ink, kPressTint * down));
    p.drawRoundedRect(pill, radius, radius);
  }
}

} // namespace qj
