// The tax centre, its employee dialog and the tax identification wizard, driven by objectName.
#include <QLineEdit>
#include <QtTest>

#include "core/base/tokens.h"
#include "core/pages/page_index.h"
#include "core/pages/tax_center_page.h"
#include "core/store/store.h"
#include "core/tax/tax.h"
#include "tests/support/books.h"
#include "tests/support/records.h"
#include "tests/support/screen_fixture.h"
#include "ui/components/app_field.h"
#include "ui/components/segmented.h"
#include "ui/components/text_line.h"
#include "ui/components/toggle_switch.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/toast.h"
#include "ui/shell/shell.h"
#include "ui/tax_center/employee_dialog.h"
#include "ui/tax_center/tax_center_page.h"
#include "ui/tax_center/tax_parts.h"
#include "ui/tax_center/tax_wizard.h"

using namespace qj;

// Each test starts from a fresh fixture made by open(), or by hand in inTheFrame, and reaches
// widgets through their objectName; cleanup drops the fixture after every test so no window, store
// or dialog carries over to the next.
class TstTaxCenter : public QObject {
  Q_OBJECT
  std::unique_ptr<ScreenFixture> f_;
  // Set by open() to the page the fixture shows, and cleared in cleanup before the fixture is
  // reset, so it is not left naming a destroyed widget between tests.
  TaxCenterPage* page_ = nullptr;

  // Valid only once a fixture exists; f_ is null before open() or after cleanup.
  AppStore& store() { return f_->store(); }
  // Replaces any earlier fixture and sets the scheme before the page is shown, then keeps the
  // pointer that show() returns.
  void open(ScreenFixture::Books books, bool dark = false) {
    f_ = std::make_unique<ScreenFixture>(books);
    f_->setDark(dark);
    page_ = f_->show(new TaxCenterPage(store()));
  }
  // QVERIFY returns from this helper only, so a missing field marks the test failed while the
  // calling test goes on to its own checks.
  void fill(const QString& name, const QString& text) {
    auto* field = f_->find<AppField>(name);
    QVERIFY(field);
    field->lineEdit()->setText(text);
  }
  // Looked up anew as a child of the fixture's window on each call, so it yields null once the
  // dialog is gone; tests wait for that with QTRY_VERIFY after closing.
  EmployeeDialog* dialog() const { return f_->window()->findChild<EmployeeDialog*>(); }
  TaxWizard* wizard() const { return f_->window()->findChild<TaxWizard*>(); }
private slots:
  void cleanup() {
    page_ = nullptr;
    f_.reset();
  }

