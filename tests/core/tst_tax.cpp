/*
 * Checks the tax rules against hand-built stores: VAT with its surtaxes, corporate income tax with
 * prepayments, stamp tax, cumulative and monthly individual income tax, filing due dates and
 * period keys. Each test fills an AppStore through the helpers in the anonymous namespace, which
 * wrap the support builders so that a row states only the figures that matter. It then calls one
 * calc function and compares the result fields. Each data-driven test pairs a *_data slot, which
 * declares columns and rows, with a slot that fetches them, and QTEST compares a result with the
 * column of the same name. Amounts are integer cents throughout.
 */
#include "core/store/store.h"
#include "core/tax/tax.h"
#include "tests/support/records.h"

#include <QTest>

#include <limits>
#include <memory>

using namespace qj;

// Registers DateTime with the meta-type system so it can be a QTest column type and be read back
// with QFETCH in citPrepaid, filingDue and vatStart.
Q_DECLARE_METATYPE(qj::DateTime)

namespace {

const QString kGeneralNote = QStringLiteral("应纳税额 = 销项 − 进项 − 上期留抵");
const QString kLevyNote = QStringLiteral(
    "小规模纳税人按 1% 征收率计算（财政部 税务总局公告 2023 年第 19 号，执行至 2027-12-31）");
const QString kQuarterExempt = QStringLiteral("小规模纳税人季度销售额未超 30 万，免征增值税");
const QString kMonthExempt = QStringLiteral("小规模纳税人月度销售额未超 10 万，免征增值税");

// Every test invoice is built here. The id comes from the amount alone, and kind and status
// default to a verified special invoice, so callers override only what a row is about.
std::shared_ptr<Invoice> invoice(InvoiceDir dir, const DateTime& date, qint64 amount, qint64 tax,
                                 InvoiceKind kind = InvoiceKind::special,
                                 InvoiceStatus status = InvoiceStatus::verified) {
  return InvoiceBuilder(dir, date)
      .id(QStringLiteral("inv-%1").arg(amount))
      .amount(amount)
      .tax(tax)
      .kind(kind)
      .status(status);
}

// Sales are electronic output invoices that carry their own tax; the VAT rows mostly pass sales /
// 100.
std::shared_ptr<Invoice> sale(const DateTime& date, qint64 amount, qint64 tax,
                              InvoiceStatus status = InvoiceStatus::verified) {
  return invoice(InvoiceDir::output, date, amount, tax, InvoiceKind::electronic, status);
}

std::shared_ptr<Invoice> purchase(const DateTime& date, qint64 tax, InvoiceKind kind,
                                  InvoiceStatus status) {
  // A purchase gets an amount of ten times its tax, so tax 50 gives amount 500. Kind and status
  // must be given because they decide whether the tax is deducted in vatCountedInvoices.
  return invoice(InvoiceDir::input, date, tax * 10, tax, kind, status);
}

// A posted sale on account: revenue 5001 against the bank (a loss when negative).
std::shared_ptr<Voucher> revenue(const DateTime& date, qint64 amount) {
  // Splits the signed amount so that each line has one non-negative side. 10000000 gives a bank
  // debit and a 5001 credit of 10000000, while -500000 gives a bank credit and a 5001 debit of
  // 500000. The voucher balances either way, and the profit calcCit reports keeps the sign.
  const qint64 dr = std::max<qint64>(amount, 0);
  const qint64 cr = std::max<qint64>(-amount, 0);
  return VoucherBuilder(date)
      .id(QStringLiteral("v-%1-%2").arg(date.toIso()).arg(amount))
      .line("100201", dr, cr)
      .line("5001", cr, dr)
      .posted();
}

// A tax task needs only kind, period key, amount and status; calcCit sums some of them as prepaid
// tax.
std::shared_ptr<TaxTask> task(TaxKind kind, const QString& period, qint64 amount,
                              TaskStatus status) {
  return TaskBuilder(kind, period).amount(amount).status(status);
}

// Writes the four company switches the rules read. The cycle goes through Latin-1, so only ASCII
// cycle text is meant here.
void setCompany(AppStore& s, bool smallScale, bool smallProfit, bool halfSurtax,
                const char* cycle) {
  s.company.smallScale = smallScale;
  s.company.smallProfit = smallProfit;
  s.company.halfSurtax = halfSurtax;
  s.company.filingCycle = QString::fromLatin1(cycle);
}

// The third-quarter range used by the VAT and stamp tests; the calc functions take both ends as
// whole days.
const DateTime kFrom = DateTime::of(2026, 7, 1);
const DateTime kTo = DateTime::of(2026, 9, 30);

} // namespace

