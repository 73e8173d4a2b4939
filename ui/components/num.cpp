/*
 * Draws a money amount that counts toward its value. The first show counts up from 0, and each
 * later setValue counts from the figure on screen to the new one. Each Anim tick only repaints;
 * shownCents blends from_ into target_ by the eased progress, and the text and the painting both
 * read from it.
 */
#include "ui/components/num.h"

#include <QPainter>
#include <cmath>

#include "core/base/tokens.h"
#include "ui/motion/anim.h"
#include "ui/style/style.h"

namespace qj {

Num::Num(qint64 cents, qreal size, int weight, const QColor& color, QWidget* parent)
    : QWidget(parent), target_(cents), size_(size), weight_(weight), color_(color),
      anim_(new Anim(kCountMs, this)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  anim_->onTick = [this](qreal) { update(); };
}

qint64 Num::shownCents() const {
  // Until the first show nothing has counted, so the figure reads 0.
  if (!started_)
    return 0;
  const qreal t = anim_->eased(Curve::easeOutCubic);
  // Interpolated in long double so that large amounts keep their last cents.
  const long double v = from_ + (static_cast<long double>(target_) - from_) * t;
  return static_cast<qint64>(std::llround(v)); // halves away from zero
}

QString Num::text() const { return money(shownCents()); }

void Num::setValue(qint64 cents) {
  if (cents == target_)
    return;
  // Starting from the shown cents, not the old target, keeps a change during a count from jumping.
  from_ = shownCents();
  target_ = cents;
  updateGeometry();
  if (started_)
    anim_->run(0, 1);
}

void Num::showEvent(QShowEvent*) {
  if (started_)
    return;
  started_ = true;
  from_ = 0;
  anim_->run(0, 1);
}

QSize Num::sizeHint() const {
  const TextStyle s = txt(size_, QColor(), 0, 0, true, weight_);
  // The wider of the start and end texts is used, so the widget keeps one width for the whole
  // count.
  const qreal w = std::max(textWidth(s, money(target_)), textWidth(s, money(from_)));
  return QSize(int(std::ceil(w)) + 1, int(std::ceil(s.lineBox())));
}

void Num::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor c = color_.isValid() ? color_ : col(Skin::cur().ink);
  drawText(p, rect(), Qt::AlignLeft | Qt::AlignVCenter, text(), txt(size_, c, 0, 0, true, weight_));
}

} // namespace qj
