#include "ui/components/table_head.h"

#include <QHBoxLayout>

#include "ui/components/flex_row.h"
#include "ui/components/text_line.h"
#include "ui/style/style.h"

namespace qj {

TableHead::TableHead(const QStringList& labels, const QList<int>& flex, const QMargins& insets,
                     QWidget* parent)
    : QWidget(parent) {
  QList<QWidget*> parts;
  for (const QString& label : labels)
    parts << new TextLine(label, txt(11, col(Skin::cur().muted), 0, 0, true, 500), &Skin::muted,
                          this);
  fillFlexRow(new QHBoxLayout(this), parts, flex, insets);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

} // namespace qj
