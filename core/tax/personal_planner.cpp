// The personal filing plan of a year, its merge into the store, and the task due next.
#include "core/tax/personal_planner.h"
#include "core/base/clock.h"
#include "core/base/tokens.h"
#include "core/books/find_by_id.h"
#include "core/store/store.h"
#include "core/tax/planning.h"
#include "core/tax/tax.h"

#include <array>

namespace qj {

namespace {

// Kind and period alone make the id, so planning a year again gives ids that merge finds among the
// stored tasks.
QString personalTaskId(TaxKind kind, const QString& period) {
  return QStringLiteral("p-") + enumName(kind) + u'-' + period;
}

bool paidPerPayment(const PersonalEntry& e) {
  return e.income && (e.kind == IncomeKind::service || e.kind == IncomeKind::royalty);
}

} // namespace

QString PlannedPersonalTask::id() const { return personalTaskId(kind, period); }

QList<PlannedPersonalTask> PersonalPlanner::plan(const PersonalBook& book, int year,
                                                 const DateTime& today) {
  // If the book's earliest entry is in April of `year`, the plan starts in April; otherwise it
  // starts in today's month.
  const int startMonth = planStartMonth(book.entries, year, today);
  // Months of `year` with a payment of labour remuneration or royalties.
  std::array<bool, 12> perPayment{};
  for (const auto& e : book.entries) {
    if (e && e->date.isValid() && e->date.year() == year && paidPerPayment(*e)) {
      perPayment[std::size_t(e->date.month() - 1)] = true;
    }
  }

  QList<PlannedPersonalTask> out;
  for (int m = startMonth; m <= 12; ++m) {
    const DateTime month = DateTime::of(year, m, 1);
    const QString key = monthStr(month);
    const DateTime due = filingDue(month);
    // There is one iit item per month, however many payments the month holds.
    if (perPayment[std::size_t(m - 1)]) {
      out.append({TaxKind::iit, key, due});
    }
    // Only quarter-end months from the start month on get this item, each due by the filing
    // deadline in the month after.
    if (book.person.hasBusiness && isQuarterEnd(m)) {
      out.append({TaxKind::annual, key + QStringLiteral("-经营所得"), due});
    }
  }
  // This item is added every year, even with no income, and is due 30 June of the next year.
  out.append({TaxKind::annual, QString::number(year) + QStringLiteral("-汇算"),
              DateTime::of(year + 1, 6, 30)});
  return out;
}

// Matches plan items to stored tasks by id: a matched task keeps its status but takes the plan's
// due date. New tasks are only collected during the scan and stored after it, so the lookups never
// see tasks added by the same call. Stored tasks missing from the plan stay as they are.
int PersonalPlanner::merge(AppStore& store, const QList<PlannedPersonalTask>& plan) {
  QList<std::shared_ptr<TaxTask>> fresh;
  for (const PlannedPersonalTask& p : plan) {
    if (const auto t = findById(store.personalTasks, p.id())) {
      t->due = p.due;
      if (t->status == TaskStatus::todo) {
        t->amount = 0;
      }
    } else {
      fresh.append(newPlannedTask(p.id(), p.kind, p.period, p.due, 0));
    }
  }
  for (const auto& t : fresh) {
    store.upsertPersonalTask(t);
  }
  sortByDue(store.personalTasks);
  return int(fresh.size());
}

int PersonalPlanner::refresh(AppStore& store, int year) {
  return merge(store, plan(store, year, Clock::now()));
}

std::shared_ptr<TaxTask> nextPersonalDue(const QList<std::shared_ptr<TaxTask>>& tasks,
                                         const DateTime& today) {
  const DateTime from = dayOnly(today);
  std::shared_ptr<TaxTask> best;
  for (const auto& t : tasks) {
    // Compares calendar days, so a task due earlier today still counts. Only paid tasks, null ones
    // and those without a valid due date are skipped.
    if (!t || t->status == TaskStatus::paid || !t->due.isValid() || dayOnly(t->due) < from) {
      continue;
    }
    // The comparison is strict, so of equal due dates the first in list order wins.
    if (!best || t->due < best->due) {
      best = t;
    }
  }
  return best;
}

std::shared_ptr<TaxTask> nextPersonalDue(const AppStore& store) {
  return nextPersonalDue(store.personalTasks, Clock::now());
}

} // namespace qj
