#pragma once
// How the cash-flow statement sorts a voucher: its cash lines, and the first of its other lines
// that names an investing or financing code.

#include "core/books/chart_codes.h"
#include "core/figures/prefix_buckets.h"

#include <QList>
#include <QStringList>

namespace qj::ledger {

// Prefix groups, in this order: cash, then the codes that make a voucher investing or financing.
enum CashGroup : int { gCash, gInvesting, gFinancing };

// The class of a voucher's cash flow; a voucher without an investing or financing line operates.
enum CashClass : int { cOperating, cInvesting, cFinancing, kCashClasses };

inline QList<QStringList> cashGroups() {
  namespace c = chart;
  return {{c::kCash, c::kBank, c::kOtherMoney},
          {c::kFixedAssets, c::kDepreciation, c::kIntangibles, c::kAmortisation, c::kLongPrepaid,
           c::kInvestIncome},
          {c::kShortLoans, c::kLongLoans, c::kCapital, c::kYearProfit, c::kDistribution}};
}

// The buckets of those groups, made once. Their table is large: made at every call, it pushed
// the summary that the figures read out of the cache each time. Never destroyed: freeing it
// at exit after a large book costs more than the process has left to do.
inline const PrefixBuckets& cashBuckets() {
  static const PrefixBuckets* const buckets = new PrefixBuckets(cashGroups());
  return *buckets;
}

// The class that the group of a voucher's first classing line gives (gCash: none found).
inline CashClass cashClassOf(int group) {
  return group == gInvesting ? cInvesting : group == gFinancing ? cFinancing : cOperating;
}

} // namespace qj::ledger
