/*
 * A full-width button of fixed height that shows its label or, while busy, a spinner, crossfading
 * between the two. setBusy starts the fade, and when turning busy it restarts an elapsed timer and
 * a never-ending animation whose ticks only ask for repaints. paintEvent reads the fade's eased
 * value for the two opacities and the timer for the spinner's angle.
 */
#include "ui/components/submit_button.h"

#include "ui/components/pointer_tracker.h"
#include "ui/components/spinner.h"
#include "ui/motion/anim.h"
#include "ui/style/style.h"

#include <QPainter>

namespace qj {

namespace {
constexpr int kSubmitHeight = 46;
constexpr qreal kSubmitRadius = 16;
constexpr qreal kSubmitText = 13.5;
constexpr qreal kSpinnerSide = 17;
constexpr qreal kSpinnerStroke = 2;
constexpr int kSubmitFadeMs = 180;
constexpr int kSpinTurnMs = 900;
} // namespace

SubmitButton::SubmitButton(const QString& label, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), label_(label), pointer_(new PointerTracker(this)),
      fade_(new Anim(kSubmitFadeMs, this)), spin_(new Anim(kSpinTurnMs, this)) {
  setFixedHeight(kSubmitHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  pointer_->onTap = std::move(onTap);
  fade_->onTick = [this](qreal) { update(); };
  spin_->onTick = [this](qreal) { update(); };
}

void SubmitButton::setBusy(bool busy) {
  // A repeated call with the same state does nothing, so the spinner's clock is not restarted.
  if (busy == busy_) {
    return;
  }
  busy_ = busy;
  fade_->animateTo(busy ? 1 : 0, true);
  // The clock only drives the frames; the angle follows the time.
  if (busy) {
    spinTime_.start();
    spin_->runForever();
  } else {
    // The fade back to the label keeps repainting, and the spinner's angle still follows the timer
    // until the fade reaches 0.
    spin_->stop();
  }
  update();
}

void SubmitButton::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(col(k.ink));
  p.drawRoundedRect(QRectF(rect()), kSubmitRadius, kSubmitRadius);
  const qreal f = fade_->eased(Curve::easeInOut);
  const QColor on = col(k.bgTop);
  // During the crossfade both parts are painted, the label at 1 − f and the spinner at f.
  if (f < 1) {
    p.setOpacity(1 - f);
    drawText(p, QRectF(rect()), Qt::AlignCenter, label_, txt(kSubmitText, on, 0, 0, true, 600));
  }
  if (f > 0) {
    p.setOpacity(f);
    const QRectF box(width() / 2.0 - kSpinnerSide / 2, height() / 2.0 - kSpinnerSide / 2,
                     kSpinnerSide, kSpinnerSide);
    // Elapsed time modulo one turn gives a value in 0..1; 1350 ms gives 450/900 = 0.5. Before the
    // first busy state the timer is invalid, so the turn is 0.
    const qreal turn =
        spinTime_.isValid() ? (spinTime_.elapsed() % kSpinTurnMs) / qreal(kSpinTurnMs) : 0;
    paintSpinner(p, box, on, kSpinnerStroke, turn);
  }
}

} // namespace qj
