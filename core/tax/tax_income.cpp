// Corporate income tax of the year to date and the cumulative salary withholding.
#include "core/figures/accounting.h"
#include "core/store/store.h"
#include "core/tax/brackets.h"
#include "core/tax/tax.h"

#include <cmath>

namespace qj {

namespace {

constexpr qint64 kSmallProfitLimit = 300000000; // 3,000,000 yuan of taxable profit

} // namespace

CitResult calcCit(const AppStore& store, const DateTime& date) {
  CitResult r;
  if (!date.isValid()) {
    return r;
  }
  r.profit = netProfit(store, DateTime(QDate(date.year(), 1, 1)), date);
  r.taxable = std::max<qint64>(0, r.profit);
  // Above the limit the small rate is lost on the whole profit: 300,000,000 cents at 5 % is
  // 15,000,000, but one cent more is taxed at 25 %.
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
    // Counts CIT tasks of the same year through the month of `date`; a task whose period does not
    // parse is left out.
    if (month.isValid() && month.month() <= date.month()) {
      r.prepaid = addCents(r.prepaid, t->amount);
    }
  }
  r.payable = std::max<qint64>(0, subCents(r.tax, r.prepaid));
  return r;
}

QList<IitRow> calcIit(const AppStore& store, int month) {
  QList<IitRow> rows;
  for (const auto& e : store.employees) {
    if (!e) {
      continue;
    }
    // Net monthly pay may be negative; the cumulative taxable amount is then floored at 0.
    CentsSum monthly(e->salary);
    for (const qint64 off : {e->insurance, e->special, e->other, kMonthlyBasicDeduction}) {
      monthly -= off;
    }
    // The present figures stand for every month of the year.
    const auto after = [m = monthly.value()](int months) {
      return cumulativeIit(std::max<qint64>(0, mulCents(m, months)));
    };
    // A month's withholding is the cumulative tax through that month less the tax through the
    // month before. With net pay of 1,000,000 cents, February gives 60,000 less 30,000, which is
    // 30,000; for January the tax on 0 is subtracted.
    rows.append({*e, std::max<qint64>(0, subCents(after(month), after(month - 1)))});
  }
  return rows;
}

qint64 cumulativeIit(qint64 taxable) { return kComprehensiveTable.taxOn(taxable); }

} // namespace qj
