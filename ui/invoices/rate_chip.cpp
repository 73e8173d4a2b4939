/*
 * Draws one fixed 58×32 rate chip whose look blends from outlined to ink-filled by an eased
 * animation value, and hands taps to the caller's callback through a pointer tracker. setSelected
 * only starts the animation toward 0 or 1. Each tick repaints, so paintEvent reads the animation's
 * progress, not selected_.
 */
#include "ui/invoices/rate_chip.h"

#include <QPainter>

#include "ui/components/pointer_tracker.h"
#include "ui/motion/anim.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"
#include "ui/style/tint.h"

namespace qj {

namespace {
constexpr int kChangeMs = 160;
constexpr int kHeight = 32;
constexpr int kWidth = 58;
constexpr qreal kRadius = 11;
constexpr qreal kText = 12.5;

} // namespace

RateChip::RateChip(const QString& label, double rate, bool selected, std::function<void()> onTap,
                   QWidget* parent)
    : QWidget(parent), label_(label), rate_(rate), selected_(selected),
      pointer_(new PointerTracker(this)), anim_(new Anim(kChangeMs, this, selected ? 1 : 0)) {
  setObjectName(QStringLiteral("invoiceEditor.rate"));
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  pointer_->onTap = std::move(onTap);
  anim_->onTick = [this](qreal) { update(); };
}

void RateChip::setSelected(bool on) {
  // An unchanged state returns early so the running animation is not restarted.
  if (on == selected_) {
    return;
  }
  selected_ = on;
  anim_->animateTo(on ? 1 : 0, true);
}

QSize RateChip::sizeHint() const { return QSize(kWidth, kHeight); }

void RateChip::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal t = anim_->eased(Curve::easeOutCubic);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QPainterPath shape = superellipse(r, kRadius);
  // At t of 0 no fill is painted; otherwise the fill's opacity follows t, 0.5 halfway through.
  if (t > 0) {
    p.fillPath(shape, withOpacity(k.ink, t));
  }
  p.setPen(QPen(mixColor(col(k.line), col(k.ink), t), 1));
  p.drawPath(shape);
  drawText(p, QRectF(rect()), Qt::AlignCenter, label_,
           txt(kText, mixColor(col(k.sub), col(k.bgTop), t), 0, 0, true, 500));
}

} // namespace qj
