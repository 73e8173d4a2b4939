#include "ui/motion/stagger.h"

#include <QPainter>
#include <QTimer>
#include <cmath>

#include "ui/motion/anim.h"
#include "ui/motion/blurred.h"
#include "ui/style/overhang.h"

namespace qj {

// A negative index counts as 0, so the delay is only kLeadMs; with index 2 and the default step it
// is 2 × 45 + 40 = 130 ms.
Stagger::Stagger(QWidget* child, int index, qreal dy, int durationMs, int stepMs, QWidget* parent)
    : QWidget(parent), blurred_(new Blurred(child, kMaxSigma, this)), index_(std::max(0, index)),
      dy_(dy), step_(stepMs), anim_(new Anim(durationMs, this)) {
  setSizePolicy(child->sizePolicy());
  standIn_ = new Overhang(this, {}, [this](QPainter& p, const QRectF& at) { paintBlock(p, at); });
  standIn_->setActive(false);
  anim_->onTick = [this](qreal) { apply(); };
  place();
}

Stagger::~Stagger() { delete standIn_.data(); }

Overhang* Stagger::standIn() const { return standIn_; }

qreal Stagger::progress() const { return anim_->eased(Curve::easeOutCubic); }
qreal Stagger::opacity() const { return std::clamp<qreal>(progress(), 0, 1); }
qreal Stagger::offset() const { return dy_ * (1 - progress()); }
// At progress 0.5 the strength is (1 − 0.5) × 5 = 2.5, and with dy 12 offset() is 6.
qreal Stagger::sigma() const { return (1 - progress()) * kMaxSigma; }
bool Stagger::settled() const { return started_ && anim_->value() >= 1; }

QSize Stagger::sizeHint() const { return blurred_->sizeHint(); }
QSize Stagger::minimumSizeHint() const { return blurred_->minimumSizeHint(); }
bool Stagger::hasHeightForWidth() const { return blurred_->hasHeightForWidth(); }
int Stagger::heightForWidth(int w) const { return blurred_->heightForWidth(w); }

void Stagger::showEvent(QShowEvent*) {
  // shown_ makes the entrance run once, so later shows don't replay it.
  if (shown_)
    return;
  shown_ = true;
  if (Anim::instant()) {
    begin();
    return;
  }
  // The timer belongs to this wrapper: a closed screen's block never starts.
  QTimer::singleShot(delayMs(), this, [this] { begin(); });
}

void Stagger::begin() {
  started_ = true;
  anim_->run(0, 1);
  apply();
}

void Stagger::apply() {
  blurred_->setSigma(sigma());
  place();
  const bool moving = started_ && !settled();
  // The reach adds ceil(dy) below the frame margins, because the block is drawn up to dy lower
  // than its place.
  if (moving)
    standIn_->setReach(blurred_->frameMargins() + QMargins(0, 0, 0, int(std::ceil(dy_))));
  standIn_->setActive(moving);
  standIn_->update();
}

// Until it stands in place the block is drawn by this wrapper from the blurred picture.
void Stagger::place() {
  blurred_->setGeometry(settled() ? rect() : QRect(QPoint(-width() - 64, 0), size()));
}

void Stagger::resizeEvent(QResizeEvent*) { place(); }

// Before the start the block is invisible; once in place it shows itself.
void Stagger::paintBlock(QPainter& p, const QRectF& at) {
  const qreal o = opacity();
  if (!started_ || settled() || o <= 0)
    return;
  const QMargins m = blurred_->frameMargins();
  p.setOpacity(o);
  // Shifting by the frame margins puts the child's rectangle within the frame at `at`, lowered by
  // offset().
  p.drawPixmap(at.topLeft() + QPointF(-m.left(), offset() - m.top()), blurred_->frame());
}

} // namespace qj
