/*
 * Turns plan items into open tasks and keeps task lists in due order. The personal planner's merge
 * creates missing tasks with newPlannedTask and then calls sortByDue.
 */
#include "core/tax/planning.h"

#include <algorithm>

namespace qj {

std::shared_ptr<TaxTask> newPlannedTask(const QString& id, TaxKind kind, const QString& period,
                                        const DateTime& due, qint64 amount) {
  auto t = std::make_shared<TaxTask>();
  t->id = id;
  t->kind = kind;
  t->period = period;
  t->due = due;
  t->amount = amount;
  t->status = TaskStatus::todo;
  t->channel = QStringLiteral("本地申报包");
  return t;
}

void sortByDue(QList<std::shared_ptr<TaxTask>>& tasks) {
  std::stable_sort(tasks.begin(), tasks.end(),
                   [](const std::shared_ptr<TaxTask>& a, const std::shared_ptr<TaxTask>& b) {
                     // A null entry sorts after any non-null one and ties with another null, which
                     // keeps a strict weak order.
                     if (!a || !b) {
                       return bool(a) && !b;
                     }
                     return a->due < b->due;
                   });
}

} // namespace qj
