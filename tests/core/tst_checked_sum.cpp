// Sums of cents at the 64-bit limits, and every engine over a book of absurd amounts: the
// figures saturate, and the sanitizers see no overflow.
#include "core/base/checked_sum.h"
#include "core/base/clock.h"
#include "core/books/chart_codes.h"
#include "core/figures/accounting.h"
#include "core/store/store.h"
#include "core/tax/personal_tax.h"
#include "core/tax/tax.h"
#include "core/tax/tax_planner.h"
#include "core/xlsx/export_content.h"
#include "tests/support/books.h"

#include <QTest>

using namespace qj;

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
// kMax is odd, so kHalf plus kHalf + 1 lands on kMax exactly, which the halves row relies on.
constexpr qint64 kHalf = kMax / 2;

// Returns a pointer into rows, valid only while that list lives, or nullptr when no row has the
// code.
const BalanceRow* rowOf(const QList<BalanceRow>& rows, const QString& code) {
  for (const BalanceRow& r : rows) {
    if (r.account.code == code) {
      return &r;
    }
  }
  return nullptr;
}

// A company and a personal book whose every amount is near or at the limits, in both signs.
void fillAbsurd(AppStore& store) {
  BookBuilder book;
  // Openings at kMax and kMin are set before any voucher.
  book.opening(chart::kBankBasic, kMax).opening(chart::kCash, kMin).opening(chart::kCapital, kMin);
  // Four identical vouchers, so each account's sums run past the limits again and again rather
  // than once.
  for (int day = 1; day <= 4; ++day) {
    book.voucher(VoucherBuilder(DateTime::of(2026, 3, day))
                     .line(chart::kBankBasic, kHalf, 0)
                     .line(chart::kBankBasic, kMax, kMin)
                     .line(chart::kMainRevenue, kMin, kMax)
                     .line(chart::kOutputVat, 0, kHalf)
                     .line(chart::kIncomeTax, kMax, 0)
                     .line(chart::kAdminOffice, kHalf, 0)
                     .line(chart::kFixedAssets, kMin, kMin)
                     .posted());
  }
  for (const InvoiceDir dir : {InvoiceDir::output, InvoiceDir::input}) {
    for (int i = 0; i < 3; ++i) {
      book.invoice(InvoiceBuilder(dir, "2026-03-10")
                       .status(InvoiceStatus::deducted)
                       .amount(kHalf)
                       .tax(kMax)); // the total saturates at kMax
    }
  }
  // Two employees whose second and third figures sit at opposite limits.
  book.employee(Employee{QStringLiteral("甲"), kMax, kMin, 0, 0})
      .employee(Employee{QStringLiteral("乙"), kMin, kMax, 0, 0});
  // Three paid tasks, two at kMax and the last at kMin.
  for (int i = 0; i < 3; ++i) {
    book.task(TaskBuilder(TaxKind::cit, QStringLiteral("2026-0%1").arg(i + 1))
                  .status(TaskStatus::paid)
                  .amount(i == 2 ? kMin : kMax));
  }
  // Every income kind gets kMax of income and kMin of expense in each of three months.
  for (const IncomeKind kind : enumValues<IncomeKind>()) {
    for (int month = 1; month <= 3; ++month) {
      const DateTime day = DateTime::of(2026, month, 9);
      book.entry(EntryBuilder(day).income(kind, kMax))
          .entry(EntryBuilder(day).expense(kMin).kind(kind));
    }
  }
  book.addTo(store);
  store.company.smallScale = false;
  store.person.social = kMax;
  store.person.special = kHalf;
}

} // namespace

class TstCheckedSum : public QObject {
  Q_OBJECT

private slots:
  // Tests fix the clock; resetting after each one keeps the next test from inheriting a fixed day.
  void cleanup() { Clock::reset(); }

  // Each row gives a and b with the sum, difference and product expected after clamping to the
  // 64-bit range; in "past the bottom", for instance, kMin - (-1) is exact at kMin + 1, while kMin
  // * -1 would be 2^63 and clamps to kMax.
  void arithmetic_data() {
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<qint64>("sum");
    QTest::addColumn<qint64>("difference");
    QTest::addColumn<qint64>("product");
    QTest::newRow("small") << qint64(7) << qint64(-3) << qint64(4) << qint64(10) << qint64(-21);
    QTest::newRow("at the top") << kMax << qint64(0) << kMax << kMax << qint64(0);
    QTest::newRow("past the top") << kMax << qint64(1) << kMax << kMax - 1 << kMax;
    QTest::newRow("past the bottom") << kMin << qint64(-1) << kMin << kMin + 1 << kMax;
    QTest::newRow("halves") << kHalf << kHalf + 1 << kMax << qint64(-1) << kMax;
    // kMin + kMax is exactly -1, but kMin - kMax falls below the bottom and clamps to kMin.
    QTest::newRow("opposite limits") << kMin << kMax << qint64(-1) << kMin << kMin;
    // 0 - kMin would be 2^63, one past the top, so it clamps to kMax.
    QTest::newRow("minus the bottom") << qint64(0) << kMin << kMin << kMax << qint64(0);
  }
  void arithmetic() {
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(qint64, sum);
    QFETCH(qint64, difference);
    QFETCH(qint64, product);
    QCOMPARE(addCents(a, b), sum);
    QCOMPARE(subCents(a, b), difference);
    QCOMPARE(mulCents(a, b), product);
  }