class TstTax : public QObject {
  Q_OBJECT
private slots:
  // Rows cover both taxpayer kinds and both limits. A small-scale payer is exempt up to 30000000
  // cents a quarter or 10000000 a month, limit included, and above it the whole output tax is due,
  // not just the excess. Any cycle text other than exactly "quarter" uses the monthly limit, so
  // "quarterly" with 10000001 pays 100000.
  void vat_data() {
    QTest::addColumn<bool>("smallScale");
    QTest::addColumn<QString>("cycle");
    QTest::addColumn<qint64>("sales");
    QTest::addColumn<qint64>("inputTax"); // on a deducted special purchase invoice
    QTest::addColumn<qint64>("payable");
    QTest::addColumn<bool>("exempt");
    QTest::addColumn<QString>("note");

    // Sales tax at 1 % of the sales; the limit compares sales without tax.
    QTest::newRow("quarter 298,000 exempt though total exceeds")
        << true << "quarter" << qint64(29800000) << qint64(0) << qint64(0) << true
        << kQuarterExempt;
    QTest::newRow("quarter at the limit") << true << "quarter" << qint64(30000000) << qint64(0)
                                          << qint64(0) << true << kQuarterExempt;
    QTest::newRow("quarter a cent over") << true << "quarter" << qint64(30000001) << qint64(0)
                                         << qint64(300000) << false << kLevyNote;
    QTest::newRow("month at the limit")
        << true << "month" << qint64(10000000) << qint64(0) << qint64(0) << true << kMonthExempt;
    QTest::newRow("month a cent over")
        << true << "month" << qint64(10000001) << qint64(0) << qint64(100000) << false << kLevyNote;
    QTest::newRow("other cycle text files monthly")
        << true << "quarterly" << qint64(10000001) << qint64(0) << qint64(100000) << false
        << kLevyNote;
    // The 50000 input tax on the deducted purchase is dropped for small-scale payers, so payable
    // is the full 200000 output tax and r.inputTax is 0.
    QTest::newRow("small-scale ignores input tax")
        << true << "month" << qint64(20000000) << qint64(50000) << qint64(200000) << false
        << kLevyNote;
    // General payers have no limit: output 10000 minus input 4000 gives 6000.
    QTest::newRow("general, no limit") << false << "quarter" << qint64(1000000) << qint64(4000)
                                       << qint64(6000) << false << kGeneralNote;
    // Output 10000 against input 50000 would give -40000; payable is clamped at 0.
    QTest::newRow("general, input exceeds output")
        << false << "month" << qint64(1000000) << qint64(50000) << qint64(0) << false
        << kGeneralNote;
  }
  // Each row builds one August sale with tax sales / 100 and one deducted special purchase
  // carrying inputTax. The purchase is present even when inputTax is 0.
  void vat() {
    QFETCH(bool, smallScale);
    QFETCH(QString, cycle);
    QFETCH(qint64, sales);
    QFETCH(qint64, inputTax);
    AppStore s;
    setCompany(s, smallScale, false, false, cycle.toLatin1().constData());
    s.invoices = {sale(DateTime::of(2026, 8, 3), sales, sales / 100),
                  purchase(DateTime::of(2026, 8, 4), inputTax, InvoiceKind::special,
                           InvoiceStatus::deducted)};
    const VatResult r = calcVat(s, kFrom, kTo);
    QCOMPARE(r.sales, sales);
    QCOMPARE(r.outputTax, sales / 100);
    QCOMPARE(r.inputTax, smallScale ? 0 : inputTax);
    QTEST(r.payable, "payable");
    QTEST(r.exempt, "exempt");
    QCOMPARE(r.general, !smallScale);
    QTEST(r.note, "note");
    // A zero payable must leave total() at zero, so no surtax is charged on it.
    if (r.payable == 0) {
      QCOMPARE(r.total(), qint64(0));
    }
  }

