/*
 * Draws and animates a progress ring. Ring holds the clamped target and drives an Anim. On each
 * tick it blends from_ into target_ by the eased progress, writes the result into a copy of its
 * RingPainter, and repaints only when shouldRepaint reports a change. RingPainter draws the track
 * circle, then the gradient arc clockwise from twelve o'clock. Before the first show the drawn
 * value stays 0.
 */
#include "ui/components/ring.h"
#include "ui/components/bare_column.h"

#include <QPainter>
#include <QVBoxLayout>
#include <cmath>

#include "ui/motion/anim.h"
#include "ui/style/style.h"

namespace qj {

namespace {
constexpr qreal kArcStartOpacity = 0.35;
qreal clamp01(qreal v) { return v > 0 ? std::min<qreal>(v, 1) : 0; } // NaN gives 0
} // namespace

void RingPainter::paint(QPainter& p, qreal side) const {
  // The radius keeps half the stroke inside the side, so the pen stays within the widget. For
  // example, side 40 and stroke 4 give R 18.
  const qreal R = (side - stroke) / 2;
  if (R <= 0)
    return;
  const QPointF c(side / 2, side / 2);
  const QRectF circle(c.x() - R, c.y() - R, 2 * R, 2 * R);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(track, stroke));
  p.drawEllipse(circle);
  if (value > 0) {
    // Qt's conical gradient turns counter-clockwise from its angle; the arc turns clockwise
    // from twelve o'clock, so the stops run from the arc's end colour back to its start colour.
    QConicalGradient sweep(c, 90);
    sweep.setColorAt(0, color);
    sweep.setColorAt(1, withOpacity(color, kArcStartOpacity));
    p.setPen(QPen(QBrush(sweep), stroke, Qt::SolidLine, Qt::RoundCap));
    // Qt measures arcs in sixteenths of a degree and turns counter-clockwise for positive spans,
    // hence the negative sign. A value of 0.25 gives -1440, a quarter turn clockwise.
    const int span = -int(std::round(std::min<qreal>(value, 1) * 360 * 16));
    p.drawArc(circle, 90 * 16, span);
  }
  p.restore();
}

bool RingPainter::shouldRepaint(const RingPainter& old) const {
  return value != old.value || color != old.color;
}

Ring::Ring(qreal value, qreal size, qreal stroke, const QColor& color, QWidget* child,
           QWidget* parent)
    : QWidget(parent), target_(clamp01(value)), size_(size), child_(child),
      anim_(new Anim(kEntranceMs, this)) {
  // The drawn value starts at 0, and the track takes the current palette's line colour.
  painter_ = {0, stroke, color, col(Skin::cur().line)};
  const int side = int(std::ceil(size));
  setFixedSize(side, side);
  auto* layout = bareColumn(this);
  if (child)
    layout->addWidget(child, 0, Qt::AlignCenter);
  anim_->onTick = [this](qreal) { tick(); };
}

void Ring::tick() {
  RingPainter next = painter_;
  next.value = from_ + (target_ - from_) * anim_->eased(Curve::easeOutCubic);
  const bool changed = next.shouldRepaint(painter_);
  painter_ = next;
  if (changed)
    update();
}

void Ring::setValue(qreal value) {
  const qreal v = clamp01(value);
  if (v == target_)
    return;
  target_ = v;
  if (!started_)
    return;
  from_ = painter_.value;
  anim_->run(0, 1);
}

void Ring::showEvent(QShowEvent*) {
  if (started_)
    return;
  started_ = true;
  from_ = 0;
  anim_->run(0, 1);
}

void Ring::paintEvent(QPaintEvent*) {
  QPainter p(this);
  painter_.paint(p, size_);
}

} // namespace qj