  void runningSum() {
    // -kMin has no 64-bit value and clamps to kMax, while -kMax is exact at kMin + 1.
    QCOMPARE(negCents(kMin), kMax);
    QCOMPARE(negCents(kMax), kMin + 1);

    CentsSum sum;
    sum += kMax;
    // Subtracting -1 pushes past the top, so the value clamps and the sum is marked saturated; the
    // mark stays even once the value comes back inside.
    sum -= -1;
    QCOMPARE(sum.value(), kMax);
    QVERIFY(sum.saturated());
    sum -= kMax;
    QCOMPARE(sum.value(), qint64(0)); // back inside, still marked
    QVERIFY(sum.saturated());

    // Here every step fits: kMax - kMax is 0 and 0 + kMin is kMin, so nothing is marked.
    CentsSum exact(kMax);
    exact -= kMax;
    exact += kMin;
    QCOMPARE(exact.value(), kMin);
    QVERIFY(!exact.saturated());
  }

  void absurdBookGivesFigures() {
    Clock::setFixed(DateTime::of(2026, 3, 20, 9));
    AppStore store;
    fillAbsurd(store);
    const DateTime from = DateTime::of(2026, 1, 1);
    const DateTime to = DateTime::of(2026, 12, 31);

    const QList<BalanceRow> tb = trialBalance(store, from, to);
    const BalanceRow* bank = rowOf(tb, chart::kBankBasic);
    QVERIFY(bank);
    // Four vouchers each debit kHalf and kMax to this account, far past the top, so the period
    // debit stops at kMax; the four kMin credits stop at kMin.
    QCOMPARE(bank->periodDr, kMax);
    QCOMPARE(bank->periodCr, kMin); // the credits were negative
    QCOMPARE(bank->openDr, kMax);
    const BalanceRow* bankTop = rowOf(tb, chart::kBank);
    QVERIFY(bankTop);
    QCOMPARE(bankTop->periodDr, kMax);
    const BalanceRow* capital = rowOf(tb, chart::kCapital);
    QVERIFY(capital);
    QCOMPARE(capital->openCr, kMax); // -INT64_MIN stops at the top

    QCOMPARE(periodMove(store, {chart::kBank}, from, to), kMax);
    QCOMPARE(balanceAsOf(store, {chart::kCash, chart::kBank}, to), kMax);
    QCOMPARE(revenueOf(store, from, to), kMax);
    QCOMPARE(costOf(store, from, to), qint64(0));
    QCOMPARE(expenseOf(store, from, to), kMax);
    // The profit is not compared; the call only has to run, and the sanitizers would report any
    // overflow inside it.
    netProfit(store, from, to);
    QCOMPARE(revenueSeries(store).last().second, kMax);

    const Statement pl = incomeStatement(store, from, to);
    // Row counts of the statements stay fixed whatever the amounts.
    QCOMPARE(pl.rows.size(), 13);
    QCOMPARE(pl.rows.first().amount, kMax);
    const Statement bs = balanceSheet(store, to);
    QCOMPARE(bs.rows.size(), 27);
    const Statement cf = cashFlow(store, from, to);
    QCOMPARE(cf.rows.size(), 6);

    const VatResult vat = calcVat(store, from, to);
    QCOMPARE(vat.sales, kMax);
    QCOMPARE(vat.outputTax, kMax);
    QCOMPARE(vat.inputTax, kMax);
    // Output and input tax both saturate at kMax, and the payable comes out at 0.
    QCOMPARE(vat.payable, qint64(0));
    QCOMPARE(calcStamp(store, from, to).base, kMax);
    const CitResult cit = calcCit(store, to);
    QVERIFY(cit.tax >= 0 && cit.payable >= 0);
    // Every month of the year is run, not only the months with entries.
    for (int month = 1; month <= 12; ++month) {
      for (const IitRow& row : calcIit(store, month)) {
        QVERIFY(row.amount >= 0);
      }
    }
    QVERIFY(!TaxPlanner::plan(store, 2026, Clock::now()).isEmpty());
    const FilingData filing = TaxPlanner::filingData(store, DateTime::of(2026, 3, 31));
    // The workbooks and the manifest are built only to run through the saturated figures; their
    // contents are not checked.
    vatWorkbook(store.company, filing);
    citWorkbook(store, filing);
    statementsWorkbook(store.company, filing);
    packageManifest(store.company, filing, Clock::now());
    trialBalanceWorkbook(store, from, to);

    const PersonalTotals totals = personalTotals(store, 2026);
    QCOMPARE(totals.income, kMax);
    // The expense total stops at kMin instead of wrapping to a positive value.
    QCOMPARE(totals.expense, kMin);
    QCOMPARE(totals.byKind.value(IncomeKind::salary), kMax);
    const AnnualSettle settle = annualSettle(store, 2026);
    QCOMPARE(settle.salary, kMax);
    QCOMPARE(settle.deductions, kMax);
    QCOMPARE(settle.taxable, qint64(0));
    QVERIFY(settle.withheld >= 0 && settle.bizTax >= 0);
  }
};

QTEST_GUILESS_MAIN(TstCheckedSum)
#include "tst_checked_sum.moc"