  // Which invoices count: the day range, voided sales, and only deducted special input.
  void vatCountedInvoices() {
    AppStore s;
    setCompany(s, false, false, false, "quarter");
    // Sales on the range edges and one voided sale test the day filter. The five purchases differ
    // only in kind and status, and only the deducted special one (50) should count.
    s.invoices = {
        sale(DateTime::of(2026, 6, 30, 23, 59), 1, 1),    // day before
        sale(DateTime::of(2026, 7, 1), 10, 100),          // first day
        sale(DateTime::of(2026, 9, 30, 23, 59), 20, 200), // last day, late
        sale(DateTime::of(2026, 10, 1), 4, 4),            // day after
        sale(DateTime::of(2026, 8, 1), 8000, 8000, InvoiceStatus::voided),
        purchase(DateTime::of(2026, 8, 2), 1000, InvoiceKind::normal, InvoiceStatus::deducted),
        purchase(DateTime::of(2026, 8, 2), 2000, InvoiceKind::special, InvoiceStatus::pending),
        purchase(DateTime::of(2026, 8, 2), 3000, InvoiceKind::special, InvoiceStatus::verified),
        purchase(DateTime::of(2026, 8, 2), 50, InvoiceKind::special, InvoiceStatus::deducted),
        purchase(DateTime::of(2026, 8, 2), 60, InvoiceKind::special, InvoiceStatus::voided),
    };
    // Bounds with a time of day still take whole days.
    const VatResult r = calcVat(s, DateTime::of(2026, 7, 1, 15), DateTime::of(2026, 9, 30, 8));
    // The counted sales are the first-day 10 and the late last-day 20. The earlier, later and
    // voided sales stay out, so output tax is 100 + 200 = 300.
    QCOMPARE(r.sales, qint64(30));
    QCOMPARE(r.outputTax, qint64(300));
    QCOMPARE(r.inputTax, qint64(50));
    // 300 output minus the 50 deducted special input; the normal, pending, verified and voided
    // purchases add nothing.
    QCOMPARE(r.payable, qint64(250));

    // An empty store gives zeros rather than failing.
    const VatResult none = calcVat(AppStore(), kFrom, kTo);
    QCOMPARE(none.sales, qint64(0));
    QCOMPARE(none.payable, qint64(0));
    QCOMPARE(none.total(), qint64(0));
  }

