// What the company dashboard shows, computed from the books.
#include <QtTest>

#include "core/base/clock.h"
#include "core/base/tokens.h"
#include "core/figures/accounting.h"
#include "core/pages/dashboard.h"
#include "core/store/store.h"
#include "core/tax/tax.h"
#include "tests/support/books.h"
#include "tests/support/records.h"

using namespace qj;

namespace {
// May 12 2026 at 10:00; the fixed clock and every dashboard call here use it, so today's month is
// May 2026.
const DateTime kNow = DateTime::of(2026, 5, 12, 10);
} // namespace

class TstDashboardPage : public QObject {
  Q_OBJECT
private slots:
  // The planner's picks count from the clock's today.
  void initTestCase() { Clock::setFixed(kNow); }
  // Resets after the last test; figuresOfTheDemoBook sets the clock back to kNow itself because
  // demoStore fixes its own day.
  void cleanupTestCase() { Clock::reset(); }
  void focusMonth();
  void focusMonthAnyOrder_data();
  void focusMonthAnyOrder();
  void changeTag_data();
  void changeTag();
  void deadlineRing_data();
  void deadlineRing();
  void withoutTasks();
  void annualItemKeepsItsKey();
  void todoCounts();
  void figuresOfTheDemoBook();
  void invoicesOfTheMonth();
  void feesFromTheHook_data();
  void feesFromTheHook();
};

// An empty book focuses on today's month, a March voucher moves the focus to March 1, and a June
// voucher lies past today and leaves the focus at May.
void TstDashboardPage::focusMonth() {
  QCOMPARE(dashboardFocus(*BookBuilder().store(), kNow), DateTime::of(2026, 5, 1));
  auto s = BookBuilder()
               .voucher(VoucherBuilder("2026-03-05").line("100201", 500).line("5001", 0, 500))
               .store();
  QCOMPARE(dashboardFocus(*s, kNow), DateTime::of(2026, 3, 1));
  insertVoucher(*s, VoucherBuilder("2026-06-02").line("100201", 500).line("5001", 0, 500));
  QCOMPARE(dashboardFocus(*s, kNow), DateTime::of(2026, 5, 1)); // never past today's month
}

// The latest voucher decides wherever it stands in the list (a file may hold them in any
// order); vouchers without a date play no part.
void TstDashboardPage::focusMonthAnyOrder_data() {
  QTest::addColumn<QStringList>("dates"); // in list order; "" is a voucher without a date
  QTest::addColumn<QString>("focus");
  QTest::newRow("latest in the middle")
      << QStringList{"2026-01-05", "2026-04-20", "2026-02-01"} << "2026-04-01";
  QTest::newRow("latest first") << QStringList{"2026-03-31", "2025-12-01", "2026-01-09"}
                                << "2026-03-01";
  // The July voucher lies past May, so the focus stops at today's month.
  QTest::newRow("a later month early in the list")
      << QStringList{"2026-07-01", "2026-01-05", "2026-02-01"} << "2026-05-01";
  QTest::newRow("undated last") << QStringList{"2026-02-10", ""} << "2026-02-01";
  // With no dated voucher the focus is today's month, as for an empty book.
  QTest::newRow("only undated") << QStringList{""} << "2026-05-01";
}

void TstDashboardPage::focusMonthAnyOrder() {
  QFETCH(QStringList, dates);
  QFETCH(QString, focus);
  auto s = BookBuilder().store();
  for (const QString& d : dates) {
    // Appended straight to the list so the order stays as given in dates; an empty string parses
    // to an invalid QDate, which makes the undated voucher.
    s->vouchers.append(std::make_shared<Voucher>(
        VoucherBuilder(DateTime(QDate::fromString(d, Qt::ISODate))).build()));
  }
  const QDate f = QDate::fromString(focus, Qt::ISODate);
  // The focus is the first day of a month at midnight, so it is compared with DateTime::of given
  // no time.
  QCOMPARE(dashboardFocus(*s, kNow), DateTime::of(f.year(), f.month(), f.day()));
}

