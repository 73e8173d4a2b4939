// What the tax centre and its two dialogs show and build, computed without a display.
#include "core/base/tokens.h"
#include "core/pages/employee_form.h"
#include "core/pages/tax_center_page.h"
#include "core/pages/tax_wizard.h"
#include "core/store/store.h"
#include "core/tax/tax.h"
#include "tests/support/books.h"

#include <QTest>

// Lets TaxWizardAnswers be a QTest column type for wizardPreview_data.
Q_DECLARE_METATYPE(qj::TaxWizardAnswers)

using namespace qj;

namespace {

using Lines = QList<VoucherLine>;

// Most tests view March; the view is keyed by the first day of its month.
const TaxCenterView kMarch{DateTime::of(2026, 3, 1)};

// The full demo book serves tests that compare the page with the calc functions rather than with
// fixed figures.
std::unique_ptr<AppStore> demoBook() { return BookBuilder().demoRecords().store(); }

// A company of the given kind with one sale of `sales` at 13 % (or 1 % for small-scale) in March
// and one deducted special purchase invoice carrying `input` tax.
std::unique_ptr<AppStore> salesBook(bool smallScale, qint64 sales, qint64 input = 0,
                                    const QString& cycle = QStringLiteral("quarter")) {
  BookBuilder b;
  // The invoice tax comes from the rate: a general sale of 1000000 at 13 % carries 130000, and a
  // small-scale one carries 1 %.
  b.invoice(InvoiceBuilder::sale("2026-03-10").amount(sales).rate(smallScale ? 0.01 : 0.13));
  if (input > 0) {
    // The purchase amount is worked back from its tax at 13 %: input 30000 gives 30000 × 100 / 13
    // = 230769 by integer division, while the tax itself is set exactly.
    b.invoice(InvoiceBuilder::purchase("2026-03-12")
                  .amount(input * 100 / 13)
                  .tax(input)
                  .status(InvoiceStatus::deducted));
  }
  auto s = b.store();
  s->company.smallScale = smallScale;
  s->company.filingCycle = cycle;
  return s;
}

// The page is computed first because accrualVoucher takes its figures from it.
Lines linesOf(const AppStore& s) {
  const TaxCenterPageData page = taxCenterPage(s, kMarch);
  return accrualVoucher(s, kMarch, page)->lines;
}

} // namespace

class TstTaxCenterPage : public QObject {
  Q_OBJECT

private slots:
  // Each card takes its figures from the tax rules over the right range, and the strip adds them.
  void cardsFollowTheRules_data() {
    QTest::addColumn<bool>("smallScale");
    QTest::addColumn<QString>("cycle");
    QTest::newRow("small-scale, quarterly") << true << "quarter";
    QTest::newRow("general, monthly") << false << "month";
  }
  void cardsFollowTheRules() {
    QFETCH(bool, smallScale);
    QFETCH(QString, cycle);
    auto s = demoBook();
    s->company.smallScale = smallScale;
    s->company.filingCycle = cycle;
    const TaxCenterView view{DateTime::of(2026, 11, 1)};
    const TaxCenterPageData d = taxCenterPage(*s, view);

    // For the November view, VAT runs from the quarter start under the quarterly cycle and from
    // the view month otherwise. CIT runs from the start of the year to the month end, stamp tax
    // covers only the month, and IIT uses month 11.
    const DateTime from = cycle == "quarter" ? DateTime::of(2026, 10, 1) : view.month;
    const VatResult vat = calcVat(*s, from, DateTime::of(2026, 11, 30));
    QCOMPARE(d.vat, vat);
    QCOMPARE(d.cit, calcCit(*s, DateTime::of(2026, 11, 30)));
    QCOMPARE(d.stamp, calcStamp(*s, view.month, DateTime::of(2026, 11, 30)));
    QCOMPARE(d.iit, calcIit(*s, 11));
    QCOMPARE(d.iitRows.size(), s->employees.size());
    QVERIFY(d.iitTotal > 0);
    QCOMPARE(d.iitRows[0].employee, s->employees[0]);
    // The grand total adds VAT with surtaxes, CIT payable, the IIT total and stamp tax, and its
    // text comes from money with the second argument true.
    QCOMPARE(d.grandTotal, vat.total() + d.cit.payable + d.iitTotal + d.stamp.tax);
    QCOMPARE(d.grandTotalText, money(d.grandTotal, true));
    QCOMPARE(d.totalParts[1], (TaxFigureRow{"附加", money(vat.surtaxes())}));

    // Taxpayer index 0 marks small-scale, and only general payers get an input-tax row.
    QCOMPARE(d.taxpayerIndex, smallScale ? 0 : 1);
    QCOMPARE(d.vatHint, smallScale ? QString("小规模") : QString("一般纳税人"));
    QCOMPARE(d.vatRows.first().label, cycle == "quarter" ? QString("季度应征销售额（不含税）")
                                                         : QString("应征销售额（不含税）"));
    const bool hasInput =
        std::any_of(d.vatRows.cbegin(), d.vatRows.cend(),
                    [](const TaxFigureRow& r) { return r.label == "可抵扣进项税额"; });
    QCOMPARE(hasInput, !smallScale);
    QCOMPARE(d.vatRows.last(), (TaxFigureRow{"附加税费（减半）", money(vat.surtaxes(), true)}));
  }

