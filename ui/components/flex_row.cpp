#include "ui/components/flex_row.h"

#include <QHBoxLayout>
#include <QWidget>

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
    const bool fixedWidth = part->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed ||
                            part->sizePolicy().horizontalPolicy() == QSizePolicy::Maximum;
    inner->addWidget(part, 0, fixedWidth ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignVCenter);
    if (fixedWidth)
      inner->addStretch(1);
    const int weight = i < flex.size() && flex[i] > 0 ? flex[i] : 1;
    row->addWidget(column, weight);
  }
}

} // namespace qj
