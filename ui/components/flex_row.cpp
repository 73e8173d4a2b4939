/*
 * Builds and measures rows of weighted columns. fillFlexRow wraps each part in a column widget and
 * gives its weight to the box layout as stretch. flexColumn computes the same split by arithmetic
 * for rows that are painted rather than laid out, so heads and cells line up.
 */
#include "ui/components/flex_row.h"

#include <QHBoxLayout>
#include <QWidget>

#include <algorithm>

namespace qj {

void fillFlexRow(QHBoxLayout* row, const QList<QWidget*>& parts, const QList<int>& flex,
                 const QMargins& insets) {
  row->setContentsMargins(insets);
  row->setSpacing(0);
  for (int i = 0; i < parts.size(); ++i) {
    QWidget* part = parts[i];
    if (!part)
      continue;
    // The column ignores its content's width, so the columns share the row by weight alone;
    // the part keeps its own size policy inside it.
    auto* column = new QWidget(row->parentWidget());
    column->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* inner = new QHBoxLayout(column);
    inner->setContentsMargins(0, 0, 0, 0);
    // Parts that cannot grow sit at the left with a stretch after them; other parts fill their
    // column's width.
    const bool fixedWidth = part->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed ||
                            part->sizePolicy().horizontalPolicy() == QSizePolicy::Maximum;
    inner->addWidget(part, 0, fixedWidth ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignVCenter);
    if (fixedWidth)
      inner->addStretch(1);
    const int weight = i < flex.size() && flex[i] > 0 ? flex[i] : 1;
    row->addWidget(column, weight);
  }
}

QRectF flexColumn(const QList<int>& flex, int i, const QSize& size) {
  int total = 0;
  for (int w : flex) {
    total += std::max(1, w);
  }
  if (total == 0 || i < 0 || i >= flex.size()) {
    return {};
  }
  int before = 0;
  for (int j = 0; j < i; ++j) {
    before += std::max(1, flex[j]);
  }
  // Example: flex {2, 0, 1} over 400 px gives a total of 4 and a unit of 100, so column 1 starts
  // at 200 and is 100 wide.
  const qreal unit = qreal(size.width()) / total;
  return QRectF(before * unit, 0, std::max(1, flex[i]) * unit, size.height());
}

} // namespace qj
