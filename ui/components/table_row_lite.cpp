/*
 * A table row that takes ownership of its cells and lays them out by column weight. It paints a
 * hover tint that fades with an animation and a hairline at its bottom. The PointerTracker drives
 * the animation on hover changes and sends taps to the optional action.
 */
#include "ui/components/table_row_lite.h"

#include <QHBoxLayout>
#include <QPainter>

#include "ui/components/flex_row.h"
#include "ui/components/pointer_tracker.h"
#include "ui/motion/anim.h"
#include "ui/style/style.h"
#include "ui/style/tint.h"

namespace qj {

namespace {
constexpr int kHoverMs = 140;
constexpr qreal kRule = 0.7;
} // namespace

TableRowLite::TableRowLite(const QList<QWidget*>& cells, const QList<int>& flex,
                           std::function<void()> onTap, const QMargins& insets, QWidget* parent)
    : QWidget(parent), pointer_(new PointerTracker(this)), hoverAnim_(new Anim(kHoverMs, this)) {
  // Null entries are skipped here but are still passed on to fillFlexRow.
  for (QWidget* c : cells)
    if (c)
      c->setParent(this);
  fillFlexRow(new QHBoxLayout(this), cells, flex, insets);
  // The hand cursor appears only when an action is given.
  setCursor(onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  hoverAnim_->onTick = [this](qreal) { update(); };
  // Without an action the row leaves presses to what holds it.
  pointer_->pressWithoutTap = false;
  pointer_->onTap = std::move(onTap);
  pointer_->onHover = [this](bool on) { hoverAnim_->animateTo(on ? 1 : 0, true); };
}

bool TableRowLite::hover() const { return pointer_->hover(); }
// True only when a non-empty action was passed in.
bool TableRowLite::tappable() const { return bool(pointer_->onTap); }

void TableRowLite::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  const qreal h = hoverAnim_->value();
  if (h > 0) {
    p.fillRect(rect(), withOpacity(hoverTint(k, Tint::row), h));
  }
  // The 0.7 px rule sits at the very bottom and is drawn after the tint, so the tint never covers
  // it.
  p.fillRect(QRectF(0, height() - kRule, width(), kRule), col(k.line));
}

} // namespace qj
