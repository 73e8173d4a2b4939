// The company dashboard: its quick actions, lists and the two test switches, in the frame.
#include <QTemporaryDir>
#include <QtTest>

#include "core/base/clock.h"
#include "core/pages/page_index.h"
#include "core/store/store.h"
#include "tests/support/books.h"
#include "tests/support/records.h"
#include "tests/support/screen_fixture.h"
#include "ui/components/ring.h"
#include "ui/components/text_line.h"
#include "ui/dashboard/dashboard_page.h"
#include "ui/filing/add_tax_dialog.h"
#include "ui/motion/anim.h"
#include "ui/shell/page_host.h"
#include "ui/shell/shell.h"

using namespace qj;

namespace {

// Fixed clock for the fixtures that take it. Because it falls on 12 May 2026, the add-tax dialog
// opened from the quick bar defaults to the period starting 2026-05-01.
const DateTime kMay = DateTime::of(2026, 5, 12, 10);

// Builds a context whose services are default apart from the screen switches. The switches are
// moved in, so the caller's temporary is left empty.
ShellContext withSwitches(ScreenSwitches switches) {
  ShellContext context;
  context.services.switches = std::move(switches);
  return context;
}

} // namespace

// QTest runs each private slot as its own test case. No state is kept on the class, so each case
// builds its own fixture and store.
class TstDashboard : public QObject {
  Q_OBJECT
private slots:
  void quickActionsAndRows();
  void addKindsFromTheQuickBar();
  void taxAddHookOncePerShowing();
  void taxDialogHookSurvivesRebuilds();
  void storeChangeLooksAsBuiltFresh_data();
  void storeChangeLooksAsBuiltFresh();
  void looks();
};

// The page's navigation callback appends every requested page index to `pages`. The clicks check
// the order of those requests, not the page that ends up shown.
void TstDashboard::quickActionsAndRows() {
  ScreenFixture f(ScreenFixture::Books::demo);
  QList<int> pages;
  // The callback captures `pages` by reference. It stays valid because the fixture, and the page
  // it owns, end in this same scope.
  auto* page = f.show(new DashboardPage(f.store(), {[&](int p) { pages << p; }}));
  QCOMPARE(f.find<TextLine>("dashboard.month")->text(), QStringLiteral("2026年11月"));
  QVERIFY(f.find<Ring>("dashboard.ring"));
  f.click("dashboard.newVoucher");
  f.click("dashboard.importInvoices");
  f.click("dashboard.openCalendar");
  f.click("dashboard.goFile");
  f.click("dashboard.allVouchers");
  f.click("dashboard.manageInvoices");
  // The six quick actions give six entries in click order. Two of them ask for the same index
  // twice.
  QCOMPARE(pages, (QList<int>{1, 3, 6, 6, 1, 3}));
  pages.clear();
  for (QWidget* row : f.findAll("dashboard.todoRow"))
    f.click(row);
  QCOMPARE(pages, (QList<int>{1, 3, 6, 7}));
  // The recent-voucher list is capped at five rows. With eight recent vouchers it shows five; with
  // three it shows three.
  QCOMPARE(f.findAll("dashboard.voucher").size(),
           std::min<qsizetype>(5, page->data().recent.size()));
  // Without this check, the min comparison above would also pass with no vouchers shown and none
  // recent.
  QVERIFY(!f.findAll("dashboard.voucher").isEmpty());
  pages.clear();
  f.click(f.findAll("dashboard.voucher").first());
  QCOMPARE(pages, QList<int>{1}); // the list, not the voucher
  // One pill per row with something to do.
  QCOMPARE(f.findAll("dashboard.todoPill").size(), page->data().todoActive);
}

// Opens the dialog twice. A cancel must add nothing and raise no toast. A confirm with the default
// selection must add exactly one task and say so.
void TstDashboard::addKindsFromTheQuickBar() {
  ScreenFixture f(ScreenFixture::Books::fresh, kMay);
  f.show(new DashboardPage(f.store(), {}));
  f.click("dashboard.addKinds");
  QVERIFY(f.find<AddTaxDialog>("addTax"));
  f.click("addTax.cancel");
  // Lets the dialog's closing and any toast finish before the toast list is read.
  f.settle();
  QVERIFY(f.toasts().isEmpty());

  f.click("dashboard.addKinds");
  auto* dialog = f.find<AddTaxDialog>("addTax");
  QVERIFY(dialog);
  QCOMPARE(dialog->selection().period, DateTime::of(2026, 5, 1));
  QCOMPARE(dialog->selection().kinds, QList<TaxKind>{TaxKind::iit}); // a quarterly filer in May
  f.click("addTax.confirm");
  f.settle();
  QCOMPARE(f.toasts(), QStringList{QStringLiteral("已加入 1 项申报任务")});
  QVERIFY(f.store().taskById("iit-2026-05"));
}

