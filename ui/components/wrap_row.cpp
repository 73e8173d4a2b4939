/*
 * Lays child widgets out left to right at their hinted sizes, clamped to their minimum and maximum
 * sizes, and wraps to a new line when the next one would pass the width. A single pass, place,
 * measures the height for a width and, when asked, also sets each child's geometry.
 */
#include "ui/components/wrap_row.h"

#include <algorithm>

namespace qj {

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

int WrapRow::place(int width, bool apply) const {
  int x = 0, y = 0, lineH = 0;
  for (QWidget* w : items_) {
    const QSize s = w->sizeHint().expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
    // The x > 0 test keeps a widget wider than the row on the current line instead of wrapping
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
  // Take width 100, gapX 8, gapY 6 and two items 60 wide and 20 high. The second item would start
  // at x 68, and 68 + 60 > 100, so it wraps to y 26 and the result is 46.
  return items_.isEmpty() ? 0 : y + lineH;
}

int WrapRow::heightForWidth(int w) const { return place(w, false); }

QSize WrapRow::sizeHint() const {
  int w = 0;
  for (QWidget* item : items_)
    w += item->sizeHint().width() + gapX_;
  // The width hint is the sum of the item widths plus one gap after each item, the last one
  // included. The height is measured at the current width, but never below 200.
  return {w, heightForWidth(std::max(width(), 200))};
}

void WrapRow::resizeEvent(QResizeEvent*) {
  place(width(), true);
  // Layouts that ignore height-for-width still get the height the lines need.
  const int need = heightForWidth(width());
  // The height is compared before it is set, so a resize that needs the same height does not ask
  // for another geometry update.
  if (minimumHeight() != need)
    setMinimumHeight(need);
}

} // namespace qj