  void burdenAndHints() {
    // With no records every figure is zero; the burden still reads 0.00 % with zero sales, and
    // there are no IIT rows.
    auto none = BookBuilder().store();
    none->company.smallProfit = false;
    TaxCenterPageData d = taxCenterPage(*none, kMarch);
    QCOMPARE(d.vatBurden, QString("税负 0.00%"));
    QCOMPARE(d.chipText, QString("小微 · 关"));
    QCOMPARE(d.prepaidFill, 0.0);
    QVERIFY(d.iitRows.isEmpty());
    QCOMPARE(d.iitTotal, 0);

    // For the general payer, 130000 output − 30000 input = 100000 payable, which is 10.00 % of
    // 1000000 in sales; general payers get no quota bar.
    auto general = salesBook(false, 1000000, 30000);
    d = taxCenterPage(*general, kMarch);
    QCOMPARE(d.vat.payable, 100000);
    QCOMPARE(d.vatBurden, QString("税负 10.00%"));
    QVERIFY(!d.quota);
  }

  // The free-allowance bar warns only above 80 % of the limit.
  void quota_data() {
    // Use is sales over the cycle's limit, 30000000 a quarter or 10000000 a month. 24000000 is
    // exactly 80 % and does not warn, while one cent more warns though the text still shows 80 %.
    // The remaining figure is the limit minus sales.
    QTest::addColumn<QString>("cycle");
    QTest::addColumn<qint64>("sales");
    QTest::addColumn<bool>("warn");
    QTest::addColumn<QString>("text");
    QTest::newRow("quarter, exactly 80 %")
        << "quarter" << qint64(24000000) << false
        << "免征额度已用 80%，距上限 ¥60,000.00，超出后按 1% 全额计税";
    QTest::newRow("quarter, just above 80 %")
        << "quarter" << qint64(24000001) << true
        << "免征额度已用 80%，距上限 ¥59,999.99，超出后按 1% 全额计税";
    QTest::newRow("month, at the limit") << "month" << qint64(10000000) << true
                                         << "免征额度已用 100%，距上限 ¥0.00，超出后按 1% 全额计税";
    QTest::newRow("no sales") << "quarter" << qint64(0) << false
                              << "免征额度已用 0%，距上限 ¥300,000.00，超出后按 1% 全额计税";
  }
  void quota() {
    QFETCH(QString, cycle);
    QFETCH(qint64, sales);
    QFETCH(bool, warn);
    QFETCH(QString, text);
    // The zero-sales row uses an empty book because salesBook always adds a sale; the quota must
    // exist there too, and the book must stay exempt.
    auto s = sales > 0 ? salesBook(true, sales, 0, cycle) : BookBuilder().store();
    s->company.filingCycle = cycle;
    const TaxCenterPageData d = taxCenterPage(*s, kMarch);
    QVERIFY(d.vat.exempt);
    QVERIFY(d.quota);
    QCOMPARE(d.quota->warn, warn);
    QCOMPARE(d.quota->text, text);
    // The bar's fill stays within 0 to 1.
    QVERIFY(d.quota->fill >= 0 && d.quota->fill <= 1);
  }

