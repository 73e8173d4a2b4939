/*
 * Assembles the home page for today's year. A PersonalBook built from the store feeds the year
 * totals, the six monthly nets and annualSettle. nextPersonalDue over the store's personal tasks
 * gives the deadline card. The recent list reads the store's entries directly by position. The
 * settlement is tax plus business tax minus withheld, built with the checked cent helpers.
 */
#include "core/pages/personal_home.h"

#include "core/base/checked_sum.h"
#include "core/base/tokens.h"
#include "core/store/store.h"
#include "core/tax/personal_planner.h"
#include "core/tax/personal_tax.h"

#include <algorithm>

namespace qj {

namespace {
constexpr int kTrendMonths = 6;
constexpr int kRecentRows = 6;
constexpr qreal kRingDays = 60;
} // namespace

PersonalHomeData personalHome(const AppStore& store, const DateTime& today) {
  PersonalHomeData out;
  const PersonalBook book(store);
  out.year = today.year();
  out.heading = QString::number(out.year) + QStringLiteral("年 · 个人账");
  out.person = store.person.name;

  const PersonalTotals year = personalTotals(book, out.year);
  out.income = year.income;
  out.expense = year.expense;
  out.net = subCents(year.income, year.expense);
  out.taxableIncome = year.taxableIncome;
  out.netTag = QStringLiteral("本年结余 ") + money(out.net, true);

  // back runs from 5 down to 0, so the trend is oldest first; addMonths crosses years, so today in
  // March 2026 gives October 2025 through March 2026.
  for (int back = kTrendMonths - 1; back >= 0; --back) {
    const DateTime m = addMonths(today, -back);
    const PersonalTotals t = personalTotals(book, m.year(), m.month());
    out.trend.append(subCents(t.income, t.expense));
  }

  if (const auto task = nextPersonalDue(store.personalTasks, today)) {
    out.hasTask = true;
    out.taskLabel = TaxKindX::label(task->kind);
    out.dueLine = QStringLiteral("截止 ") + cnDate(task->due);
    out.daysLeft = daysBetween(today, task->due);
    // Fifteen days left gives 1 - 15/60 = 0.75; an overdue task has a negative daysLeft, which
    // clamps to 0 and fills the ring; 60 days or more leave it at 0.
    out.ring = 1 - std::min(std::max(qreal(out.daysLeft) / kRingDays, qreal(0)), qreal(1));
  } else {
    out.taskLabel = QStringLiteral("暂无待办");
    out.dueLine = QStringLiteral("本年事项已完成");
  }

  const AnnualSettle s = annualSettle(book, out.year);
  out.settlement = subCents(addCents(s.tax, s.bizTax), s.withheld);
  out.settleCaption = out.settlement < 0 ? QStringLiteral("预计退税") : QStringLiteral("预计补税");

  // largest starts at 0, so a negative kind total never becomes the scale; when no kind is above
  // 0, every share is 0.
  qint64 largest = 0;
  for (IncomeKind k : enumValues<IncomeKind>()) {
    largest = std::max(largest, year.byKind.value(k));
  }
  for (IncomeKind k : enumValues<IncomeKind>()) {
    HomeKindRow row;
    row.kind = k;
    row.label = IncomeKindX::label(k);
    row.cents = year.byKind.value(k);
    row.amount = money(row.cents);
    row.share = largest > 0 ? std::clamp(qreal(row.cents) / qreal(largest), qreal(0), qreal(1)) : 0;
    out.kinds.append(row);
  }

  // These are the last kRecentRows entries in store order, not in date order, walked backwards;
  // with fewer entries from is 0 and all of them are shown.
  const qsizetype from = std::max<qsizetype>(0, store.entries.size() - kRecentRows);
  for (qsizetype i = store.entries.size() - 1; i >= from; --i) {
    const PersonalEntry& e = *store.entries[i];
    HomeRecentRow row;
    row.date = QString::number(e.date.month()) + u'-' + two(e.date.day());
    // An expense entry with an empty category also falls back to its kind's label.
    row.title = e.category.isEmpty() ? IncomeKindX::label(e.kind) : e.category;
    row.income = e.income;
    row.amount = (e.income ? u'+' : u'-') + money(e.amount);
    out.recent.append(row);
  }
  return out;
}

} // namespace qj