  // City tax, education surcharge and local education surcharge are 7 %, 3 % and 2 % of the VAT
  // payable, so 1000000 gives 70000, 30000 and 20000. The rows halve them only when halfSurtax is
  // on and the company is small-scale or small-profit.
  void surtax_data() {
    QTest::addColumn<bool>("smallScale");
    QTest::addColumn<bool>("smallProfit");
    QTest::addColumn<bool>("halfSurtax");
    QTest::addColumn<qint64>("payable");
    QTest::addColumn<qint64>("city");
    QTest::addColumn<qint64>("edu");
    QTest::addColumn<qint64>("localEdu");

    // Each figure rounds half away from zero on its own: 1.75, 0.75 and 0.5.
    QTest::newRow("25 cents") << false << false << false << qint64(25) << qint64(2) << qint64(1)
                              << qint64(1);
    // 1.05, 0.45 and 0.3.
    QTest::newRow("15 cents") << false << false << false << qint64(15) << qint64(1) << qint64(0)
                              << qint64(0);
    // Halved from 50: city 3.5 / 2 = 1.75 gives 2, education 0.75 gives 1, and local education 0.5
    // gives 1.
    QTest::newRow("50 cents halved, small profit")
        << false << true << true << qint64(50) << qint64(2) << qint64(1) << qint64(1);
    QTest::newRow("halved, small scale") << true << false << true << qint64(1000000)
                                         << qint64(35000) << qint64(15000) << qint64(10000);
    // The switch alone does not halve: with neither small flag set, full rates apply.
    QTest::newRow("switch on, neither small") << false << false << true << qint64(1000000)
                                              << qint64(70000) << qint64(30000) << qint64(20000);
    // A small-profit company without the switch also pays full rates.
    QTest::newRow("small profit, switch off") << false << true << false << qint64(1000000)
                                              << qint64(70000) << qint64(30000) << qint64(20000);
  }
  void surtax() {
    QFETCH(bool, smallScale);
    QFETCH(bool, smallProfit);
    QFETCH(bool, halfSurtax);
    QFETCH(qint64, payable);
    AppStore s;
    // Monthly small-scale sales above the limit pay their output tax.
    setCompany(s, smallScale, smallProfit, halfSurtax, "month");
    // Small-scale sales of 20000000 are above the monthly limit of 10000000, so the sale is not
    // exempt and the invoice tax becomes the payable. General payers need no such margin.
    const qint64 sales = smallScale ? 20000000 : 1000;
    s.invoices = {sale(DateTime::of(2026, 9, 9), sales, payable)};
    const VatResult r = calcVat(s, DateTime::of(2026, 9, 1), DateTime::of(2026, 9, 30));
    QCOMPARE(r.payable, payable);
    QTEST(r.cityTax, "city");
    QTEST(r.eduSurcharge, "edu");
    QTEST(r.localEduSurcharge, "localEdu");
    // total() is the VAT payable plus the three surtaxes.
    QCOMPARE(r.total(), r.payable + r.cityTax + r.eduSurcharge + r.localEduSurcharge);
  }

  // The small-profit rate is 5 % up to 300000000 cents of taxable profit, limit included. One cent
  // more taxes the whole profit at 25 %, as for a company not flagged small-profit.
  void cit_data() {
    QTest::addColumn<bool>("smallProfit");
    QTest::addColumn<qint64>("profit");
    QTest::addColumn<qint64>("tax");
    QTest::addColumn<bool>("small");
    QTest::addColumn<double>("rate");

    QTest::newRow("small at the limit")
        << true << qint64(300000000) << qint64(15000000) << true << 0.05;
    QTest::newRow("a cent over: 25 % on the whole")
        << true << qint64(300000001) << qint64(75000000) << false << 0.25;
    QTest::newRow("not small profit") << false << qint64(1000) << qint64(250) << false << 0.25;
    // 10 × 5 % = 0.5, which rounds up to 1.
    QTest::newRow("half a cent rounds up") << true << qint64(10) << qint64(1) << true << 0.05;
    // A loss keeps profit negative, but taxable is clamped to 0, so tax is 0 while the company
    // still counts as small at 5 %.
    QTest::newRow("loss") << true << qint64(-500000) << qint64(0) << true << 0.05;
  }
  void cit() {
    QFETCH(bool, smallProfit);
    QFETCH(qint64, profit);
    AppStore s;
    s.company.smallProfit = smallProfit;
    // Only 1 January to the date counts: last year's and later vouchers stay out.
    s.vouchers = {revenue(DateTime::of(2025, 12, 31, 23), 999999),
                  revenue(DateTime::of(2026, 1, 1), profit),
                  revenue(DateTime::of(2026, 10, 1), 777777)};
    // The date has a time of day, yet the year-to-date range still takes the last day whole.
    const CitResult r = calcCit(s, DateTime::of(2026, 9, 30, 12));
    QCOMPARE(r.profit, profit);
    QCOMPARE(r.taxable, std::max<qint64>(profit, 0));
    QTEST(r.tax, "tax");
    QTEST(r.small, "small");
    QTEST(r.rate, "rate");
    // Without tasks nothing is prepaid, so payable must equal tax.
    QCOMPARE(r.prepaid, qint64(0));
    QCOMPARE(r.payable, r.tax);
  }

