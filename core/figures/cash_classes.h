#pragma once
// How the cash-flow statement sorts a voucher: its cash lines, and the first of its other lines
// that names an investing or financing code.

#include "core/books/chart_codes.h"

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

// The class that the group of a voucher's first classing line gives (gCash: none found).
inline CashClass cashClassOf(int group) {
  return group == gInvesting ? cInvesting : group == gFinancing ? cFinancing : cOperating;
}

} // namespace qj::ledger