// Worked rows: 20000 to 25000 rises 5000 on 20000, +25.0%; 25000 to 20000 falls 5000 on 25000,
// -20.0%; 20000 to 0 is -100.0%; a zero before or no change gives no tag, and up is true only for
// the rise.
void TstDashboardPage::changeTag_data() {
  QTest::addColumn<qint64>("before");
  QTest::addColumn<qint64>("now");
  QTest::addColumn<QString>("tag");
  QTest::addColumn<bool>("up");
  QTest::newRow("nothing before") << qint64(0) << qint64(50000) << "" << false;
  QTest::newRow("up") << qint64(20000) << qint64(25000) << "+25.0% 环比" << true;
  QTest::newRow("down") << qint64(25000) << qint64(20000) << "-20.0% 环比" << false;
  QTest::newRow("same") << qint64(20000) << qint64(20000) << "" << false;
  QTest::newRow("to nothing") << qint64(20000) << qint64(0) << "-100.0% 环比" << false;
}

void TstDashboardPage::changeTag() {
  QFETCH(qint64, before);
  QFETCH(qint64, now);
  QFETCH(QString, tag);
  QFETCH(bool, up);
  // Starts false, so a call that sets nothing still reads as not up.
  bool gotUp = false;
  QCOMPARE(revenueChangeTag(before, now, &gotUp), tag);
  QCOMPARE(gotUp, up);
}

// The fills fit (30 - days) / 30 held within 0 and 1: 10 days gives 20/30, 4 gives 26/30, 2 gives
// 28/30, 40 gives 0 and 4 overdue gives 1; the ring is red at 2 days and when overdue but not at
// 4, and an overdue ring shows the days without a sign under its own caption.
void TstDashboardPage::deadlineRing_data() {
  QTest::addColumn<int>("days");
  QTest::addColumn<double>("fill");
  QTest::addColumn<bool>("red");
  QTest::addColumn<QString>("number");
  QTest::addColumn<QString>("caption");
  QTest::newRow("10 ahead") << 10 << 2.0 / 3 << false << "10"
                            << "天";
  QTest::newRow("4 ahead") << 4 << 26.0 / 30 << false << "4"
                           << "天";
  QTest::newRow("2 ahead") << 2 << 28.0 / 30 << true << "2"
                           << "天";
  QTest::newRow("40 ahead") << 40 << 0.0 << false << "40"
                            << "天";
  QTest::newRow("4 overdue") << -4 << 1.0 << true << "4"
                             << "逾期天数";
}

void TstDashboardPage::deadlineRing() {
  QFETCH(int, days);
  QFETCH(double, fill);
  QFETCH(bool, red);
  QFETCH(QString, number);
  QFETCH(QString, caption);
  // One VAT task for April, due the given number of days from today's date.
  auto s = BookBuilder()
               .task(TaskBuilder(TaxKind::vat, "2026-04").due(dayOnly(kNow).addDays(days)))
               .store();
  const DashboardData d = dashboard(*s, kNow);
  QVERIFY(d.due);
  QCOMPARE(d.days, qint64(days));
  QVERIFY(qAbs(d.ringFill - fill) < 1e-9);
  QCOMPARE(d.ringRed, red);
  QCOMPARE(d.ringNumber, number);
  QCOMPARE(d.ringCaption, caption);
  // The period key "2026-04" is shown as a year and month label.
  QCOMPARE(d.period, QStringLiteral("2026年4月"));
  QCOMPARE(d.dueLine, QStringLiteral("截止 ") + cnDate(dayOnly(kNow).addDays(days)));
  // The open list starts yesterday.
  QCOMPARE(d.open.size(), days >= -1 ? 1 : 0);
}

// Without a task the ring is empty yet red, the period is a dash, and no tax has a share.
void TstDashboardPage::withoutTasks() {
  const DashboardData d = dashboard(*BookBuilder().store(), kNow);
  QVERIFY(!d.due);
  QCOMPARE(d.ringFill, 0.0);
  QVERIFY(d.ringRed);
  QCOMPARE(d.period, QStringLiteral("—"));
  QCOMPARE(d.dueTitle, QStringLiteral("暂无任务"));
  QCOMPARE(d.dueLine, QStringLiteral("刷新申报日历后可查看"));
  QVERIFY(d.open.isEmpty());
  QVERIFY(d.recent.isEmpty());
  QCOMPARE(d.taxTotal, qint64(0));
  for (const DashboardTax& t : d.taxes)
    QCOMPARE(t.share, 0.0);
  QVERIFY(d.changeTag.isEmpty());
}