  // Profit 10000000 at 5 % gives tax 500000 in every row; only the prepaid sum moves with the
  // date.
  void citPrepaid_data() {
    QTest::addColumn<DateTime>("date");
    QTest::addColumn<qint64>("prepaid");
    QTest::addColumn<qint64>("payable");

    // Tax of the year: 10,000,000 at 5 % = 500,000.
    QTest::newRow("third quarter") << DateTime::of(2026, 9, 30) << qint64(3000) << qint64(497000);
    // The period's own task counts once it is paid.
    QTest::newRow("year end") << DateTime::of(2026, 12, 31) << qint64(11000) << qint64(489000);
    // At the end of March only the paid 2026-03 task is on or before the date: 1000 prepaid,
    // 499000 payable.
    QTest::newRow("first quarter") << DateTime::of(2026, 3, 31) << qint64(1000) << qint64(499000);
  }
  void citPrepaid() {
    QFETCH(DateTime, date);
    AppStore s;
    s.vouchers = {revenue(DateTime::of(2026, 2, 1), 10000000)};
    s.tasks = {task(TaxKind::cit, QStringLiteral("2026-03"), 1000, TaskStatus::paid),
               task(TaxKind::cit, QStringLiteral("2026-06"), 2000, TaskStatus::accepted),
               task(TaxKind::cit, QStringLiteral("2026-09"), 4000, TaskStatus::todo),
               task(TaxKind::cit, QStringLiteral("2026-10"), 100000, TaskStatus::uploaded),
               task(TaxKind::cit, QStringLiteral("2026-12"), 8000, TaskStatus::paid),
               task(TaxKind::cit, QStringLiteral("2025-12"), 16000, TaskStatus::paid),
               task(TaxKind::iit, QStringLiteral("2026-03"), 32000, TaskStatus::paid)};
    const CitResult r = calcCit(s, date);
    QCOMPARE(r.tax, qint64(500000));
    QTEST(r.prepaid, "prepaid");
    QTEST(r.payable, "payable");

    // Prepaid beyond the tax leaves nothing payable.
    s.tasks.append(task(TaxKind::cit, QStringLiteral("2026-01"), 900000, TaskStatus::paid));
    // 900000 prepaid against 500000 tax would leave a negative figure; payable is clamped at 0.
    QCOMPARE(calcCit(s, date).payable, qint64(0));
  }

  // Stamp tax is 0.03 % of the base, so 10000000 gives 3000. It is halved when halfSurtax is on
  // for this small-scale company and rounded half away from zero.
  void stamp_data() {
    QTest::addColumn<bool>("halfSurtax");
    QTest::addColumn<qint64>("base");
    QTest::addColumn<bool>("half");
    QTest::addColumn<qint64>("tax");

    QTest::newRow("halved") << true << qint64(10000000) << true << qint64(1500);
    QTest::newRow("full") << false << qint64(10000000) << false << qint64(3000);
    // 1.5003 and 0.75015.
    QTest::newRow("full, rounds up") << false << qint64(5001) << false << qint64(2);
    QTest::newRow("halved, rounds up") << true << qint64(5001) << true << qint64(1);
    // 1666 gives 0.4998, halved 0.2499, which rounds to 0.
    QTest::newRow("halved, rounds down") << true << qint64(1666) << true << qint64(0);
  }
  void stamp() {
    QFETCH(bool, halfSurtax);
    QFETCH(qint64, base);
    AppStore s;
    setCompany(s, true, false, halfSurtax, "quarter");
    // A voided sale stays in the base; purchases and other months do not count.
    s.invoices = {
        sale(DateTime::of(2026, 7, 1), base - 1000, 10),
        sale(DateTime::of(2026, 9, 30, 18), 1000, 10, InvoiceStatus::voided),
        purchase(DateTime::of(2026, 8, 1), 500, InvoiceKind::special, InvoiceStatus::deducted),
        sale(DateTime::of(2026, 10, 1), 7777, 10)};
    // The base is the (base − 1000) sale plus the 1000 voided sale, so r.base equals the row's
    // base exactly. The purchase and the October sale are excluded.
    const StampResult r = calcStamp(s, kFrom, kTo);
    QCOMPARE(r.base, base);
    QTEST(r.half, "half");
    QTEST(r.tax, "tax");
  }

