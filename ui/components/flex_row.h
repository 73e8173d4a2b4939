#pragma once
// Columns sized by integer weights, as table heads and rows share them.
#include <QList>
#include <QMargins>
#include <QRectF>
#include <QSize>

class QHBoxLayout;
class QWidget;

namespace qj {

// Fills `row` (with `insets`) with one column per part; part i takes weight flex[i] (1 when the
// list is short, 0 or less counts as 1). Each part is centred vertically in its column.
void fillFlexRow(QHBoxLayout* row, const QList<QWidget*>& parts, const QList<int>& flex,
                 const QMargins& insets);

// Column i of a painted row of `size` under the same weights; empty when i is not a column.
QRectF flexColumn(const QList<int>& flex, int i, const QSize& size);

} // namespace qj