// The taxAdd switch names fees, separated by commas. Showing the dashboard should add them and
// move the frame to filing within three seconds.
void TstDashboard::taxAddHookOncePerShowing() {
  QTemporaryDir dir;
  ScreenFixture f(ScreenFixture::Books::fresh, kMay);
  // The store's data file points into the temporary directory, so saves made during the test stay
  // there.
  f.store().dataFile = dir.filePath("data.json");
  f.store().mode = BookMode::company;
  auto* shell =
      f.show(new Shell(f.store(), withSwitches({.taxAdd = QStringLiteral("房产税,消费税")}),
                       companyPage::dashboard));
  QTRY_COMPARE_WITH_TIMEOUT(shell->page(), companyPage::filing, 3000);
  QVERIFY(f.store().taskById("other-房产税-2026Q2"));
  QVERIFY(f.store().taskById("other-消费税-2026Q2"));
  // The quarterly fee task for 2026Q2 carries the quarter's last month as its period.
  QCOMPARE(f.store().taskById("other-消费税-2026Q2")->period, QStringLiteral("2026-06"));
  // Counted after the first showing, so the second showing can be checked to add nothing.
  const qsizetype count = f.store().tasks.size();

  // Shown again: nothing more is added, but the frame switches to filing again.
  shell->navigate(companyPage::dashboard);
  QCOMPARE(shell->page(), companyPage::dashboard);
  QTRY_COMPARE_WITH_TIMEOUT(shell->page(), companyPage::filing, 3000);
  QCOMPARE(f.store().tasks.size(), count);
}

// The taxDialog switch should open the add-tax dialog once after DashboardPage::kHookDelayMs, even
// while store changes keep rebuilding the hosted page.
void TstDashboard::taxDialogHookSurvivesRebuilds() {
  QTemporaryDir dir;
  ScreenFixture f(ScreenFixture::Books::fresh, kMay);
  f.store().dataFile = dir.filePath("data.json");
  f.store().mode = BookMode::company;
  auto* shell =
      f.show(new Shell(f.store(), withSwitches({.taxDialog = true}), companyPage::dashboard));
  // Store changes keep rebuilding the page; a rebuild that started the delay again would keep
  // the dialog away until they stop.
  const int builds = shell->host()->builds();
  // Six touches, 200 ms apart, keep rebuilds coming for about 1.2 s.
  for (int i = 0; i < 6; ++i) {
    QTest::qWait(200);
    f.store()._touch();
  }
  f.settle();
  // At least five of the six touches must have caused a rebuild, or the test would not exercise
  // rebuilding at all.
  QVERIFY(shell->host()->builds() >= builds + 5);
  QCOMPARE(f.window()->findChildren<AddTaxDialog*>().size(), 1);
  waitPast(DashboardPage::kHookDelayMs); // a restarted delay would have shown another by now
  QCOMPARE(f.window()->findChildren<AddTaxDialog*>().size(), 1);
}

// Every pairing of scheme and motion, so the comparison below runs both with instant animation and
// with real animation.
void TstDashboard::storeChangeLooksAsBuiltFresh_data() {
  QTest::addColumn<bool>("dark");
  QTest::addColumn<bool>("motion");
  QTest::newRow("light, at once") << false << false;
  QTest::newRow("dark, at once") << true << false;
  QTest::newRow("light, with motion") << false << true;
  QTest::newRow("dark, with motion") << true << true;
}

// The frame on the dashboard after a store change that moves its figures shows what a frame
// built afresh on the changed books shows.
void TstDashboard::storeChangeLooksAsBuiltFresh() {
  QFETCH(bool, dark);
  QFETCH(bool, motion);
  ScreenFixture f(ScreenFixture::Books::demo);
  f.store().mode = BookMode::company;
  f.setDark(dark);
  Anim::setInstant(!motion); // the fixture puts the switch back
  f.show(new Shell(f.store(), {}, companyPage::dashboard));
  const QImage before = f.restedGrab();
  // Keeps the last voucher, in store order, dated on or after the dashboard's focus date that has
  // at least two lines. Changing it is meant to move the dashboard's figures.
  const DateTime focus = dashboardFocus(f.store(), Clock::now());
  std::shared_ptr<Voucher> shown;
  for (const auto& v : std::as_const(f.store().vouchers))
    if (v->date >= focus && v->lines.size() >= 2)
      shown = v;
  QVERIFY(shown);
  // The same 12345 goes onto a debit and a credit, so the voucher stays balanced and the save can
  // go through. An empty result from saveVoucher is taken as success.
  shown->lines[0].debit += 12345;
  shown->lines[1].credit += 12345;
  QVERIFY(!f.store().saveVoucher(shown, true));
  f.settle();
  const QImage changed = f.restedGrab();
  // The change must show. If it did not, comparing the fresh frame with the changed one would pass
  // without testing anything.
  QVERIFY(changed != before);
  // A second frame, built from the already changed books on the same fixture, gives the reference
  // image.
  f.show(new Shell(f.store(), {}, companyPage::dashboard));
  const QImage fresh = f.restedGrab();
  QCOMPARE(fresh, changed);
}

// A new fixture for each scheme, so the dark setting and the grab name belong to one pass only.
void TstDashboard::looks() {
  for (bool dark : {false, true}) {
    ScreenFixture f(ScreenFixture::Books::demo);
    f.setDark(dark);
    f.show(new DashboardPage(f.store(), {}));
    f.grab(dark ? "dashboard-dark" : "dashboard-light");
    QVERIFY(f.looksWhole());
  }
}

QTEST_MAIN(TstDashboard)
#include "tst_dashboard.moc"
