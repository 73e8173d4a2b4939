#pragma once
// The company book's filing tasks: the planner puts the tasks of a year into the store and picks
// the ones the dashboard, the due-date card and the filing pages put forward. It keeps no state;
// the tasks live in the store. Amounts come from the tax rules and are the only computed figures
// the store keeps: a task keeps its amount once it has left `todo`.

#include "core/base/datetime.h"
#include "core/books/models.h"
#include "core/figures/accounting.h"
#include "core/tax/tax.h"

#include <QList>
#include <QString>

#include <memory>

namespace qj {

class AppStore;

// One task as the year's plan wants it.
struct PlannedTask {
  TaxKind kind = TaxKind::vat;
  QString period; // 2026-03, 2026-汇算, 2026-工商年报
  DateTime due;
  qint64 amount = 0;

  QString id() const; // vat-2026-03
  friend bool operator==(const PlannedTask&, const PlannedTask&) = default;
};

// What one filing package needs for a period, in the package's order.
struct FilingData {
  QString period; // key of the month
  QString start;  // YYYY-MM-DD, first day of the range
  QString end;    // YYYY-MM-DD, last day of the range
  VatResult vat;
  CitResult cit; // at the end of the range
  StampResult stamp;
  Statement bs; // at the end of the range
  Statement pl;
  Statement cf;
  qint64 revenue = 0;
  qint64 cost = 0;
  qint64 profit = 0;
  DateTime due; // deadline of the month
};

class TaxPlanner {
public:
  // The tasks of `year` from the books: the year's months from the start month through
  // December, then the two annual items. `today` fixes the start month when no voucher lies
  // in `year`.
  static QList<PlannedTask> plan(const AppStore& books, int year, const DateTime& today);
  // Brings existing tasks' due dates (and amounts, while `todo`) up to the plan, stores the
  // new ones one by one, sorts the list by due date. Returns the number of new tasks.
  static int merge(AppStore& store, const QList<PlannedTask>& plan);
  // plan() for today, then merge().
  static int refresh(AppStore& store, int year);

  // At most `limit` open tasks, one per kind, `other` first, then by due date.
  static QList<std::shared_ptr<TaxTask>> openTasks(const AppStore& store, int limit);
  // The task due next (from yesterday on), else the earliest unpaid one; null when none.
  static std::shared_ptr<TaxTask> nextDue(const AppStore& store);
  // The earliest task due from today on of the first kind that has one, else nextDue().
  static std::shared_ptr<TaxTask> primaryDue(const AppStore& store);

  // Whether the month of `date` has a task of `kind`; false for `annual`.
  static bool hasKind(const AppStore& store, TaxKind kind, const DateTime& date);
  // Adds the month's task of `kind` with its computed amount; false when it exists or for
  // `annual`.
  static bool addKind(AppStore& store, TaxKind kind, const DateTime& date);

  static FilingData filingData(const AppStore& store, const DateTime& date);
};

} // namespace qj