// The paid VAT task is passed over, and the annual task's period "2025-汇算" is shown as it stands
// rather than as a year and month label.
void TstDashboardPage::annualItemKeepsItsKey() {
  auto s =
      BookBuilder()
          .task(TaskBuilder(TaxKind::vat, "2026-03").due("2026-04-20").status(TaskStatus::paid))
          .task(TaskBuilder(TaxKind::annual, "2025-汇算").due("2026-05-31"))
          .store();
  const DashboardData d = dashboard(*s, kNow);
  QVERIFY(d.due);
  QCOMPARE(d.period, QStringLiteral("2025-汇算"));
}

void TstDashboardPage::todoCounts() {
  auto s =
      BookBuilder()
          .voucher(VoucherBuilder("2026-05-02").line("100201", 500).line("5001", 0, 500))
          .voucher(VoucherBuilder("2026-01-02").line("100201", 500).line("5001", 0, 500))
          .voucher(VoucherBuilder("2026-05-03").line("100201", 500).line("5001", 0, 500).posted())
          .invoice(InvoiceBuilder::purchase("2025-12-01").amount(1000))
          .invoice(
              InvoiceBuilder::purchase("2026-05-01").amount(1000).status(InvoiceStatus::verified))
          .task(TaskBuilder(TaxKind::vat, "2026-04").due("2026-05-15"))
          .task(TaskBuilder(TaxKind::vat, "2026-05").due("2026-06-15"))
          .task(TaskBuilder(TaxKind::vat, "2026-06").due("2026-07-15"))
          .task(TaskBuilder(TaxKind::cit, "2026-06").due("2026-07-15"))
          .store();
  // A tax number of one space counts as set and gives a fourth count of 0; cleared, the same count
  // becomes 1, so the number is not trimmed before the check.
  s->company.taxNo = QStringLiteral(" ");
  DashboardData d = dashboard(*s, kNow);
  QList<int> counts;
  for (const DashboardTodo& t : d.todos)
    counts << t.count;
  QCOMPARE(counts, (QList<int>{2, 1, 2, 0}));
  QCOMPARE(d.todoActive, 3);
  QCOMPARE(d.todos[3].page, 7);
  s->company.taxNo.clear();
  QCOMPARE(dashboard(*s, kNow).todos[3].count, 1);
  // The month's vouchers, newest first, drafts included.
  QCOMPARE(d.recent.size(), 2);
  // Of the two May vouchers the one of May 3 comes first and is posted, the May 2 draft follows,
  // and the January draft lies outside the month.
  QVERIFY(d.recent[0].posted);
  QVERIFY(!d.recent[1].posted);
}

// Expected figures come from the same engines over the demo book, not from fixed numbers, so each
// dashboard figure is checked against the engine it should draw on.
void TstDashboardPage::figuresOfTheDemoBook() {
  auto s = demoStore();
  const DateTime now = kDemoNow;
  const DashboardData d = dashboard(*s, now);
  const DateTime m = DateTime::of(2026, 11, 1), end = DateTime::of(2026, 11, 30);
  QCOMPARE(d.focus, m);
  QCOMPARE(d.monthLabel, QStringLiteral("2026年11月"));
  QCOMPARE(d.revenue, revenueOf(*s, m, end));
  // Profit is the month's revenue minus its cost and its expense.
  QCOMPARE(d.profit, d.revenue - costOf(*s, m, end) - expenseOf(*s, m, end));
  QCOMPARE(d.changeTag,
           revenueChangeTag(revenueOf(*s, DateTime::of(2026, 10, 1), DateTime::of(2026, 10, 31)),
                            d.revenue));
  QVERIFY(!d.changeTag.isEmpty());
  QCOMPARE(d.series.size(), 6);

  // The VAT figure runs from vatStartOf, which may lie before the month, up to the month's end.
  const VatResult vat = calcVat(*s, vatStartOf(*s, m), end);
  QCOMPARE(d.taxes[0].amount, vat.payable);
  QCOMPARE(d.taxes[1].amount, vat.cityTax + vat.eduSurcharge + vat.localEduSurcharge);
  QCOMPARE(d.taxes[2].amount, calcCit(*s, end).payable);
  QCOMPARE(d.taxes[4].amount, calcStamp(*s, m, end).tax);
  // taxes[3] has no engine check of its own; it counts only in the total and the shares.
  qint64 total = 0, top = 0;
  for (const DashboardTax& t : d.taxes) {
    total += t.amount;
    top = std::max(top, t.amount);
  }
  QCOMPARE(d.taxTotal, total);
  // Each share is the amount over the largest amount, so the largest tax has a share of 1.
  for (const DashboardTax& t : d.taxes)
    QVERIFY(qAbs(t.share - double(t.amount) / double(top)) < 1e-9);
  QCOMPARE(d.generalVat, vat.general);
  Clock::setFixed(kNow); // demoStore set its own day
}

