/*
 * Supplies the profit-and-loss prefix groups and sums their movements over a day range.
 */
#include "core/figures/profit_moves.h"

#include "core/books/chart_codes.h"
#include "core/figures/code_moves.h"

namespace qj::ledger {

QList<QStringList> profitGroups() {
  using namespace chart;
  // The order must follow ProfitCode, since a group's index is the code that add() receives.
  return {{kMainRevenue}, {kOtherRevenue}, {kInvestIncome},  {kNonOpIncome},
          {kMainCost},    {kOtherCost},    {kTaxSurcharges}, {kSelling},
          {kAdmin},       {kFinance},      {kNonOpExpense},  {kIncomeTax}};
}

ProfitMoves profitMoves(const AppStore& store, qint64 lo, qint64 hi) {
  ProfitMoves out;
  movesByGroup(store, profitGroups())
      .forEach(DayRange{lo, hi},
               [&](int code, qint64 dr, qint64 cr) { out.add(code, subCents(dr, cr)); });
  return out;
}

} // namespace qj::ledger
