/*
 * Paints one month of the filing calendar as a rounded tile and eases its fill and border from the
 * old look to the new one. setCell stores the month's data: on the first call it sets the start
 * colours to the target look, and later calls that flip selected or tinted capture the colours on
 * screen as the new start and rerun the fade. paintEvent blends start and target by the eased fade
 * progress, so a change in mid-fade carries on from what is shown. labelBox and deadlineBox use
 * the same inset box as painting, and heightForWidth keeps room for the three text rows.
 */
#include "ui/filing/month_cell.h"

#include "ui/components/pointer_tracker.h"
#include "ui/motion/anim.h"
#include "ui/style/style.h"
#include "ui/style/tint.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qj {

namespace {
constexpr qreal kRadius = 14;
constexpr qreal kPad = 12;
constexpr qreal kDot = 4, kDotGap = 3;
constexpr qreal kTint = 0.06;
constexpr Argb kTileLight = 0x8CFFFFFF; // white at 55 %
constexpr Argb kTileDark = 0x10FFFFFF;
constexpr qreal kTextGap = 4; // at least this much between the month label and the deadline

TextStyle headStyle() { return txt(11.5, QColor(), 0, 0, true, 500); }
TextStyle bigStyle() { return txt(22, QColor(), 0, 0, true, 700); }
TextStyle smallStyle() { return txt(10.5); }
// Insets by kPad at the sides and by kPad - 2 at top and bottom; a 128 x 90 box gives an inner box
// of 104 x 70.
QRectF innerOf(const QRectF& box) { return box.adjusted(kPad, kPad - 2, -kPad, -kPad + 2); }

} // namespace

MonthCell::MonthCell(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), fade_(new Anim(kFadeMs, this, 1)), pointer_(new PointerTracker(this)) {
  setObjectName(QStringLiteral("filing.month"));
  setCursor(Qt::PointingHandCursor);
  QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
  sp.setHeightForWidth(true);
  setSizePolicy(sp);
  pointer_->onTap = std::move(onTap);
  // Each tick only schedules a repaint; the colour blending itself happens in paintEvent.
  fade_->onTick = [this](qreal) { update(); };
}

void MonthCell::setCell(const FilingMonthCell& cell) {
  // Runs before cell_ is replaced, so fill() and border() still give the old target here and the
  // start colours become the blend currently on screen.
  if (shown_) {
    const qreal t = fade_->eased(Curve::easeOutCubic);
    fromFill_ = mixColor(fromFill_, fill(), t);
    fromBorder_ = mixColor(fromBorder_, border(), t);
  }
  // Compared against the old cell before it is overwritten; only a change of selected or tinted
  // starts a fade, while other fields repaint at once.
  const bool changed = shown_ && (cell.selected != cell_.selected || cell.tinted != cell_.tinted);
  cell_ = cell;
  setProperty("month", cell.month);
  // The first cell has no earlier look to fade from, so start equals target and the tile appears
  // settled.
  if (!shown_) {
    shown_ = true;
    fromFill_ = fill();
    fromBorder_ = border();
  } else if (changed) {
    fade_->run(0, 1);
  }
  update();
}

int MonthCell::heightForWidth(int w) const {
  // Head row, gap, deadline row and status row, plus top and bottom inner padding (2 x 10) and 1
  // for the half-pixel inset on each side of the border box.
  const qreal texts = headStyle().lineBox() + kTextGap + bigStyle().lineBox() +
                      smallStyle().lineBox() + 2 * (kPad - 2) + 1;
  // A width of 128 gives 128 / 1.42 = 90.1, rounded to 90; if the text rows need more, their
  // height wins.
  return std::max(qRound(w / kAspect), int(std::ceil(texts)));
}

QRectF MonthCell::labelBox() const {
  // The same half-pixel inset as paintEvent, so the returned box matches what is painted.
  const QRectF inner = innerOf(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  return QRectF(inner.left(), inner.top(), inner.width(), headStyle().lineBox());
}

QRectF MonthCell::deadlineBox() const {
  const QRectF inner = innerOf(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
  // The status row sits at the bottom of the inner box and the deadline row directly above it.
  const qreal statusTop = inner.bottom() - smallStyle().lineBox();
  return QRectF(inner.left(), statusTop - bigStyle().lineBox(), inner.width(),
                bigStyle().lineBox());
}

// Selected wins over tinted, and tinted over the plain tile, whose colour depends on the dark
// skin.
QColor MonthCell::fill() const {
  const Skin& k = Skin::cur();
  if (cell_.selected)
    return col(k.ink);
  if (cell_.tinted)
    return withOpacity(k.red, kTint);
  return col(k.dark ? kTileDark : kTileLight);
}

QColor MonthCell::border() const {
  return col(cell_.selected ? Skin::cur().ink : Skin::cur().line);
}

QColor MonthCell::statusColor() const {
  const Skin& k = Skin::cur();
  // On a selected tile the fill is ink, so the status text switches to the top background colour;
  // urgent red applies only when not selected.
  if (cell_.selected)
    return withOpacity(k.bgTop, 0.82);
  return col(cell_.urgent ? k.red : k.muted);
}

void MonthCell::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal t = fade_->eased(Curve::easeOutCubic);
  // The half-pixel inset centres the 1-pixel border on whole pixels and keeps it inside the
  // widget.
  const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(mixColor(fromBorder_, border(), t), 1));
  p.setBrush(mixColor(fromFill_, fill(), t));
  p.drawRoundedRect(box, kRadius, kRadius);

  const bool sel = cell_.selected;
  const QRectF inner = innerOf(box);
  const TextStyle head = headStyle().withColor(sel ? withOpacity(k.bgTop, 0.9) : col(k.muted));
  const QRectF label = labelBox();
  drawText(p, label, Qt::AlignLeft | Qt::AlignVCenter, cell_.label, head);

  // The dots of the first four tasks, right-aligned in the head row.
  qreal x = inner.right() - kDot;
  // Dots are centred vertically on the label row.
  const qreal y = label.top() + label.height() / 2 - kDot / 2;
  // Walks the dots from last to first so the last one sits at the right edge; each step moves 7
  // units left.
  for (qsizetype i = cell_.dots.size() - 1; i >= 0; --i) {
    const TaskStatus s = cell_.dots[i];
    const Argb c = s == TaskStatus::paid   ? k.green
                   : s == TaskStatus::todo ? (sel ? k.bgTop : k.muted)
                                           : k.amber;
    p.setPen(Qt::NoPen);
    p.setBrush(col(c));
    p.drawEllipse(QRectF(x, y, kDot, kDot));
    x -= kDot + kDotGap;
  }

  const TextStyle small = smallStyle().withColor(statusColor());
  const QRectF deadline = deadlineBox();
  // The status row starts at the deadline box's bottom, which is the inner box's bottom minus one
  // status line.
  drawText(p, QRectF(inner.left(), deadline.bottom(), inner.width(), small.lineBox()),
           Qt::AlignLeft | Qt::AlignVCenter, cell_.status, small);
  drawText(p, deadline, Qt::AlignLeft | Qt::AlignVCenter, cell_.deadline,
           bigStyle().withColor(col(sel ? k.bgTop : k.ink)));
}

} // namespace qj