  // The accrual's groups, each only when its figure is above 0.
  void accrualLines_data() {
    QTest::addColumn<bool>("smallScale");
    QTest::addColumn<qint64>("sales");
    QTest::addColumn<qint64>("input");
    QTest::addColumn<QStringList>("codes");
    const QStringList surtax{"5403", "222105", "222106", "222107"};
    const QStringList stamp{"5602", "222108"};
    QTest::newRow("general, no input tax: two VAT lines")
        << false << qint64(1000000) << qint64(0)
        << QStringList{"22210101", "222102"} + surtax + stamp;
    QTest::newRow("general with input tax")
        << false << qint64(1000000) << qint64(30000)
        << QStringList{"22210101", "22210102", "222102"} + surtax + stamp;
    // Small-scale sales of 1000000 stay within the quarterly limit and are exempt, so the VAT and
    // surtax groups vanish and only stamp remains.
    QTest::newRow("small-scale within the limit: no VAT group")
        << true << qint64(1000000) << qint64(0) << stamp;
    // 40000000 exceeds the 30000000 quarterly limit, so the VAT group returns, without an input
    // line.
    QTest::newRow("small-scale above the limit")
        << true << qint64(40000000) << qint64(0)
        << QStringList{"22210101", "222102"} + surtax + stamp;
  }
  void accrualLines() {
    QFETCH(bool, smallScale);
    QFETCH(qint64, sales);
    QFETCH(qint64, input);
    QFETCH(QStringList, codes);
    auto s = salesBook(smallScale, sales, input);
    const TaxCenterPageData page = taxCenterPage(*s, kMarch);
    const auto v = accrualVoucher(*s, kMarch, page);
    QStringList got;
    for (const auto& l : v->lines)
      got << l.accountCode;
    QCOMPARE(got, codes);
    // The draft is dated the month's last day and must balance.
    QVERIFY(v->balanced());
    QCOMPARE(v->date, DateTime::of(2026, 3, 31));
    QCOMPARE(v->status, VoucherStatus::draft);
    // The first line's debit is the output tax, the 222102 credit is the VAT payable, and the 5403
    // debit is all surtaxes together.
    if (codes.contains("222102")) {
      QCOMPARE(v->lines[0].debit, page.vat.outputTax);
      QCOMPARE(v->lines[codes.indexOf("222102")].credit, page.vat.payable);
      QCOMPARE(v->lines[codes.indexOf("5403")].debit, page.vat.surtaxes());
    }
  }

