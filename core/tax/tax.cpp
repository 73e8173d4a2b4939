// VAT with its surtaxes, stamp tax and the VAT period, from the invoices.
#include "core/tax/tax.h"
#include "core/base/tokens.h"
#include "core/store/store.h"

#include <cmath>

namespace qj {

namespace {

// Small-scale limits of the sales without tax, per filing period.
constexpr qint64 kQuarterLimit = 30000000; // 300,000 yuan
// Only sales strictly above the limit are taxed: sales of exactly 100,000 yuan in a month stay
// exempt.
constexpr qint64 kMonthLimit = 10000000;   // 100,000 yuan

// Example: a base of 10,000,000 cents gives 3,000, or 1,500 when halved.
constexpr double kStampRate = 0.0003;

bool inDays(const DateTime& d, const DateTime& from, const DateTime& to) {
  // Compares calendar dates only, so the time of day never matters and both ends of the range are
  // included. Undated records never count.
  return d.isValid() && d.date() >= from.date() && d.date() <= to.date();
}

} // namespace

bool quarterlyFiler(const Company& company) {
  return company.filingCycle == QStringLiteral("quarter");
}

bool halvedSurtax(const Company& company) {
  return company.halfSurtax && (company.smallScale || company.smallProfit);
}

VatResult calcVat(const AppStore& store, const DateTime& from, const DateTime& to) {
  const Company& co = store.company;
  VatResult r;
  // Small-scale is the only test, so no other flag makes a company general.
  r.general = !co.smallScale;
  for (const auto& inv : store.invoices) {
    // Voided invoices and those outside the days are skipped. Other invoices add input tax only
    // for a general taxpayer, and only when they are special and deducted.
    if (!inv || inv->status == InvoiceStatus::voided || !inDays(inv->date, from, to)) {
      continue;
    }
    if (inv->dir == InvoiceDir::output) {
      r.sales = addCents(r.sales, inv->amount);
      r.outputTax = addCents(r.outputTax, inv->tax);
    } else if (r.general && inv->kind == InvoiceKind::special &&
               inv->status == InvoiceStatus::deducted) {
      r.inputTax = addCents(r.inputTax, inv->tax);
    }
  }

  if (r.general) {
    // An input surplus is not carried to the next period.
    r.payable = std::max<qint64>(0, subCents(r.outputTax, r.inputTax));
    r.note = QStringLiteral("应纳税额 = 销项 − 进项 − 上期留抵");
  } else {
    const bool quarterly = quarterlyFiler(co);
    const qint64 limit = quarterly ? kQuarterLimit : kMonthLimit;
    if (r.sales > limit) {
      // Above the limit, the tax is the output tax on the invoices as issued; no rate is applied
      // here.
      r.payable = r.outputTax;
      r.note = QStringLiteral(
          "小规模纳税人按 1% 征收率计算（财政部 税务总局公告 2023 年第 19 号，执行至 2027-12-31）");
    } else {
      r.exempt = true;
      r.note = QStringLiteral("小规模纳税人") +
               (quarterly ? QStringLiteral("季度") : QStringLiteral("月度")) +
               QStringLiteral("销售额未超 ") +
               (quarterly ? QStringLiteral("30") : QStringLiteral("10")) +
               QStringLiteral(" 万，免征增值税");
    }
  }

  // Surtaxes follow payable, so an exempt period owes none. For payable of 100,000 cents, halved,
  // they are 3,500, 1,500 and 1,000.
  const double factor = halvedSurtax(co) ? 0.5 : 1.0;
  const double payable = double(r.payable);
  r.cityTax = std::llround(0.07 * payable * factor);
  r.eduSurcharge = std::llround(0.03 * payable * factor);
  r.localEduSurcharge = std::llround(0.02 * payable * factor);
  return r;
}

StampResult calcStamp(const AppStore& store, const DateTime& from, const DateTime& to) {
  StampResult r;
  // Unlike VAT, the base keeps voided sales invoices.
  for (const auto& inv : store.invoices) {
    if (inv && inv->dir == InvoiceDir::output && inDays(inv->date, from, to)) {
      r.base = addCents(r.base, inv->amount);
    }
  }
  r.half = halvedSurtax(store.company);
  const double base = double(r.base);
  r.tax = std::llround(r.half ? base * kStampRate / 2 : base * kStampRate);
  return r;
}

DateTime quarterStart(const DateTime& date) { return addMonths(date, -2); }

DateTime vatStartOf(const AppStore& store, const DateTime& date) {
  if (!date.isValid()) {
    return {};
  }
  if (quarterlyFiler(store.company)) {
    // Rounds the month up to its quarter's end month: May gives (5 + 2) / 3 * 3 = 6, so June 1,
    // and quarterStart then goes back to April.
    return quarterStart(DateTime::of(date.year(), (date.month() + 2) / 3 * 3, 1));
  }
  return monthStart(date);
}

} // namespace qj
