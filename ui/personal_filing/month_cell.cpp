/*
 * Draws one calendar month as a rounded tile whose fill and border cross-fade when its selected or
 * alert state changes, with three text lines and a row of task dots. The constructor seeds the
 * fade's start colours from the resting ones, so until the first change the tile paints its
 * resting look whatever the fade's value. setCell takes the colours on screen at that moment as
 * the new start and reruns the fade, and paintEvent mixes start and resting colours by the eased
 * fade value. Taps reach the caller's callback through the pointer tracker.
 */
#include "ui/personal_filing/month_cell.h"

#include <QPainter>

#include "ui/components/pointer_tracker.h"
#include "ui/motion/anim.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"
#include "ui/style/tint.h"

namespace qj {

namespace {
constexpr qreal kRadius = 16;
constexpr qreal kPad = 12;
constexpr qreal kDot = 4, kDotGap = 4;
constexpr qreal kAlertOpacity = 0.06;
// The plain tile: white at 55 % on the light page, white at 6 % on the dark one.
constexpr Argb kTileLight = 0x8CFFFFFF, kTileDark = 0x10FFFFFF;

} // namespace

PersonalMonthCellWidget::PersonalMonthCellWidget(const PersonalMonthCell& cell,
                                                 std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), cell_(cell), pointer_(new PointerTracker(this)),
      fade_(new Anim(kFadeMs, this, 1)) {
  setObjectName(QStringLiteral("personalFiling.month"));
  setProperty("month", cell.month);
  setCursor(Qt::PointingHandCursor);
  pointer_->onTap = std::move(onTap);
  fade_->onTick = [this](qreal) { update(); };
  fromFill_ = restingFill();
  fromBorder_ = restingBorder();
}

// Selection wins over alert: a selected month is filled with ink even when it also has an alert,
// and an alert month gets a faint red wash at 6 % opacity.
QColor PersonalMonthCellWidget::restingFill() const {
  const Skin& k = Skin::cur();
  if (cell_.selected) {
    return col(k.ink);
  }
  if (cell_.alert) {
    return withOpacity(k.red, kAlertOpacity);
  }
  return col(k.dark ? kTileDark : kTileLight);
}

QColor PersonalMonthCellWidget::restingBorder() const {
  const Skin& k = Skin::cur();
  return col(cell_.selected ? k.ink : k.line);
}

void PersonalMonthCellWidget::setCell(const PersonalMonthCell& cell) {
  // The colours are mixed from the old state before cell_ is replaced, so a change in the middle
  // of a fade starts from what is on screen instead of jumping. Only a change of selected or alert
  // restarts the fade; other fields such as labels and dots just repaint.
  const qreal t = fade_->eased(Curve::easeOutCubic);
  const QColor fill = mixColor(fromFill_, restingFill(), t);
  const QColor border = mixColor(fromBorder_, restingBorder(), t);
  const bool changed = cell.selected != cell_.selected || cell.alert != cell_.alert;
  cell_ = cell;
  if (changed) {
    fromFill_ = fill;
    fromBorder_ = border;
    fade_->run(0, 1);
  }
  update();
}

void PersonalMonthCellWidget::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal t = fade_->eased(Curve::easeOutCubic);
  // Inset by half a pixel so the 1 px border falls on whole pixels and is not clipped at the
  // widget's edge.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QPainterPath shape = superellipse(r, kRadius);
  p.fillPath(shape, mixColor(fromFill_, restingFill(), t));
  p.setPen(QPen(mixColor(fromBorder_, restingBorder(), t), 1));
  p.drawPath(shape);

  const bool sel = cell_.selected;
  const QColor onSel = col(k.bgTop);
  const TextStyle month = txt(12, sel ? onSel : col(k.muted), 0, 0, true, 500);
  const TextStyle day = txt(26, sel ? onSel : col(k.ink), 1.1, 0, true, 700);
  const TextStyle date = txt(11, sel ? withOpacity(onSel, 0.7) : col(k.muted));

  // The top inset is 2 px smaller than the other sides; the lines then stack as month label, a 2
  // px gap, the day, then the date text.
  const QRectF inner = QRectF(rect()).adjusted(kPad, kPad - 2, -kPad, -kPad);
  qreal y = inner.top();
  drawText(p, QRectF(inner.left(), y, inner.width(), month.lineBox()), Qt::AlignLeft,
           cell_.monthLabel, month);
  y += month.lineBox() + 2;
  drawText(p, QRectF(inner.left(), y, inner.width(), day.lineBox()), Qt::AlignLeft, cell_.dueDay,
           day);
  y += day.lineBox();
  drawText(p, QRectF(inner.left(), y, inner.width(), date.lineBox()), Qt::AlignLeft, cell_.dueText,
           date);

  p.setPen(Qt::NoPen);
  qreal x = inner.left();
  // Dots sit on the inner bottom edge, left to right, one per entry of dots: a done task is green,
  // an open one muted, or the selected text colour on a selected tile.
  const qreal dotTop = inner.bottom() - kDot;
  for (const bool todo : cell_.dots) {
    p.setBrush(todo ? (sel ? onSel : col(k.muted)) : col(k.green));
    p.drawEllipse(QRectF(x, dotTop, kDot, kDot));
    x += kDot + kDotGap;
  }
}

} // namespace qj
