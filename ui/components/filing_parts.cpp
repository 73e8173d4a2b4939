/*
 * Small building blocks for list rows: text clamped to a few lines, a row that wraps its children
 * onto new lines, a round tick mark, a pill-shaped label and a tappable box. Each reads the
 * current Skin's colours when painting, so a skin change shows on the next repaint. WrapRow places
 * its children by hand: place() works out the line breaks, heightForWidth calls it without moving
 * anything, and resizeEvent calls it to set each child's geometry. TapBox relies on its pointer
 * tracker to pass taps to the callback and to repaint on hover.
 */
#include "ui/components/filing_parts.h"

#include "ui/components/pointer_tracker.h"
#include "ui/icons.h"

#include <QPainter>

namespace qj {

ClampText::ClampText(const QString& text, const TextStyle& style, Argb Skin::*role, int maxLines,
                     Qt::Alignment align, QWidget* parent)
    : QWidget(parent), text_(text), style_(style), role_(role), maxLines_(std::max(1, maxLines)),
      align_(align) {
  QSizePolicy sp(QSizePolicy::Ignored, QSizePolicy::Preferred);
  sp.setHeightForWidth(true);
  setSizePolicy(sp);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QStringList ClampText::lines(qreal width) const {
  QStringList all = wrapText(style_, text_, std::max<qreal>(width, 1));
  if (all.size() <= maxLines_)
    return all;
  QStringList kept = all.mid(0, maxLines_);
  // The last kept line takes the rest, so drawText cuts it with an ellipsis.
  kept.last() = all.mid(maxLines_ - 1).join(QString());
  return kept;
}

int ClampText::heightForWidth(int w) const {
  const QMargins m = contentsMargins();
  return qCeil(style_.blockHeight(
             int(std::max<qsizetype>(1, lines(w - m.left() - m.right()).size())))) +
         m.top() + m.bottom();
}

QSize ClampText::sizeHint() const {
  return {qCeil(textWidth(style_, text_)), qCeil(style_.blockHeight(1))};
}

void ClampText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const TextStyle s = role_ ? style_.withColor(col(Skin::cur().*role_)) : style_;
  const QStringList ls = lines(width());
  const qreal top = (height() - s.blockHeight(int(ls.size()))) / 2 + s.inkOverflow();
  for (int i = 0; i < ls.size(); ++i) {
    drawText(p, QRectF(0, top + i * s.lineBox(), width(), s.lineBox()),
             int(align_) | Qt::AlignVCenter, ls[i], s);
  }
}

WrapRow::WrapRow(int gapX, int gapY, QWidget* parent) : QWidget(parent), gapX_(gapX), gapY_(gapY) {
  QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
  sp.setHeightForWidth(true);
  setSizePolicy(sp);
}

void WrapRow::addWidget(QWidget* w) {
  w->setParent(this);
  items_.append(w);
  w->show();
  updateGeometry();
}

// For example, at width 100 with gapX 8 and three 40-wide items, the first sits at 0 and the
// second at 48, ending at 88. The third would end at 136, so it starts a new line at the line
// height plus gapY.
int WrapRow::place(int width, bool apply) const {
  int x = 0, y = 0, lineH = 0;
  for (QWidget* w : items_) {
    const QSize s = w->sizeHint().expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
    // Requiring x > 0 lets an item wider than the row start a line of its own, instead of breaking
    // before it and leaving an empty line.
    if (x > 0 && x + s.width() > width) {
      x = 0;
      y += lineH + gapY_;
      lineH = 0;
    }
    if (apply)
      w->setGeometry(x, y, s.width(), s.height());
    x += s.width() + gapX_;
    lineH = std::max(lineH, s.height());
  }
  // No items means no height at all, not a single trailing gap.
  return items_.isEmpty() ? 0 : y + lineH;
}

int WrapRow::heightForWidth(int w) const { return place(w, false); }

QSize WrapRow::sizeHint() const {
  int w = 0;
  for (QWidget* item : items_)
    w += item->sizeHint().width() + gapX_;
  // The width lays every item on one line, each with a trailing gap; the height uses the current
  // width, but never less than 200.
  return {w, heightForWidth(std::max(width(), 200))};
}

void WrapRow::resizeEvent(QResizeEvent*) {
  place(width(), true);
  // Layouts that ignore height-for-width still get the height the lines need.
  const int need = heightForWidth(width());
  // Setting the height only when it changes avoids asking for a new layout on every resize.
  if (minimumHeight() != need)
    setMinimumHeight(need);
}

CircleMark::CircleMark(bool ticked, int size, Argb Skin::*role, QWidget* parent)
    : QWidget(parent), ticked_(ticked), role_(role) {
  setFixedSize(size, size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CircleMark::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor c = col(Skin::cur().*role_);
  const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
  p.setPen(QPen(c, 1.4));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(r);
  if (ticked_)
    paintIcon(p, QStringLiteral("check"), r.adjusted(3, 3, -3, -3), c);
}

namespace {
TextStyle chipText() { return txt(11, QColor(), 1.2); }
constexpr qreal kChipPadX = 10, kChipHeight = 24;
} // namespace

SoftChip::SoftChip(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {}

QSize SoftChip::sizeHint() const {
  // Text width plus 10 px of padding on each side, 24 high.
  return {qCeil(textWidth(chipText(), text_) + 2 * kChipPadX), int(kChipHeight)};
}

void SoftChip::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(col(k.subtle));
  // A corner radius of half the height gives round ends.
  p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
  drawText(p, QRectF(rect()), Qt::AlignCenter, text_, chipText().withColor(col(k.sub)));
}

TapBox::TapBox(const QString& name, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), pointer_(new PointerTracker(this)) {
  setObjectName(name);
  // Without a callback the box keeps the default cursor and the tracker gets no tap handler; hover
  // still repaints.
  if (onTap) {
    setCursor(Qt::PointingHandCursor);
    pointer_->onTap = std::move(onTap);
  }
  pointer_->onHover = [this](bool) { update(); };
}

bool TapBox::hover() const { return pointer_->hover(); }

} // namespace qj