  // The demo book opens on its latest month; the cards show the rules' figures for it.
  void demoMonth_data() {
    // Shared by demoMonth, inTheFrame and dialogs, whose _data slots call this one, so all three
    // run once per scheme.
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void demoMonth() {
    QFETCH(bool, dark);
    open(ScreenFixture::Books::demo, dark);
    const TaxCenterView& view = page_->view();
    // The expected month comes from initialTaxMonth at the demo clock kDemoNow, through the
    // private helper at the end of the class.
    QCOMPARE(view.month, initialVoucherMonthForTest());
    const DateTime end = monthEnd(view.month);
    // VAT runs from the start vatStartOf gives for this month up to its month end, while corporate
    // income tax takes only the end date; both cards must match money(..., true) of these results.
    const VatResult vat = calcVat(store(), vatStartOf(store(), view.month), end);
    QCOMPARE(f_->textOf("taxCenter.vatPayable"), money(vat.payable, true));
    QCOMPARE(f_->textOf("taxCenter.citPayable"), money(calcCit(store(), end).payable, true));
    QCOMPARE(f_->textOf("taxCenter.grandTotal"), money(page_->data().grandTotal, true));
    // One edit button per employee in the store.
    QCOMPARE(f_->findAll<QWidget>("taxCenter.editEmployee").size(), store().employees.size());
    f_->grabInScheme("tax-center");
    QVERIFY(f_->looksWhole());
  }

  // The frame's page 5 is this screen.
  void inTheFrame_data() { demoMonth_data(); }
  void inTheFrame() {
    QFETCH(bool, dark);
    // Built by hand instead of through open(), so the store can be given a data file and company
    // mode before the shell is made.
    f_ = std::make_unique<ScreenFixture>(ScreenFixture::Books::demo);
    // Removed when the test ends, so the data file path stays valid while the shell is shown.
    QTemporaryDir dir;
    store().dataFile = dir.filePath("data.json");
    store().mode = BookMode::company;
    f_->setDark(dark);
    // The shell opens directly on companyPage::taxCentre; the lookup below proves the tax page is
    // inside it.
    f_->show(new Shell(store(), {}, companyPage::taxCentre));
    QVERIFY(f_->find<TaxCenterPage>("taxCenter"));
    f_->grabInScheme("tax-center-frame");
    QVERIFY(f_->looksWhole());
  }

  // The employee dialog with a form error, and the wizard, as they look in either scheme.
  void dialogs_data() { demoMonth_data(); }
  void dialogs() {
    QFETCH(bool, dark);
    open(ScreenFixture::Books::demo, dark);
    QVERIFY(f_->click(f_->findAll<QWidget>("taxCenter.editEmployee").value(0)));
    // A salary written in Chinese numerals is refused, so save leaves the dialog open with its
    // error line, which is what the grab captures.
    fill("employeeDialog.salary", "八千");
    QVERIFY(f_->click("employeeDialog.save"));
    QVERIFY(dialog());
    f_->grabInScheme("tax-center-employee");
    QVERIFY(f_->looksWhole());
    QVERIFY(f_->click("employeeDialog.cancel"));
    QTRY_VERIFY(!dialog());
    // The wizard is opened directly, and settle is called before the first tap, as in the other
    // wizard tests.
    openTaxWizard(store(), page_);
    f_->settle();
    QVERIFY(f_->click("taxWizard.contracts"));
    f_->grabInScheme("tax-wizard");
    QVERIFY(f_->looksWhole());
  }

  // The red line makes room for itself: the dialog grows, the fields keep their height and do
  // not reach into the line or the buttons; mending the field takes the line away again.
  void employeeErrorMakesRoom() {
    open(ScreenFixture::Books::demo);
    QVERIFY(f_->click("taxCenter.addEmployee"));
    QVERIFY(dialog());
    f_->settle();
    const QStringList names{"employeeDialog.name", "employeeDialog.salary",
                            "employeeDialog.insurance", "employeeDialog.special"};
    // Field heights before the error appears; each must be the same once the error line is shown.
    QList<int> heights;
    for (const QString& n : names)
      heights << f_->find<AppField>(n)->height();
    const int before = dialog()->height();
    fill("employeeDialog.salary", "八千");
    QVERIFY(f_->click("employeeDialog.save"));
    f_->settle();
    QVERIFY(dialog() && dialog()->error());
    QVERIFY2(dialog()->height() > before, qPrintable(QString::number(dialog()->height())));
    QWidget* error = f_->find("employeeDialog.error");
    QWidget* save = f_->find("employeeDialog.save");
    // Tops in window coordinates, so widgets with different parents can be compared for overlap.
    const auto top = [this](QWidget* w) { return w->mapTo(f_->window(), QPoint(0, 0)).y(); };
    // The error line gets at least its preferred height, so its text is not cut off.
    QVERIFY(error->height() >= error->sizeHint().height());
    for (int i = 0; i < names.size(); ++i) {
      auto* field = f_->find<AppField>(names[i]);
      QCOMPARE(field->height(), heights[i]);
      QVERIFY(top(field) + field->height() <= top(error));
    }
    QVERIFY(top(error) + error->height() <= top(save));
    f_->grabInScheme("tax-center-employee-error");
    QVERIFY(f_->looksWhole());
    // Entering a valid amount clears the error without another save, and the dialog goes back to
    // exactly its earlier height.
    fill("employeeDialog.salary", "8000");
    f_->settle();
    QCOMPARE(dialog()->error(), std::nullopt);
    QCOMPARE(dialog()->height(), before);
    QVERIFY(f_->click("employeeDialog.cancel"));
    QTRY_VERIFY(!dialog());
  }

  // Two presses post two accrual vouchers with consecutive numbers on the month's last day.
  void accrualPostsAVoucher() {
    open(ScreenFixture::Books::demo);
    // The ids present before the press let the new voucher be found by difference, whatever order
    // the store keeps.
    const qsizetype before = store().vouchers.size();
    QSet<QString> ids;
    for (const auto& v : store().vouchers)
      ids << v->id;
    // The expected voucher is computed before the press from the same view and data the page
    // holds.
    const auto expected = accrualVoucher(store(), page_->view(), page_->data());
    QVERIFY(f_->click("taxCenter.accrue"));
    QCOMPARE(store().vouchers.size(), before + 1);
    std::shared_ptr<Voucher> first;
    for (const auto& v : store().vouchers)
      if (!ids.contains(v->id))
        first = v;
    QVERIFY(first);
    QCOMPARE(first->lines, expected->lines);
    QCOMPARE(first->date, monthEnd(page_->view().month));
    QCOMPARE(first->no, expected->no);
    QCOMPARE(first->status, VoucherStatus::posted);
    // The toast names the voucher by its code; after the second press it must name 记- with the
    // first number plus one, which proves the numbers follow in sequence.
    QCOMPARE(f_->toasts().last(), "已生成计提凭证 " + first->code());
    QVERIFY(f_->click("taxCenter.accrue"));
    QCOMPARE(store().vouchers.size(), before + 2);
    QCOMPARE(f_->toasts().last(), QString("已生成计提凭证 记-%1").arg(first->no + 1));
  }

  void blankBookHasNothingToAccrue() {
    // The fresh book has no employees, so accruing creates no voucher and only the warning toast,
    // compared whole including its leading '!'.
    open(ScreenFixture::Books::fresh);
    QVERIFY(f_->find("taxCenter.noEmployees"));
    QVERIFY(f_->click("taxCenter.accrue"));
    QVERIFY(store().vouchers.isEmpty());
    QCOMPARE(f_->toasts(), QStringList{"!本期没有需要计提的税费"});
  }

  // The switches change the company, save it through the delayed write and recompute.
  void taxpayerSwitches() {
    open(ScreenFixture::Books::demo);
    // Stopping the timer first means isActive below can only be true if the switch started the
    // delayed write again.
    store().saveTimer.stop();
    store().saveTimer.setInterval(600000); // still pending when checked
    // Segment 1 is the general taxpayer: smallScale turns false and the VAT hint changes to match.
    QVERIFY(f_->tapSegment("taxCenter.taxpayer", 1));
    QVERIFY(!store().company.smallScale);
    QVERIFY(store().saveTimer.isActive());
    QCOMPARE(page_->data().vatHint, QString("一般纳税人"));
    QCOMPARE(f_->find<Segmented>("taxCenter.taxpayer")->selected(), 1);

    store().company.halfSurtax = false; // the chip sets halving to its own new value
    // Each press flips smallProfit and sets halfSurtax to the same new value, so two presses bring
    // both back to was and the chip text shows the original state.
    const bool was = store().company.smallProfit;
    QVERIFY(f_->click("taxCenter.smallProfit"));
    QCOMPARE(store().company.smallProfit, !was);
    QCOMPARE(store().company.halfSurtax, !was);
    QVERIFY(f_->click("taxCenter.smallProfit"));
    QCOMPARE(store().company.halfSurtax, was);
    QCOMPARE(f_->find<ProfitChip>("taxCenter.smallProfit")->text(),
             was ? QString("小微 · 开") : QString("小微 · 关"));
  }

  // Add, edit (other deductions kept) and delete an employee through the dialog.
  void employeeRoundTrip() {
    open(ScreenFixture::Books::fresh);
    QVERIFY(f_->click("taxCenter.addEmployee"));
    QVERIFY(dialog());
    QCOMPARE(f_->textOf("employeeDialog.title"), QString("新增员工"));
    QVERIFY(!f_->window()->findChild<QWidget*>("employeeDialog.delete"));
    // The name has surrounding spaces and the salary a thousands comma; the invalid insurance
    // alone makes save fail, and nothing is stored.
    fill("employeeDialog.name", "  周一 ");
    fill("employeeDialog.salary", "12,000");
    fill("employeeDialog.insurance", "abc");
    store().saveTimer.stop();
    store().saveTimer.setInterval(600000); // still pending when checked
    QVERIFY(f_->click("employeeDialog.save"));
    QVERIFY(dialog());
    QCOMPARE(dialog()->error(), std::optional<QString>("三险一金（个人）请填写有效金额"));
    QVERIFY(store().employees.isEmpty());
    // The comparison below shows the stored form: the name trimmed, 12,000 as 1200000 and 0.125 as
    // 13.
    fill("employeeDialog.insurance", "0.125");
    QVERIFY(f_->click("employeeDialog.save"));
    QTRY_VERIFY(!dialog());
    QCOMPARE(store().employees.size(), 1);
    QCOMPARE(*store().employees[0], (Employee{"周一", 1200000, 13, 0, 0}));
    QVERIFY(store().saveTimer.isActive());
    QCOMPARE(page_->data().iitRows.size(), 1);
    QCOMPARE(f_->textOf("taxCenter.iitTotal"), money(page_->data().iitTotal, true));

    // Set in the store directly; the edit below must keep this value while changing the special
    // deduction.
    store().employees[0]->other = 5000;
    QVERIFY(f_->click("taxCenter.editEmployee"));
    QVERIFY(dialog());
    QCOMPARE(f_->textOf("employeeDialog.title"), QString("编辑员工"));
    // The edit form shows the stored salary back with two decimals.
    QCOMPARE(f_->find<AppField>("employeeDialog.salary")->text(), QString("12000.00"));
    fill("employeeDialog.special", "2000");
    QVERIFY(f_->click("employeeDialog.save"));
    QTRY_VERIFY(!dialog());
    // 2000 entered as the special deduction is stored as 200000, and other keeps 5000.
    QCOMPARE(*store().employees[0], (Employee{"周一", 1200000, 13, 200000, 5000}));

    QVERIFY(f_->click("taxCenter.editEmployee"));
    // The delete button exists only when editing; the add dialog above was checked to have none.
    QVERIFY(f_->click("employeeDialog.delete"));
    QTRY_VERIFY(!dialog());
    QVERIFY(store().employees.isEmpty());
    QVERIFY(f_->find("taxCenter.noEmployees"));
  }

  // The wizard opens on the company's settings; "生成" at once changes nothing of them.
  void wizardKeepsTheCompany() {
    open(ScreenFixture::Books::demo);
    store().company.smallScale = false;
    store().company.filingCycle = "month";
    openTaxWizard(store(), page_);
    f_->settle();
    QVERIFY(wizard());
    // Segment 1 in both controls matches smallScale false and filingCycle "month", so the wizard
    // reflects the company it was opened on.
    QCOMPARE(f_->find<Segmented>("taxWizard.taxpayer")->selected(), 1);
    QCOMPARE(f_->find<Segmented>("taxWizard.cycle")->selected(), 1);
    QCOMPARE(wizard()->preview(), QString("将生成：增值税（按月）、附加税费、企业所得税预缴、"
                                          "个人所得税、印花税、财务报表报送"));
    store().saveTimer.stop();
    store().saveTimer.setInterval(600000); // still pending when checked
    // Generating at once leaves both settings as they were but still schedules the delayed write.
    QVERIFY(f_->click("taxWizard.generate"));
    QTRY_VERIFY(!wizard());
    QVERIFY(!store().company.smallScale);
    QCOMPARE(store().company.filingCycle, QString("month"));
    QVERIFY(store().saveTimer.isActive());
    QCOMPARE(f_->toasts().last(), QString("已按识别结果生成申报日历"));
  }

  // Other answers shape the preview; "生成" makes a small-scale quarterly filer and the plan
  // still holds withholding and stamp tasks; "取消" changes nothing.
  void wizardAnswers() {
    open(ScreenFixture::Books::demo);
    store().company.smallScale = false;
    store().company.filingCycle = "month";
    // Cleared so has() below can only find tasks the wizard generated.
    store().tasks.clear();
    openTaxWizard(store(), page_);
    f_->settle();
    QVERIFY(f_->tapSegment("taxWizard.taxpayer", 0));
    QVERIFY(f_->tapSegment("taxWizard.cycle", 0));
    QVERIFY(f_->click("taxWizard.employees"));
    QVERIFY(f_->click("taxWizard.contracts"));
    QVERIFY(!f_->find<ToggleSwitch>("taxWizard.contracts")->isOn());
    // The preview no longer lists individual income tax or stamp tax, yet the tasks generated
    // below must still include both kinds.
    QCOMPARE(wizard()->preview(),
             QString("将生成：增值税（按季）、附加税费、企业所得税预缴、财务报表报送"));
    QVERIFY(f_->click("taxWizard.generate"));
    QTRY_VERIFY(!wizard());
    QVERIFY(store().company.smallScale);
    QCOMPARE(store().company.filingCycle, QString("quarter"));
    const auto has = [&](TaxKind kind) {
      return std::any_of(store().tasks.cbegin(), store().tasks.cend(),
                         [&](const auto& t) { return t->kind == kind; });
    };
    QVERIFY(has(TaxKind::iit));
    QVERIFY(has(TaxKind::stamp));

    // Snapshot before the second wizard, whose taxpayer change must be discarded by cancel along
    // with any new tasks or toasts.
    const Company before = store().company;
    const qsizetype tasks = store().tasks.size();
    const qsizetype shown = f_->toasts().size();
    openTaxWizard(store(), page_);
    f_->settle();
    QVERIFY(f_->tapSegment("taxWizard.taxpayer", 1));
    QVERIFY(f_->click("taxWizard.cancel"));
    QTRY_VERIFY(!wizard());
    QCOMPARE(store().company, before);
    QCOMPARE(store().tasks.size(), tasks);
    QCOMPARE(f_->toasts().size(), shown);
  }

private:
  // Uses the demo clock kDemoNow rather than the real time, so the expected month stays fixed for
  // the demo book.
  DateTime initialVoucherMonthForTest() { return initialTaxMonth(store(), kDemoNow); }
};

QTEST_MAIN(TstTaxCenter)
#include "tst_tax_center.moc"