  // The yearly brackets on taxable cents are 3 % to 3600000, 10 % to 14400000, 20 % to 30000000,
  // 25 % to 42000000, 30 % to 66000000, 35 % to 96000000 and 45 % above. Each top row is the
  // previous top plus its slice, for example 108000 + 10800000 × 10 % = 1188000. A start row is
  // one cent over, which adds under half a cent and so keeps the previous top.
  void cumulative_data() {
    QTest::addColumn<qint64>("taxable");
    QTest::addColumn<qint64>("tax");

    QTest::newRow("negative") << qint64(-100) << qint64(0);
    QTest::newRow("zero") << qint64(0) << qint64(0);
    // 150 × 3 % = 4.5, rounded half away from zero to 5.
    QTest::newRow("4.5 cents rounds up") << qint64(150) << qint64(5);
    QTest::newRow("3% top") << qint64(3600000) << qint64(108000);
    QTest::newRow("10% start") << qint64(3600001) << qint64(108000);
    QTest::newRow("10% top") << qint64(14400000) << qint64(1188000);
    QTest::newRow("20% start") << qint64(14400001) << qint64(1188000);
    QTest::newRow("20% top") << qint64(30000000) << qint64(4308000);
    QTest::newRow("25% start") << qint64(30000001) << qint64(4308000);
    QTest::newRow("25% top") << qint64(42000000) << qint64(7308000);
    QTest::newRow("30% start") << qint64(42000001) << qint64(7308000);
    QTest::newRow("30% top") << qint64(66000000) << qint64(14508000);
    QTest::newRow("35% start") << qint64(66000001) << qint64(14508000);
    QTest::newRow("35% top") << qint64(96000000) << qint64(25008000);
    QTest::newRow("45% start") << qint64(96000001) << qint64(25008000);
    // The top bracket has no bound: amounts past its stored 2^40 stay at 45 %.
    QTest::newRow("2^40") << (qint64(1) << 40) << qint64(494762040499);
    QTest::newRow("2^40 + 1") << (qint64(1) << 40) + 1 << qint64(494762040500);
    // The largest qint64 must still give a positive figure near 45 % of the input instead of
    // overflowing.
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << qint64(4150517416566457344);
  }
  void cumulative() {
    QFETCH(qint64, taxable);
    QTEST(cumulativeIit(taxable), "tax");
  }

