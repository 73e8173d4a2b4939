// The year's filing plan and its merge into the store, and tasks added by hand.
#include "core/tax/tax_planner.h"
#include "core/base/clock.h"
#include "core/base/tokens.h"
#include "core/store/store.h"
#include "core/tax/planning.h"

namespace qj {

namespace {

// The VAT range always ends with the month. A quarterly filer's range starts at the quarter's
// first month, so a quarter-end month covers all three months; a monthly filer's range covers the
// month alone.
VatResult monthVat(const AppStore& books, const DateTime& month) {
  const DateTime from = quarterlyFiler(books.company) ? quarterStart(month) : monthStart(month);
  return calcVat(books, from, monthEnd(month));
}

// Adds the amount of every row calcIit gives for the month's number into a CentsSum; a month with
// no rows gives zero.
qint64 iitOf(const AppStore& books, const DateTime& month) {
  CentsSum sum;
  for (const IitRow& row : calcIit(books, month.month())) {
    sum += row.amount;
  }
  return sum.value();
}

qint64 citOf(const AppStore& books, const DateTime& month) {
  return calcCit(books, monthEnd(month)).payable;
}

qint64 stampOf(const AppStore& books, const DateTime& month) {
  return calcStamp(books, quarterStart(month), monthEnd(month)).tax;
}

// Joins the kind's enum name and the period with a hyphen, as in vat-2026-03. PlannedTask::id(),
// newTask(), hasKind() and addKind() all build ids here, so a planned entry and its stored task
// share one id.
QString taskId(TaxKind kind, const QString& period) { return enumName(kind) + u'-' + period; }

std::shared_ptr<TaxTask> newTask(TaxKind kind, const QString& period, const DateTime& due,
                                 qint64 amount) {
  return newPlannedTask(taskId(kind, period), kind, period, due, amount);
}

} // namespace

QString PlannedTask::id() const { return taskId(kind, period); }

QList<PlannedTask> TaxPlanner::plan(const AppStore& books, int year, const DateTime& today) {
  const int startMonth = planStartMonth(books.vouchers, year, today);
  const bool quarterly = quarterlyFiler(books.company);
  QList<PlannedTask> out;
  for (int m = startMonth; m <= 12; ++m) {
    const DateTime month = DateTime::of(year, m, 1);
    const QString key = monthStr(month);
    const DateTime due = filingDue(month);
    const auto put = [&](TaxKind kind, qint64 amount) { out.append({kind, key, due, amount}); };
    // VAT and its surtaxes fall in every month for a monthly filer and only in quarter-end months
    // for a quarterly one. CIT and stamp duty come only at quarter ends for either filer, and IIT
    // comes every month.
    if (!quarterly || isQuarterEnd(m)) {
      const VatResult vat = monthVat(books, month);
      put(TaxKind::vat, vat.payable);
      put(TaxKind::surtax, vat.surtaxes());
    }
    if (isQuarterEnd(m)) {
      put(TaxKind::cit, citOf(books, month));
    }
    put(TaxKind::iit, iitOf(books, month));
    if (isQuarterEnd(m)) {
      put(TaxKind::stamp, stampOf(books, month));
    }
  }
  const QString y = QString::number(year);
  // The two annual items fall in the following year with amount 0, so plan() yields one of each
  // per year whatever the start month.
  out.append({TaxKind::annual, y + QStringLiteral("-汇算"), DateTime::of(year + 1, 5, 31), 0});
  out.append({TaxKind::annual, y + QStringLiteral("-工商年报"), DateTime::of(year + 1, 6, 30), 0});
  return out;
}

int TaxPlanner::merge(AppStore& store, const QList<PlannedTask>& plan) {
  QList<std::shared_ptr<TaxTask>> fresh;
  for (const PlannedTask& p : plan) {
    if (const auto t = store.taskById(p.id())) {
      t->due = p.due;
      if (t->status == TaskStatus::todo) {
        t->amount = p.amount;
      }
    } else {
      fresh.append(newTask(p.kind, p.period, p.due, p.amount));
    }
  }
  // Only plan entries with no stored task are created, and only these are counted in the result.
  for (const auto& t : fresh) {
    store.upsertTask(t);
  }
  // The list is sorted once after all the inserts, not after each one.
  sortByDue(store.tasks);
  return int(fresh.size());
}

int TaxPlanner::refresh(AppStore& store, int year) {
  return merge(store, plan(store, year, Clock::now()));
}

bool TaxPlanner::hasKind(const AppStore& store, TaxKind kind, const DateTime& date) {
  // Annual periods are year-based rather than month keys, so a month lookup never applies to them;
  // an invalid date has no month.
  if (kind == TaxKind::annual || !date.isValid()) {
    return false;
  }
  return bool(store.taskById(taskId(kind, monthStr(date))));
}

bool TaxPlanner::addKind(AppStore& store, TaxKind kind, const DateTime& date) {
  if (kind == TaxKind::annual || !date.isValid()) {
    return false;
  }
  const DateTime month = monthStart(date);
  const QString key = monthStr(month);
  if (store.taskById(taskId(kind, key))) {
    return false;
  }
  qint64 amount = 0;
  // Each kind reuses the same helper plan() uses, so a task added by hand matches the planned
  // figure. other has no rule and stays 0, and annual is listed with it although the check above
  // already turned it away.
  switch (kind) {
  case TaxKind::vat:
    amount = monthVat(store, month).payable;
    break;
  case TaxKind::surtax:
    amount = monthVat(store, month).surtaxes();
    break;
  case TaxKind::cit:
    amount = citOf(store, month);
    break;
  case TaxKind::iit:
    amount = iitOf(store, month);
    break;
  case TaxKind::stamp:
    amount = stampOf(store, month);
    break;
  case TaxKind::annual:
  case TaxKind::other:
    break;
  }
  store.upsertTask(newTask(kind, key, filingDue(month), amount));
  sortByDue(store.tasks);
  return true;
}

} // namespace qj
