/*
 * Builds the tax centre page for one month. taxCenterPage asks the tax calculators for the VAT,
 * corporate income tax, withholding and stamp results and stores them in the page data. The four
 * card helpers then turn those results into captions and figure rows, and the total strip adds
 * them up. accrualVoucher reads the same page data back, so its lines match the cards only when it
 * is given the page built for the same view.
 */
#include "core/pages/tax_center_page.h"

#include "core/base/checked_sum.h"
#include "core/base/tokens.h"
#include "core/books/chart_codes.h"
#include "core/pages/vouchers_page.h"
#include "core/store/store.h"

#include <algorithm>
#include <cmath>

namespace qj {

namespace {

// Free allowance of a small-scale taxpayer's sales, tax excluded, per period.
constexpr qint64 kQuarterLimit = 30000000;
// The limits are in cents, like every amount here, and the month limit is a third of the quarter
// limit.
constexpr qint64 kMonthLimit = 10000000;
constexpr double kQuotaWarn = 0.8;

QString yuan(qint64 cents) { return money(cents, true); }

// The percent in the text uses the unclamped ratio, so sales above the limit read over 100 % while
// the bar stays full. The warning needs strictly more than 0.8, so sales of exactly 24000000
// against the quarter limit fill the bar to 0.8 without it.
TaxQuota quotaOf(const VatResult& vat, bool quarterly) {
  TaxQuota q;
  q.limit = quarterly ? kQuarterLimit : kMonthLimit;
  const double x = double(vat.sales) / double(q.limit);
  q.fill = std::clamp(x, 0.0, 1.0);
  q.warn = x > kQuotaWarn;
  q.text = QStringLiteral("免征额度已用 ") + QString::number(std::llround(100 * x)) +
           QStringLiteral("%，距上限 ") + yuan(subCents(q.limit, vat.sales)) +
           QStringLiteral("，超出后按 1% 全额计税");
  return q;
}

void vatCard(TaxCenterPageData& d, const Company& co) {
  const VatResult& v = d.vat;
  d.vatHint = v.general ? QStringLiteral("一般纳税人") : QStringLiteral("小规模");
  d.vatPayable = yuan(v.payable);
  // Zero sales gives a burden of 0 instead of a division by zero; a payable of 30000 on sales of
  // 1000000 gives "税负 3.00%".
  const double burden = v.sales == 0 ? 0.0 : double(v.payable) / double(v.sales) * 100;
  d.vatBurden = QStringLiteral("税负 ") + QString::number(burden, 'f', 2) + u'%';
  // The same cycle choice picks the sales caption here and the quota limit below.
  const bool quarterly = quarterlyFiler(co);
  d.vatRows << TaxFigureRow{quarterly ? QStringLiteral("季度应征销售额（不含税）")
                                      : QStringLiteral("应征销售额（不含税）"),
                            yuan(v.sales)};
  d.vatRows << TaxFigureRow{QStringLiteral("销项税额"), yuan(v.outputTax)};
  if (v.general) {
    d.vatRows << TaxFigureRow{QStringLiteral("可抵扣进项税额"), yuan(v.inputTax)};
  }
  d.vatRows << TaxFigureRow{QStringLiteral("附加税费（减半）"), yuan(v.surtaxes())};
  // Only an exempt result gets a quota bar; otherwise quota stays empty.
  if (v.exempt) {
    d.quota = quotaOf(v, quarterly);
  }
}

void citCard(TaxCenterPageData& d) {
  const CitResult& c = d.cit;
  d.citHint = c.small ? QStringLiteral("小微 5%") : QStringLiteral("25%");
  d.citPayable = yuan(c.payable);
  d.citRows = {{QStringLiteral("本年累计利润总额"), yuan(c.profit)},
               {QStringLiteral("应纳税所得额"), yuan(c.taxable)},
               {QStringLiteral("应纳所得税额"), yuan(c.tax)},
               {QStringLiteral("本年已预缴"), yuan(c.prepaid)}};
  // Zero tax leaves the bar empty; prepaid 6000 of tax 8000 gives 0.75, and prepaid above the tax
  // is held at 1.
  d.prepaidFill = c.tax == 0 ? 0.0 : std::clamp(double(c.prepaid) / double(c.tax), 0.0, 1.0);
  d.citNote = c.small ? QStringLiteral("小型微利：应纳税所得额≤300 万，减按 25% 计入，税率 "
                                       "20%（实际 5%）")
                      : QStringLiteral("法定税率 25%，高新技术企业可按 15% 另行备案");
}

// The total is built with addCents, like the page's other sums.
void iitCard(TaxCenterPageData& d, const AppStore& store) {
  for (qsizetype i = 0; i < d.iit.size(); ++i) {
    const IitRow& r = d.iit[i];
    d.iitTotal = addCents(d.iitTotal, r.amount);
    TaxEmployeeRow row;
    // calcIit keeps the store's order, one row per employee.
    row.employee = i < store.employees.size() ? store.employees[i] : nullptr;
    row.name = r.employee.name;
    row.salary = money(r.employee.salary);
    row.insurance = money(r.employee.insurance);
    row.special = money(r.employee.special);
    row.amount = money(r.amount);
    d.iitRows << row;
  }
  d.iitTotalText = yuan(d.iitTotal);
}

void stampCard(TaxCenterPageData& d) {
  d.stampHint = d.stamp.half ? QStringLiteral("减半") : QStringLiteral("全额");
  d.stampTax = yuan(d.stamp.tax);
  d.stampRows = {{QStringLiteral("买卖合同计税金额"), yuan(d.stamp.base)},
                 {QStringLiteral("税率"), QStringLiteral("0.3‰")}};
}

// Each line takes the chart code, a summary and one amount per side, with the other side passed as
// 0 by every caller below.
void addLine(Voucher& v, QLatin1String code, const QString& summary, qint64 debit, qint64 credit) {
  v.lines << VoucherLine{QString(code), summary, debit, credit};
}

} // namespace

// The tax centre opens on the same month as the voucher list.
DateTime initialTaxMonth(const AppStore& store, const DateTime& now) {
  return initialVoucherMonth(store, now);
}

TaxCenterPageData taxCenterPage(const AppStore& store, const TaxCenterView& view) {
  TaxCenterPageData d;
  const Company& co = store.company;
  // The VAT range starts at vatStartOf's result for the month, while the other calculators take
  // the month itself or its last day.
  const DateTime end = monthEnd(view.month);
  d.monthLabel = yearMonthLabel(view.month);
  d.taxpayerIndex = co.smallScale ? 0 : 1;
  d.smallProfit = co.smallProfit;
  d.chipText =
      QStringLiteral("小微 · ") + (co.smallProfit ? QStringLiteral("开") : QStringLiteral("关"));

  d.vat = calcVat(store, vatStartOf(store, view.month), end);
  d.cit = calcCit(store, end);
  d.iit = calcIit(store, view.month.month());
  d.stamp = calcStamp(store, view.month, end);
  // The card helpers read the results filled in just above, so they must run after the
  // calculators.
  vatCard(d, co);
  citCard(d);
  iitCard(d, store);
  stampCard(d);

  // Chained addCents keeps the four-way sum within the same checked arithmetic as each part.
  d.grandTotal =
      addCents(addCents(d.vat.total(), d.cit.payable), addCents(d.iitTotal, d.stamp.tax));
  d.grandTotalText = yuan(d.grandTotal);
  d.totalParts = {{QStringLiteral("增值税"), money(d.vat.payable)},
                  {QStringLiteral("附加"), money(d.vat.surtaxes())},
                  {QStringLiteral("所得税"), money(d.cit.payable)},
                  {QStringLiteral("个税"), money(d.iitTotal)},
                  {QStringLiteral("印花"), money(d.stamp.tax)}};
  return d;
}

std::shared_ptr<Voucher> accrualVoucher(const AppStore& store, const TaxCenterView& view,
                                        const TaxCenterPageData& page) {
  // The draft comes from the store already dated and numbered. Its lines are cleared so only the
  // accrual lines below remain, which leaves it empty when nothing is positive.
  auto v = store.createDraft(monthEnd(view.month));
  v->lines.clear();
  const VatResult& vat = page.vat;
  // The output tax is debited, the input tax is credited for a general taxpayer that has some, and
  // the payable is credited to unpaid VAT.
  if (vat.payable > 0) {
    addLine(*v, chart::kOutputVat, QStringLiteral("结转本期销项税额"), vat.outputTax, 0);
    if (vat.general && vat.inputTax > 0) {
      addLine(*v, chart::kInputVat, QStringLiteral("结转本期进项税额"), 0, vat.inputTax);
    }
    addLine(*v, chart::kUnpaidVat, QStringLiteral("结转本期未交增值税"), 0, vat.payable);
  }
  // Debits the surcharge expense with the full surtax sum and credits each of its three parts to
  // its own due account.
  if (vat.surtaxes() > 0) {
    addLine(*v, chart::kTaxSurcharges, QStringLiteral("计提城建税及教育费附加"), vat.surtaxes(), 0);
    addLine(*v, chart::kCityTaxDue, QStringLiteral("城市维护建设税"), 0, vat.cityTax);
    addLine(*v, chart::kEduDue, QStringLiteral("教育费附加"), 0, vat.eduSurcharge);
    addLine(*v, chart::kLocalEduDue, QStringLiteral("地方教育附加"), 0, vat.localEduSurcharge);
  }
  // Each remaining tax is a matched pair: the same amount is debited to an expense or wages
  // account and credited to its due account.
  if (page.cit.payable > 0) {
    addLine(*v, chart::kIncomeTax, QStringLiteral("计提企业所得税"), page.cit.payable, 0);
    addLine(*v, chart::kCitDue, QStringLiteral("应交企业所得税"), 0, page.cit.payable);
  }
  if (page.iitTotal > 0) {
    addLine(*v, chart::kPayrollWages, QStringLiteral("代扣个人所得税"), page.iitTotal, 0);
    addLine(*v, chart::kIitDue, QStringLiteral("应交个人所得税"), 0, page.iitTotal);
  }
  if (page.stamp.tax > 0) {
    addLine(*v, chart::kAdmin, QStringLiteral("计提印花税"), page.stamp.tax, 0);
    addLine(*v, chart::kStampDue, QStringLiteral("应交印花税"), 0, page.stamp.tax);
  }
  return v;
}

} // namespace qj
