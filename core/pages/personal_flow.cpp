/*
 * Builds the monthly entries page from the store, which both functions only read. initialFlowMonth
 * picks the opening month from the latest dated entry. personalFlowPage takes the month's totals
 * from personalTotals, computes the balance as income minus expense through subCents, and turns
 * the month's entries into display rows sorted by date.
 */
#include "core/pages/personal_flow.h"

#include "core/base/checked_sum.h"
#include "core/base/tokens.h"
#include "core/store/store.h"
#include "core/tax/personal_tax.h"

#include <algorithm>

namespace qj {

DateTime initialFlowMonth(const AppStore& store, const DateTime& today) {
  const PersonalEntry* latest = nullptr;
  for (const auto& e : store.entries) {
    // Entries without a valid date are skipped; because the comparison is strict, the first entry
    // found among equal dates is kept.
    if (e->date.isValid() && (!latest || e->date > latest->date)) {
      latest = e.get();
    }
  }
  if (!latest || latest->date.year() != today.year()) {
    return today;
  }
  return monthStart(latest->date);
}

PersonalFlowData personalFlowPage(const AppStore& store, const DateTime& month) {
  PersonalFlowData out;
  out.monthLabel = QStringLiteral("%1年%2月").arg(month.year()).arg(month.month());

  const PersonalTotals totals = personalTotals(store, month.year(), month.month());
  out.incomeTag = QStringLiteral("收入 ") + money(totals.income);
  out.expenseTag = QStringLiteral("支出 ") + money(totals.expense);
  out.net = subCents(totals.income, totals.expense);
  out.balance = QStringLiteral("结余 ") + money(out.net);

  QList<std::shared_ptr<PersonalEntry>> shown;
  // Walking the store backwards before the stable sort is what puts the later-added entry of a
  // date first; a forward walk would reverse that order.
  for (auto it = store.entries.crbegin(); it != store.entries.crend(); ++it) {
    if ((*it)->date.year() == month.year() && (*it)->date.month() == month.month()) {
      shown.append(*it);
    }
  }
  // Newest first; of one date, the one added last comes first.
  std::stable_sort(shown.begin(), shown.end(),
                   [](const auto& a, const auto& b) { return a->date > b->date; });

  out.rows.reserve(shown.size());
  for (const auto& e : shown) {
    PersonalFlowRow row;
    row.entry = e;
    row.date = dateStr(e->date);
    row.income = e->income;
    if (e->income) {
      row.category = IncomeKindX::label(e->kind);
    } else {
      row.category = e->category.isEmpty() ? QStringLiteral("支出") : e->category;
    }
    row.note = e->note.isEmpty() ? QStringLiteral("—") : e->note;
    row.type = e->income ? QStringLiteral("收入") : QStringLiteral("支出");
    // The sign comes from the income flag, "+" for income and "-" for expense, not from the amount
    // itself.
    row.amount = (e->income ? u'+' : u'-') + money(e->amount);
    out.rows.append(row);
  }
  out.count = QString::number(out.rows.size()) + QStringLiteral(" 笔");
  return out;
}

} // namespace qj
