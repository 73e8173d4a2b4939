#include "core/figures/profit_moves.h"

#include "core/books/chart_codes.h"
#include "core/figures/ledger_walk.h"
#include "core/figures/prefix_buckets.h"

namespace qj::ledger {

QList<QStringList> profitGroups() {
  using namespace chart;
  return {{kMainRevenue}, {kOtherRevenue}, {kInvestIncome},  {kNonOpIncome},
          {kMainCost},    {kOtherCost},    {kTaxSurcharges}, {kSelling},
          {kAdmin},       {kFinance},      {kNonOpExpense},  {kIncomeTax}};
}

ProfitMoves profitMoves(const AppStore& store, qint64 lo, qint64 hi) {
  const PrefixBuckets match(profitGroups());
  ProfitMoves out;
  forEachPosted(store, lo, hi, [&](const Voucher& v, qint64) {
    for (const VoucherLine& line : v.lines) {
      if (const int b = match.bucket(line.accountCode); b != PrefixBuckets::kNone) {
        out.add(b, lineMove(line));
      }
    }
  });
  return out;
}

} // namespace qj::ledger
