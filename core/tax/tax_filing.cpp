// The figures of one filing package.
#include "core/base/tokens.h"
#include "core/store/store.h"
#include "core/tax/tax_planner.h"

namespace qj {

FilingData TaxPlanner::filingData(const AppStore& store, const DateTime& date) {
  FilingData d;
  if (!date.isValid()) {
    return d;
  }
  const DateTime month = monthStart(date);
  const bool quarterEnd = isQuarterEnd(month.month());
  const DateTime quarter = quarterStart(month);
  const DateTime from = quarterlyFiler(store.company) && quarterEnd ? quarter : month;
  const DateTime to = monthEnd(month);

  d.period = monthStr(month);
  d.start = dateStr(from);
  d.end = dateStr(to);
  d.vat = calcVat(store, from, to);
  d.cit = calcCit(store, to);
  // Stamp tax is filed by quarter whatever the VAT cycle, so a quarter-end month's package
  // carries the same quarter as its stamp task.
  d.stamp = calcStamp(store, quarterEnd ? quarter : from, to);
  d.bs = balanceSheet(store, to);
  d.pl = incomeStatement(store, from, to);
  d.cf = cashFlow(store, from, to);
  d.revenue = revenueOf(store, from, to);
  d.cost = costOf(store, from, to);
  d.profit = netProfit(store, from, to);
  d.due = filingDue(month);
  return d;
}

} // namespace qj
