/*
 * Switches a stack between its LazyRows page and a holder page for an empty state. showRows fills
 * the rows and brings them to the front; showEmpty clears the rows and places the new empty widget
 * in the holder.
 */
#include "ui/components/rows_or_empty.h"
#include "ui/components/bare_column.h"

#include <QVBoxLayout>

namespace qj {

RowsOrEmpty::RowsOrEmpty(int rowHeight, const QString& rowsName, QWidget* parent)
    : QStackedWidget(parent), rows_(new LazyRows(rowHeight)), holder_(new QWidget) {
  rows_->setObjectName(rowsName);
  addWidget(rows_);
  bareColumn(holder_);
  addWidget(holder_);
}

void RowsOrEmpty::showRows(int count, LazyRows::Factory make, RowsAt at) {
  rows_->setRows(count, std::move(make), at);
  setCurrentWidget(rows_);
}

void RowsOrEmpty::showEmpty(QWidget* empty) {
  rows_->setRows(0, {});
  // The previous empty widget is destroyed. On the first call it is null and nothing is deleted.
  delete empty_;
  empty_ = empty;
  holder_->layout()->addWidget(empty_);
  empty_->show(); // now, not on the layout's next turn
  setCurrentWidget(holder_);
}

} // namespace qj
