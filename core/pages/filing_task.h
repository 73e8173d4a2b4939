#pragma once
// What the filing task panel shows for one task, and the two marks it can set.

#include "core/base/datetime.h"
#include "core/books/models.h"

#include <QList>
#include <QPair>
#include <QString>

namespace qj {

class AppStore;

struct FilingTaskPanelData {
  QString title;    // the task's label
  QString subtitle; // 2026年3月 · 截止 2026年4月20日
  QString amount;   // ¥1,234.00
  QString status;   // the status label
  QString channel;
  QList<QPair<QString, QString>> details; // label, value
};

FilingTaskPanelData filingTaskPanel(const AppStore& store, const TaxTask& task);
// First day of the task's VAT range: its quarter for a quarterly filer in a quarter-end
// month, else its own month.
DateTime taskVatStart(const AppStore& store, const DateTime& month);
// Marks the task filed (accepted) or paid now, with the receipt trimmed as typed.
void markTask(TaxTask& task, TaskStatus status, const QString& receiptText, const DateTime& now);

} // namespace qj