  // Tiny VAT with halving: a surtax credit line of 0 still stands; nothing at all: not balanced.
  void accrualEdges() {
    // A sale of 200 with tax 20 for a general payer gives VAT payable 20. Local education is 2 % =
    // 0.4, halved 0.2, which rounds to 0, yet the 222107 line is kept.
    auto s = BookBuilder().invoice(InvoiceBuilder::sale("2026-03-10").amount(200).tax(20)).store();
    s->company.smallScale = false; // 20 cents of VAT: halved, local education rounds to 0
    Lines lines = linesOf(*s);
    const auto local = std::find_if(lines.cbegin(), lines.cend(),
                                    [](const VoucherLine& l) { return l.accountCode == "222107"; });
    QVERIFY(local != lines.cend());
    QCOMPARE(local->credit, 0);

    auto blank = BookBuilder().store();
    const TaxCenterPageData page = taxCenterPage(*blank, kMarch);
    // An empty book has no figure above 0, and its voucher reports itself unbalanced.
    QVERIFY(!accrualVoucher(*blank, kMarch, page)->balanced());

    // An employee with no sales leaves only the two IIT lines: 221101 first, and a second line
    // crediting the page's IIT total.
    auto staff = BookBuilder().employee(Employee{"甲", 3000000, 0, 0, 0}).store();
    lines = linesOf(*staff);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].accountCode, QString("221101"));
    QCOMPARE(lines[1].credit, taxCenterPage(*staff, kMarch).iitTotal);
  }

  // Amount text is parsed to cents. Thousands separators and surrounding spaces are accepted, half
  // a cent rounds away from zero (0.125 gives 13), and empty text is 0. Letters, a minus sign, too
  // many digits or an exponent fail.
  void employeeAmounts_data() {
    QTest::addColumn<QString>("salary");
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<bool>("ok");
    QTest::newRow("thousands separator") << "1,000" << qint64(100000) << true;
    QTest::newRow("half a cent rounds away") << "0.125" << qint64(13) << true;
    QTest::newRow("spaces around") << " 8000.5 " << qint64(800050) << true;
    QTest::newRow("empty is 0") << "" << qint64(0) << true;
    QTest::newRow("letters") << "abc" << qint64(0) << false;
    QTest::newRow("negative") << "-100" << qint64(0) << false;
    QTest::newRow("does not fit") << "99999999999999999999" << qint64(0) << false;
    QTest::newRow("exponent") << "1e3" << qint64(0) << false;
  }
  void employeeAmounts() {
    QFETCH(QString, salary);
    QFETCH(qint64, cents);
    QFETCH(bool, ok);
    // The inputs are texts for name, salary, insurance and special deduction; the name is trimmed,
    // and insurance 100 becomes 10000 cents.
    const EmployeeCheck c = checkEmployee({"  张三 ", salary, "100", ""});
    QCOMPARE(bool(c.edit), ok);
    if (ok) {
      QCOMPARE(*c.edit, (EmployeeEdit{"张三", cents, 10000, 0}));
      QVERIFY(c.error.isEmpty());
    } else {
      // On failure edit is empty and the error names the salary field.
      QCOMPARE(c.error, QString("月应发工资请填写有效金额"));
    }
  }

  void employeeFieldsAndEdit() {
    // A blank name becomes a default name, and a bad insurance text gives its own error.
    QCOMPARE(checkEmployee({"   ", "", "", ""}).edit->name, QString("未命名"));
    QCOMPARE(checkEmployee({"a", "1", "x", ""}).error, QString("三险一金（个人）请填写有效金额"));
    Employee e{"李四", 812345, 5, 0, 777};
    // employeeFields shows cents with two decimals, so 812345 reads 8123.45 and 5 reads 0.05; a
    // null employee gives empty fields.
    const EmployeeFields f = employeeFields(&e);
    QCOMPARE(f.salary, QString("8123.45"));
    QCOMPARE(f.insurance, QString("0.05"));
    QCOMPARE(f.special, QString("0.00"));
    QVERIFY(employeeFields(nullptr).salary.isEmpty());
    // Fields read back give the same cents; other deductions survive an edit.
    applyEmployeeEdit(e, *checkEmployee(f).edit);
    QCOMPARE(e, (Employee{"李四", 812345, 5, 0, 777}));
  }

  void wizardPreview_data() {
    QTest::addColumn<TaxWizardAnswers>("answers");
    QTest::addColumn<QString>("text");
    // Default answers are all true. With all four false the preview switches VAT to monthly and
    // drops IIT and stamp tax.
    QTest::newRow("all yes") << TaxWizardAnswers{}
                             << "将生成：增值税（按季）、附加税费、企业所得税预缴、个人所得税、"
                                "印花税、财务报表报送";
    QTest::newRow("monthly, no staff, no contracts")
        << TaxWizardAnswers{false, false, false, false}
        << "将生成：增值税（按月）、附加税费、企业所得税预缴、财务报表报送";
  }
  void wizardPreview() {
    QFETCH(TaxWizardAnswers, answers);
    QFETCH(QString, text);
    QCOMPARE(qj::wizardPreview(answers), text);
  }

  // The wizard starts from the company as it is, and changes only type and cycle.
  void wizardAnswers() {
    auto s = BookBuilder().store();
    Company& co = s->company;
    co.smallScale = false;
    co.filingCycle = "month";
    co.smallProfit = false;
    co.halfSurtax = false;
    const Company before = co;
    // Initial answers read the company: a general, monthly company gives false for the first two
    // fields and true for the other two.
    TaxWizardAnswers a = initialWizardAnswers(co);
    QCOMPARE(a, (TaxWizardAnswers{false, false, true, true}));
    // Applying unchanged answers must leave the company equal to its copy.
    applyWizardAnswers(co, a);
    QCOMPARE(co, before);
    a.smallScale = true;
    a.quarterly = true;
    // Only smallScale and the cycle change, with "quarter" written for quarterly answers; the
    // small-profit and half-surtax switches stay off.
    applyWizardAnswers(co, a);
    QVERIFY(co.smallScale);
    QCOMPARE(co.filingCycle, QString("quarter"));
    QVERIFY(!co.smallProfit && !co.halfSurtax);
  }
};

// No display is needed, since the page data is computed directly.
QTEST_GUILESS_MAIN(TstTaxCenterPage)
#include "tst_tax_center_page.moc"
