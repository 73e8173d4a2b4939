/*
 * Computes period sums and balances of posted lines grouped by account-code prefix. periodMove is
 * the shared step: movesByGroup yields debit and credit amounts of the matching lines over a day
 * range, summed as debit minus credit. Revenue, cost and expense call it with fixed code lists.
 * revenueSeries covers six month ranges in one pass, and balanceAsOf adds the opening entries to
 * the moves from the first day.
 */
#include "core/figures/accounting.h"

#include "core/base/checked_sum.h"
#include "core/base/clock.h"
#include "core/books/chart_codes.h"
#include "core/figures/code_moves.h"
#include "core/figures/prefix_buckets.h"
#include "core/figures/profit_moves.h"
#include "core/store/store.h"

namespace qj {

using ledger::dayOf;
using ledger::DayRange;

namespace {
const QStringList& revenueCodes() {
  static const QStringList codes{chart::kMainRevenue, chart::kOtherRevenue};
  return codes;
}

// The moves of the lines whose code matches one of `prefixes`.
auto matching(const AppStore& store, const QStringList& prefixes) {
  return ledger::movesByGroup(store, {prefixes});
}
} // namespace

qint64 periodMove(const AppStore& store, const QStringList& prefixes, const DateTime& from,
                  const DateTime& to) {
  CentsSum sum;
  matching(store, prefixes)
      .forEach(DayRange{dayOf(from), dayOf(to)},
               [&](int, qint64 dr, qint64 cr) { sum += subCents(dr, cr); });
  return sum.value();
}

qint64 revenueOf(const AppStore& store, const DateTime& from, const DateTime& to) {
  // Revenue codes carry credits, so the move is negated: debit 100 and credit 500 give -400, shown
  // as revenue 400.
  return negCents(periodMove(store, revenueCodes(), from, to));
}

qint64 costOf(const AppStore& store, const DateTime& from, const DateTime& to) {
  return periodMove(store, {chart::kMainCost, chart::kOtherCost}, from, to);
}

qint64 expenseOf(const AppStore& store, const DateTime& from, const DateTime& to) {
  return periodMove(store,
                    {chart::kTaxSurcharges, chart::kSelling, chart::kAdmin, chart::kFinance,
                     chart::kNonOpExpense},
                    from, to);
}

qint64 netProfit(const AppStore& store, const DateTime& from, const DateTime& to) {
  return ledger::profitMoves(store, dayOf(from), dayOf(to)).profitBeforeTax();
}

QList<MonthRevenue> revenueSeries(const AppStore& store) {
  constexpr int kMonths = 6;
  const QDate today = Clock::now().date();
  const QDate thisMonth(today.year(), today.month(), 1);
  // Five months back from this month's first day: in March, first is 1 October of the year before.
  const QDate first = thisMonth.addMonths(1 - kMonths);
  std::vector<DayRange> months;
  for (int i = 0; i < kMonths; ++i) {
    // Each range runs inclusively from a month's first Julian day to the day before the next
    // month's first.
    months.push_back({first.addMonths(i).toJulianDay(), first.addMonths(i + 1).toJulianDay() - 1});
  }
  qint64 move[kMonths] = {};
  // The last argument indexes months, oldest first, so move[0] is the oldest month.
  matching(store, revenueCodes()).forEach(months, [&](int, qint64 dr, qint64 cr, int month) {
    move[month] = addCents(move[month], subCents(dr, cr));
  });

  QList<MonthRevenue> out;
  out.reserve(kMonths);
  for (int i = 0; i < kMonths; ++i) {
    out.append(
        {QString::number(first.addMonths(i).month()) + QStringLiteral("月"), negCents(move[i])});
  }
  return out;
}

qint64 balanceAsOf(const AppStore& store, const QStringList& prefixes, const DateTime& date) {
  // There is only one group, so bucket 0 is a match.
  const PrefixBuckets match({prefixes});
  CentsSum sum;
  for (auto it = store.opening.cbegin(); it != store.opening.cend(); ++it) {
    if (match.bucket(it.key()) == 0) {
      sum += it.value();
    }
  }
  matching(store, prefixes)
      .forEach(DayRange{ledger::kFirstDay, dayOf(date)},
               [&](int, qint64 dr, qint64 cr) { sum += subCents(dr, cr); });
  return sum.value();
}

} // namespace qj
