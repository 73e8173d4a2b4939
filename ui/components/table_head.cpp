/*
 * Builds a table's caption row as muted text lines, laid out by fillFlexRow with the given weights
 * and insets. Rows built with the same weights and insets line up under the captions.
 */
#include "ui/components/table_head.h"

#include <QHBoxLayout>

#include "ui/components/flex_row.h"
#include "ui/components/text_line.h"
#include "ui/style/style.h"

namespace qj {

TableHead::TableHead(const QStringList& labels, const QList<int>& flex, const QMargins& insets,
                     const QList<int>& rightColumns, QWidget* parent)
    : QWidget(parent) {
  QList<QWidget*> parts;
  for (int i = 0; i < labels.size(); ++i) {
    auto* label = new TextLine(labels[i], txt(11, col(Skin::cur().muted), 0, 0, true, 500),
                               &Skin::muted, this);
    // A left column adds its label directly. A right column wraps the label in a box whose right
    // margin is kTableAmountGap, matching the room kept by the amounts below it.
    if (!rightColumns.contains(i)) {
      parts << label;
      continue;
    }
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* box = new QWidget(this);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, kTableAmountGap, 0);
    row->addWidget(label);
    parts << box;
  }
  fillFlexRow(new QHBoxLayout(this), parts, flex, insets);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

} // namespace qj
