// Corporate income tax of the year to date and the cumulative salary withholding.
#include "core/figures/accounting.h"
#include "core/store/store.h"
#include "core/tax/tax.h"

#include <array>
#include <cmath>
#include <limits>

namespace qj {

namespace {

constexpr qint64 kSmallProfitLimit = 300000000; // 3,000,000 yuan of taxable profit
constexpr qint64 kBasicDeduction = 500000;      // 5,000 yuan a month

struct Bracket {
  qint64 upTo; // inclusive
  double rate;
  qint64 quickDeduction;
};

// The annual comprehensive-income table; the last bracket takes every larger amount.
constexpr std::array<Bracket, 7> kBrackets{{
    {3600000, 0.03, 0},
    {14400000, 0.10, 252000},
    {30000000, 0.20, 1692000},
    {42000000, 0.25, 3192000},
    {66000000, 0.30, 5292000},
    {96000000, 0.35, 8592000},
    {qint64(1) << 40, 0.45, 18192000},
}};

qint64 saturatingTimes(qint64 amount, int times) {
  qint64 out = 0;
  if (__builtin_mul_overflow(amount, qint64(times), &out)) {
    return amount > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
  }
  return out;
}

} // namespace

CitResult calcCit(const AppStore& store, const DateTime& date) {
  CitResult r;
  if (!date.isValid()) {
    return r;
  }
  r.profit = netProfit(store, DateTime(QDate(date.year(), 1, 1)), date);
  r.taxable = std::max<qint64>(0, r.profit);
  r.small = store.company.smallProfit && r.taxable <= kSmallProfitLimit;
  r.rate = r.small ? 0.05 : 0.25;
  r.tax = std::llround(double(r.taxable) * r.rate);

  const QString yearPrefix = QString::number(date.year()) + u'-';
  for (const auto& t : store.tasks) {
    if (!t || t->kind != TaxKind::cit || !t->period.startsWith(yearPrefix) ||
        (t->status != TaskStatus::paid && t->status != TaskStatus::accepted)) {
      continue;
    }
    const DateTime month = periodStart(t->period);
    if (month.isValid() && month.month() <= date.month()) {
      r.prepaid += t->amount;
    }
  }
  r.payable = std::max<qint64>(0, r.tax - r.prepaid);
  return r;
}

QList<IitRow> calcIit(const AppStore& store, int month) {
  QList<IitRow> rows;
  for (const auto& e : store.employees) {
    if (!e) {
      continue;
    }
    const qint64 monthly = e->salary - e->insurance - e->special - e->other - kBasicDeduction;
    // The present figures stand for every month of the year.
    const auto after = [monthly](int months) {
      return cumulativeIit(std::max<qint64>(0, saturatingTimes(monthly, months)));
    };
    rows.append({*e, std::max<qint64>(0, after(month) - after(month - 1))});
  }
  return rows;
}

qint64 cumulativeIit(qint64 taxable) {
  if (taxable <= 0) {
    return 0;
  }
  const Bracket* b = &kBrackets.back();
  for (const Bracket& x : kBrackets) {
    if (taxable <= x.upTo) {
      b = &x;
      break;
    }
  }
  return std::llround(double(taxable) * b->rate - double(b->quickDeduction));
}

} // namespace qj
