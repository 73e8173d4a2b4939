// The tasks that the dashboard, the due-date card and the filing pages put forward.
#include "core/base/clock.h"
#include "core/base/tokens.h"
#include "core/store/store.h"
#include "core/tax/tax_planner.h"

#include <algorithm>
#include <array>

namespace qj {

namespace {

using TaskPtr = std::shared_ptr<TaxTask>;

// The order in which kinds are put forward.
constexpr std::array<TaxKind, 6> kPriority{TaxKind::vat,   TaxKind::cit,    TaxKind::iit,
                                           TaxKind::stamp, TaxKind::surtax, TaxKind::annual};

int rank(TaxKind k) {
  if (k == TaxKind::other) {
    return -1; // hand-made fees lead the dashboard's list
  }
  const auto it = std::find(kPriority.begin(), kPriority.end(), k);
  return int(it - kPriority.begin());
}

bool dueBefore(const TaskPtr& a, const TaskPtr& b) { return a->due < b->due; }

// Unpaid tasks due on `from`'s day or later (every unpaid one for an invalid `from`).
QList<TaskPtr> unpaidFrom(const AppStore& store, const DateTime& from) {
  QList<TaskPtr> out;
  for (const auto& t : store.tasks) {
    if (t && t->status != TaskStatus::paid && (!from.isValid() || t->due.date() >= from.date())) {
      out.append(t);
    }
  }
  return out;
}

TaskPtr earliest(const QList<TaskPtr>& tasks) {
  const auto it = std::min_element(tasks.begin(), tasks.end(), dueBefore);
  return it == tasks.end() ? nullptr : *it;
}

DateTime today() { return dayOnly(Clock::now()); }

} // namespace

QList<TaskPtr> TaxPlanner::openTasks(const AppStore& store, int limit) {
  QList<TaskPtr> cands = unpaidFrom(store, today().addDays(-1));
  std::stable_sort(cands.begin(), cands.end(), [](const TaskPtr& a, const TaskPtr& b) {
    const int ra = rank(a->kind);
    const int rb = rank(b->kind);
    return ra != rb ? ra < rb : dueBefore(a, b);
  });
  QList<TaskPtr> picked;
  for (const auto& t : cands) {
    if (picked.isEmpty() || picked.last()->kind != t->kind) {
      picked.append(t);
    }
  }
  // The most pressing kind stays on top; the others follow by date.
  if (picked.size() >= 2) {
    std::stable_sort(picked.begin() + 1, picked.end(), dueBefore);
  }
  return picked.mid(0, std::max(0, limit));
}

TaskPtr TaxPlanner::nextDue(const AppStore& store) {
  if (auto t = earliest(unpaidFrom(store, today().addDays(-1)))) {
    return t;
  }
  return earliest(unpaidFrom(store, DateTime()));
}

TaskPtr TaxPlanner::primaryDue(const AppStore& store) {
  const QList<TaskPtr> ahead = unpaidFrom(store, today());
  for (TaxKind k : kPriority) {
    QList<TaskPtr> ofKind;
    std::copy_if(ahead.begin(), ahead.end(), std::back_inserter(ofKind),
                 [k](const TaskPtr& t) { return t->kind == k; });
    if (auto t = earliest(ofKind)) {
      return t;
    }
  }
  return nextDue(store);
}

} // namespace qj
