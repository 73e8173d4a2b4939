#include "core/figures/accounting.h"

#include "core/base/checked_sum.h"
#include "core/base/clock.h"
#include "core/books/chart_codes.h"
#include "core/figures/ledger_walk.h"
#include "core/figures/prefix_buckets.h"
#include "core/figures/profit_moves.h"
#include "core/store/store.h"

namespace qj {

using ledger::dayOf;
using ledger::lineMove;

namespace {
const QStringList& revenueCodes() {
  static const QStringList codes{chart::kMainRevenue, chart::kOtherRevenue};
  return codes;
}
} // namespace

qint64 periodMove(const AppStore& store, const QStringList& prefixes, const DateTime& from,
                  const DateTime& to) {
  const PrefixBuckets match({prefixes});
  CentsSum sum;
  ledger::forEachPosted(store, dayOf(from), dayOf(to), [&](const Voucher& v, qint64) {
    for (const VoucherLine& line : v.lines) {
      if (match.bucket(line.accountCode) == 0) {
        sum += lineMove(line);
      }
    }
  });
  return sum.value();
}

qint64 revenueOf(const AppStore& store, const DateTime& from, const DateTime& to) {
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
  const QDate first = thisMonth.addMonths(1 - kMonths);
  const QDate last = thisMonth.addDays(thisMonth.daysInMonth() - 1);
  const auto monthIndex = [&](const QDate& d) {
    return (d.year() - first.year()) * 12 + (d.month() - first.month());
  };

  const PrefixBuckets revenue({revenueCodes()});
  qint64 move[kMonths] = {};
  ledger::forEachPosted(store, first.toJulianDay(), last.toJulianDay(),
                        [&](const Voucher& v, qint64) {
                          qint64& slot = move[monthIndex(v.date.date())];
                          for (const VoucherLine& line : v.lines) {
                            if (revenue.bucket(line.accountCode) == 0) {
                              slot = addCents(slot, lineMove(line));
                            }
                          }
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
  const PrefixBuckets match({prefixes});
  CentsSum sum;
  for (auto it = store.opening.cbegin(); it != store.opening.cend(); ++it) {
    if (match.bucket(it.key()) == 0) {
      sum += it.value();
    }
  }
  ledger::forEachPosted(store, ledger::kFirstDay, dayOf(date), [&](const Voucher& v, qint64) {
    for (const VoucherLine& line : v.lines) {
      if (match.bucket(line.accountCode) == 0) {
        sum += lineMove(line);
      }
    }
  });
  return sum.value();
}

} // namespace qj