// Amounts are before tax: 10000 at 1% totals 10100 with 100 tax, the voided 20000 totals 20200
// with 200 tax and still counts, the April invoice lies outside the month, and the purchase of
// 5000 at 13% totals 5650.
void TstDashboardPage::invoicesOfTheMonth() {
  auto s = BookBuilder()
               .voucher(VoucherBuilder("2026-05-02").line("100201", 500).line("5001", 0, 500))
               .invoice(InvoiceBuilder::sale("2026-05-03").amount(10000).rate(0.01))
               .invoice(InvoiceBuilder::sale("2026-05-04")
                            .amount(20000)
                            .rate(0.01)
                            .status(InvoiceStatus::voided))
               .invoice(InvoiceBuilder::sale("2026-04-30").amount(99900).rate(0.01))
               .invoice(InvoiceBuilder::purchase("2026-05-06").amount(5000).rate(0.13))
               .store();
  const DashboardData d = dashboard(*s, kNow);
  QCOMPARE(d.salesCount, 2);
  QCOMPARE(d.salesTotal, qint64(10100 + 20200));
  QCOMPARE(d.salesTax, qint64(300));
  QCOMPARE(d.purchaseCount, 1);
  QCOMPARE(d.purchaseTotal, qint64(5650));
}

// The list is split on commas with each piece kept as it is, so an empty piece gives an empty name
// and a leading space stays in the id; every id ends with the quarter of kNow, 2026Q2.
void TstDashboardPage::feesFromTheHook_data() {
  QTest::addColumn<QString>("list");
  QTest::addColumn<QStringList>("ids");
  QTest::newRow("two fees") << "房产税,消费税"
                            << QStringList{"other-房产税-2026Q2", "other-消费税-2026Q2"};
  QTest::newRow("empty piece") << "a,,b"
                               << QStringList{"other-a-2026Q2", "other--2026Q2", "other-b-2026Q2"};
  QTest::newRow("untrimmed") << " a" << QStringList{"other- a-2026Q2"};
}

void TstDashboardPage::feesFromTheHook() {
  QFETCH(QString, list);
  QFETCH(QStringList, ids);
  // One VAT task due July 1 stands already, so the fees due July 15 sort after it.
  auto s = BookBuilder().task(TaskBuilder(TaxKind::vat, "2026-06").due("2026-07-01")).store();
  QCOMPARE(addFeesFromList(*s, list, kNow), ids.size());
  for (const QString& id : ids) {
    const auto t = s->taskById(id);
    QVERIFY2(t, qPrintable(id));
    QCOMPARE(t->period, QStringLiteral("2026-06"));
    // Every fee gets the period 2026-06, a due date of July 15 and no amount, whatever its name.
    QCOMPARE(dateStr(t->due), QStringLiteral("2026-07-15"));
    QCOMPARE(t->amount, qint64(0));
  }
  QCOMPARE(s->tasks.first()->kind, TaxKind::vat); // sorted by due date
  // A second call with the same list adds nothing, since every id it would make already exists.
  QCOMPARE(addFeesFromList(*s, list, kNow), 0);
}

QTEST_GUILESS_MAIN(TstDashboardPage)
#include "tst_dashboard_page.moc"