  // Each month's IIT is the cumulative tax to this month minus the cumulative tax to the previous
  // month. The monthly taxable is salary minus 500000 minus the employee's three deduction fields.
  // The first employee has 1000000 − 500000 − 100000 − 200000 = 200000 a month, so 6000 every
  // month. The second has 400000, so 12000 a month until month 9 reaches 3600000; month 10's
  // cumulative 4000000 then costs 148000, which is 40000 more.
  void iit_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<qint64>("first");  // 7,000 yuan taxable a month, 3 % all year
    QTest::addColumn<qint64>("second"); // 4,000 a month, crosses into 10 % in month 10
    for (int m = 1; m <= 12; ++m) {
      const qint64 second = m < 10 ? 12000 : 40000;
      QTest::addRow("month %d", m) << m << qint64(6000) << second;
    }
  }
  void iit() {
    QFETCH(int, month);
    AppStore s;
    // The third employee's 600000 − 500000 − 110000 is negative, so that row stays 0.
    s.employees = {
        std::make_shared<Employee>(Employee{QStringLiteral("甲"), 1000000, 100000, 200000, 0}),
        std::make_shared<Employee>(Employee{QStringLiteral("乙"), 900000, 0, 0, 0}),
        std::make_shared<Employee>(Employee{QStringLiteral("丙"), 600000, 60000, 20000, 30000})};
    const QList<IitRow> rows = calcIit(s, month);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].employee.name, QStringLiteral("甲"));
    // Rows keep the store's employee order, one per employee.
    QCOMPARE(rows[1].employee, *s.employees[1]);
    QTEST(rows[0].amount, "first");
    QTEST(rows[1].amount, "second");
    QCOMPARE(rows[2].amount, qint64(0)); // taxable below nothing every month
  }
  // Each month is a difference of cumulative taxes, so the twelve months must add up to
  // cumulativeIit of 12 × (salary − 500000), with no cent lost to rounding. The second employee's
  // 19500000 a month passes 96000000 in month 5.
  void iitYearAddsUp() {
    AppStore s;
    s.employees = {std::make_shared<Employee>(Employee{QStringLiteral("乙"), 900000, 0, 0, 0}),
                   // Large enough for the top bracket within the year.
                   std::make_shared<Employee>(Employee{QStringLiteral("丁"), 20000000, 0, 0, 0})};
    for (int e = 0; e < 2; ++e) {
      qint64 sum = 0;
      for (int m = 1; m <= 12; ++m) {
        sum += calcIit(s, m)[e].amount;
      }
      const Employee& emp = *s.employees[e];
      QCOMPARE(sum, cumulativeIit(12 * (emp.salary - 500000)));
    }
    // An empty store gives no rows.
    QVERIFY(calcIit(AppStore(), 3).isEmpty());
  }

  // The due date falls in the month after the date's month. For 2026 the rows take fixed table
  // dates. Outside the table it is the 15th, moved to the following Monday when that day is a
  // Saturday or Sunday; in the 2025-01 row the 15th is a Saturday, so the due date is the 17th.
  void filingDue_data() {
    QTest::addColumn<DateTime>("date");
    QTest::addColumn<DateTime>("due");

    // Due months in 2026 take the published table as it is.
    QTest::newRow("2025-12 into the table")
        << DateTime::of(2025, 12, 31, 23, 59) << DateTime::of(2026, 1, 20);
    QTest::newRow("2026-01") << DateTime::of(2026, 1, 1) << DateTime::of(2026, 2, 24);
    QTest::newRow("2026-02") << DateTime::of(2026, 2, 28) << DateTime::of(2026, 3, 16);
    QTest::newRow("2026-03 first") << DateTime::of(2026, 3, 1) << DateTime::of(2026, 4, 20);
    QTest::newRow("2026-03 last") << DateTime::of(2026, 3, 31, 18) << DateTime::of(2026, 4, 20);
    QTest::newRow("2026-04") << DateTime::of(2026, 4, 9) << DateTime::of(2026, 5, 22);
    QTest::newRow("2026-05") << DateTime::of(2026, 5, 9) << DateTime::of(2026, 6, 15);
    QTest::newRow("2026-07") << DateTime::of(2026, 7, 9) << DateTime::of(2026, 8, 17);
    QTest::newRow("2026-09") << DateTime::of(2026, 9, 9) << DateTime::of(2026, 10, 26);
    QTest::newRow("2026-10") << DateTime::of(2026, 10, 9) << DateTime::of(2026, 11, 16);
    QTest::newRow("2026-11") << DateTime::of(2026, 11, 9) << DateTime::of(2026, 12, 15);
    // Outside the table: the 15th, past a weekend.
    QTest::newRow("2025-04 Thursday") << DateTime::of(2025, 4, 30) << DateTime::of(2025, 5, 15);
    QTest::newRow("2025-01 Saturday") << DateTime::of(2025, 1, 20) << DateTime::of(2025, 2, 17);
    QTest::newRow("2025-10 Saturday") << DateTime::of(2025, 10, 10) << DateTime::of(2025, 11, 17);
    QTest::newRow("2026-12 Friday") << DateTime::of(2026, 12, 5) << DateTime::of(2027, 1, 15);
    QTest::newRow("2027-04 Saturday") << DateTime::of(2027, 4, 1) << DateTime::of(2027, 5, 17);
    QTest::newRow("2027-07 Sunday") << DateTime::of(2027, 7, 1) << DateTime::of(2027, 8, 16);
    QTest::newRow("2027-12 Saturday") << DateTime::of(2027, 12, 31) << DateTime::of(2028, 1, 17);
  }
  void filingDue() {
    QFETCH(DateTime, date);
    // qj:: names the free function, which the slot of the same name would otherwise hide.
    QTEST(qj::filingDue(date), "due");
  }

  void periodKeys() {
    // periodStart reads a leading year-month key and ignores a suffix after the month. It returns
    // an invalid DateTime for a non-numeric or out-of-range month and for empty text.
    QCOMPARE(periodStart(QStringLiteral("2026-03")), DateTime::of(2026, 3, 1));
    QCOMPARE(periodStart(QStringLiteral("2026-12")), DateTime::of(2026, 12, 1));
    QCOMPARE(periodStart(QStringLiteral("2026-03-经营所得")), DateTime::of(2026, 3, 1));
    QVERIFY(!periodStart(QStringLiteral("2026-汇算")).isValid());
    QVERIFY(!periodStart(QStringLiteral("2026-13")).isValid());
    QVERIFY(!periodStart(QString()).isValid());

    // periodLabel rewrites only a bare year-month key. Any other key, even the suffixed one
    // periodStart accepts, comes back unchanged.
    QCOMPARE(periodLabel(QStringLiteral("2026-03")), QStringLiteral("2026年3月"));
    QCOMPARE(periodLabel(QStringLiteral("2026-12")), QStringLiteral("2026年12月"));
    for (const char* key : {"2026-03-经营所得", "2026-汇算", "2026-工商年报", "2026", ""}) {
      QCOMPARE(periodLabel(QString::fromUtf8(key)), QString::fromUtf8(key));
    }
  }

  // vatStartOf gives the first day of the date's quarter for the quarter cycle and of its month
  // otherwise, with the time of day dropped.
  void vatStart_data() {
    QTest::addColumn<QString>("cycle");
    QTest::addColumn<DateTime>("date");
    QTest::addColumn<DateTime>("start");
    QTest::newRow("quarter, Q1") << "quarter" << DateTime::of(2026, 2, 17, 9)
                                 << DateTime::of(2026, 1, 1);
    QTest::newRow("quarter, Q2 end")
        << "quarter" << DateTime::of(2026, 6, 30) << DateTime::of(2026, 4, 1);
    QTest::newRow("quarter, Q4") << "quarter" << DateTime::of(2026, 11, 2)
                                 << DateTime::of(2026, 10, 1);
    QTest::newRow("month") << "month" << DateTime::of(2026, 11, 2, 9) << DateTime::of(2026, 11, 1);
  }
  void vatStart() {
    QFETCH(QString, cycle);
    QFETCH(DateTime, date);
    AppStore s;
    s.company.filingCycle = cycle;
    QTEST(vatStartOf(s, date), "start");
  }
};

// Runs the slots under a core application only, so no display is needed.
QTEST_GUILESS_MAIN(TstTax)
#include "tst_tax.moc"
