#pragma once
// The personal book's filing tasks: the planner puts the tasks of a year into the store's
// personal task list and brings the due dates of existing ones up to date. It keeps no state.
// Personal tasks carry no computed amount: it is always 0.

#include "core/base/datetime.h"
#include "core/books/enums.h"
#include "core/books/models.h"
#include "core/tax/personal_tax.h"

#include <QList>
#include <QString>

#include <memory>

namespace qj {

class AppStore;

// One personal task as the year's plan wants it.
struct PlannedPersonalTask {
  TaxKind kind = TaxKind::iit;
  QString period; // 2026-03, 2026-03-经营所得, 2026-汇算
  DateTime due;

  QString id() const; // p-iit-2026-03
  friend bool operator==(const PlannedPersonalTask&, const PlannedPersonalTask&) = default;
};

class PersonalPlanner {
public:
  // The tasks of `year` from the book: from the start month through December an iit task for
  // each month with labour-remuneration or royalty income, a quarterly business-income item
  // when the profile has business income, then the annual settlement. `today` fixes the start
  // month unless the book's earliest entry lies in `year`.
  static QList<PlannedPersonalTask> plan(const PersonalBook& book, int year, const DateTime& today);
  // Updates the due dates of existing tasks (and resets the amount of `todo` ones to 0), stores
  // the new ones one by one, sorts the list by due date. Returns the number of new tasks.
  static int merge(AppStore& store, const QList<PlannedPersonalTask>& plan);
  // Creates the year's personal tasks and updates the open ones; the number created.
  static int refresh(AppStore& store, int year);
};

// The unpaid task due earliest from `today` on; null when none (overdue ones never count).
std::shared_ptr<TaxTask> nextPersonalDue(const QList<std::shared_ptr<TaxTask>>& tasks,
                                         const DateTime& today);
std::shared_ptr<TaxTask> nextPersonalDue(const AppStore& store); // for today

} // namespace qj
