#pragma once
// What the company and the personal filing planners share: the month a year's plan starts
// in, the task a plan item becomes and the order of a task list.

#include "core/base/datetime.h"
#include "core/books/enums.h"
#include "core/books/models.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace qj {

// Today's month (January for an invalid `today`), unless the earliest dated record lies in
// `year`: then that record's month. `records` holds shared pointers to records with a `date`.
template <class Records>
int planStartMonth(const Records& records, int year, const DateTime& today) {
  std::optional<DateTime> earliest;
  for (const auto& r : records) {
    if (r && r->date.isValid() && (!earliest || r->date < *earliest)) {
      earliest = r->date;
    }
  }
  if (earliest && earliest->year() == year) {
    return earliest->month();
  }
  return today.isValid() ? today.month() : 1;
}

// A new open task of a plan, filed through the local filing package.
std::shared_ptr<TaxTask> newPlannedTask(const QString& id, TaxKind kind, const QString& period,
                                        const DateTime& due, qint64 amount);

// Earliest due first, equal dates in their order; null entries, should any appear, last.
void sortByDue(QList<std::shared_ptr<TaxTask>>& tasks);

} // namespace qj
