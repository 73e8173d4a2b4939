#include "ui/components/table_row_lite.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include "ui/components/flex_row.h"
#include "ui/motion/anim.h"
#include "ui/style.h"

namespace qj {

namespace {
constexpr int kHoverMs = 140;
constexpr qreal kRule = 0.7;
} // namespace

TableRowLite::TableRowLite(const QList<QWidget*>& cells, const QList<int>& flex,
                           std::function<void()> onTap, const QMargins& insets, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)), hoverAnim_(new Anim(kHoverMs, this)) {
  for (QWidget* c : cells)
    if (c)
      c->setParent(this);
  fillFlexRow(new QHBoxLayout(this), cells, flex, insets);
  setAttribute(Qt::WA_Hover);
  setCursor(onTap_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  hoverAnim_->onTick = [this](qreal) { update(); };
}

void TableRowLite::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  const qreal h = hoverAnim_->value();
  if (h > 0) {
    const QColor tint = k.dark ? withOpacity(0xFFFFFFFF, 0.04) : withOpacity(k.ink, 0.03);
    p.fillRect(rect(), withOpacity(tint, h));
  }
  p.fillRect(QRectF(0, height() - kRule, width(), kRule), col(k.line));
}

void TableRowLite::setHover(bool on) {
  if (hover_ == on)
    return;
  hover_ = on;
  hoverAnim_->animateTo(on ? 1 : 0, true);
}

void TableRowLite::enterEvent(QEnterEvent*) { setHover(true); }
void TableRowLite::leaveEvent(QEvent*) {
  setHover(false);
  pressed_ = false;
}

void TableRowLite::mousePressEvent(QMouseEvent* e) {
  pressed_ = e->button() == Qt::LeftButton && onTap_;
  if (!pressed_)
    e->ignore();
}

void TableRowLite::mouseReleaseEvent(QMouseEvent* e) {
  const bool tap =
      pressed_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
  pressed_ = false;
  if (tap) {
    auto action = onTap_;
    action();
  }
}

} // namespace qj
