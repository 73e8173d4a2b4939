// What the filing calendar, its task panel and the add-tax dialog show and store.
#include <QtTest>

#include "core/base/tokens.h"
#include "core/pages/add_tax.h"
#include "core/pages/filing_page.h"
#include "core/pages/filing_task.h"
#include "core/store/store.h"
#include "core/tax/tax.h"
#include "core/tax/tax_planner.h"
#include "tests/support/books.h"
#include "tests/support/records.h"

using namespace qj;

namespace {

const DateTime kMarch = DateTime::of(2026, 3, 1);

// Builds the whole page with March 2026 selected and 2026 shown, then picks the cell for a 1-based
// month, so month 3 reads cells[2].
FilingMonthCell cellOf(const AppStore& store, int month, const DateTime& now) {
  return filingPage(store, {kMarch, 2026}, now).cells[month - 1];
}

// Turns each add-tax row into one string so that a whole list can be compared at once. "=done"
// marks a row whose kind already has a task and "*" marks a selected row; a done, unselected vat
// row gives the vat label plus "=done".
QStringList rowLabels(const AddTaxData& d) {
  QStringList out;
  for (const AddTaxRow& r : d.rows)
    out << r.label + (r.done ? "=done" : "") + (r.selected ? "*" : "");
  return out;
}

// Uses the demo records with the filing cycle overwritten, so the same data can be checked under
// "quarter" and under "month".
std::unique_ptr<AppStore> demoBook(const QString& cycle) {
  auto s = BookBuilder().demoRecords().store();
  s->company.filingCycle = cycle;
  return s;
}

} // namespace

// The slots drive filingPage, nextDeadline, the add-tax functions, filingTaskPanel and markTask
// through the builder helpers. Each _data slot supplies the QFETCH rows for the slot of the same
// name.
class TstFilingPages : public QObject {
  Q_OBJECT
private slots:
  void monthCellMarks_data();
  void monthCellMarks();
  void cellDotsAndSelection();
  void monthCardTasksAndNote();
  void annualChipsOfTheShownYear();
  void nextDeadlineOfAKind();
  void addTaxRows_data();
  void addTaxRows();
  void addTaxDoneKindsAndLabel();
  void addTaxFeesByQuarter_data();
  void addTaxFeesByQuarter();
  void addTaxAmountsMatchThePlanner();
  void taskPanelDetails();
  void markingATask();
};

// Pins the thresholds. An open task is urgent from 0 to 3 days before the deadline but not at 4.
// After the deadline an open task stays urgent and tinted through 15 days and is neither at 16. A
// task that is accepted or paid stays urgent after the deadline but is never tinted.
void TstFilingPages::monthCellMarks_data() {
  QTest::addColumn<int>("days"); // from today to the March deadline
  QTest::addColumn<TaskStatus>("status");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("urgent");
  QTest::addColumn<bool>("tinted");
  QTest::newRow("today") << 0 << TaskStatus::todo << "今天截止" << true << false;
  QTest::newRow("3 ahead") << 3 << TaskStatus::todo << "剩 3 天" << true << false;
  QTest::newRow("4 ahead") << 4 << TaskStatus::todo << "剩 4 天" << false << false;
  QTest::newRow("15 past, open") << -15 << TaskStatus::generated << "已截止" << true << true;
  QTest::newRow("16 past, open") << -16 << TaskStatus::todo << "已截止" << false << false;
  QTest::newRow("5 past, filed") << -5 << TaskStatus::accepted << "已截止" << true << false;
  QTest::newRow("5 past, paid") << -5 << TaskStatus::paid << "已截止" << true << false;
}

void TstFilingPages::monthCellMarks() {
  QFETCH(int, days);
  QFETCH(TaskStatus, status);
  QFETCH(QString, text);
  QFETCH(bool, urgent);
  QFETCH(bool, tinted);
  auto s = BookBuilder().task(TaskBuilder(TaxKind::iit, "2026-03").status(status)).store();
  // The deadline comes from filingDue of the task's month, and the cell's deadline text and day
  // count are measured against it.
  const DateTime due = filingDue(kMarch);
  // Puts the clock 10 hours into the day. The cell must still report whole days, so the row with
  // days=3 expects 3 and not 2 or 4.
  const DateTime now = due.addDays(-days).addMicros(10LL * 3600 * 1000000);
  const FilingMonthCell c = cellOf(*s, 3, now);
  QCOMPARE(c.status, text);
  QCOMPARE(c.days, qint64(days));
  QCOMPARE(c.urgent, urgent);
  QCOMPARE(c.tinted, tinted);
  // The deadline text is the month and day of due, joined by "/" with no padding.
  QCOMPARE(c.deadline, QStringLiteral("%1/%2").arg(due.month()).arg(due.day()));
}

void TstFilingPages::cellDotsAndSelection() {
  BookBuilder b;
  // Adds five March tasks with only vat paid, then one "other" task with its own id and title,
  // which makes six March tasks in total.
  for (TaxKind k : {TaxKind::vat, TaxKind::surtax, TaxKind::cit, TaxKind::iit, TaxKind::stamp})
    b.task(
        TaskBuilder(k, "2026-03").status(k == TaxKind::vat ? TaskStatus::paid : TaskStatus::todo));
  b.task(TaskBuilder(TaxKind::other, "2026-03").id("other-x-2026Q1").title("x"));
  auto s = b.store();
  const DateTime now = DateTime::of(2026, 4, 1);
  const FilingPageData d = filingPage(*s, {kMarch, 2026}, now);
  // Six tasks yield only four dots, and the paid vat dot comes first. openCount counts the five
  // tasks that are not paid.
  QCOMPARE(d.cells[2].dots.size(), 4);
  QCOMPARE(d.cells[2].dots.first(), TaskStatus::paid);
  QCOMPARE(d.cells[2].openCount, 5);
  // The March cell is selected because the selected month's year matches the shown year, 2026.
  QVERIFY(d.cells[2].selected);
  QCOMPARE(d.yearTitle, QStringLiteral("2026 征期"));

  // The year arrows move the calendar only: the month card keeps March of 2026.
  const FilingPageData next = filingPage(*s, {kMarch, 2027}, now);
  // When 2027 is shown, no cell is selected, yet the month card still lists all six March tasks.
  QVERIFY(std::none_of(next.cells.cbegin(), next.cells.cend(), [](auto& c) { return c.selected; }));
  QCOMPARE(next.monthTitle, QStringLiteral("2026年3月"));
  QCOMPARE(next.rows.size(), 6);
}

void TstFilingPages::monthCardTasksAndNote() {
  // The tasks go in as stamp, iit, vat; the assertion below expects them back as vat, iit, stamp,
  // so the rows follow their own order rather than the order of insertion.
  auto s = BookBuilder()
               .task(TaskBuilder(TaxKind::stamp, "2026-02").amount(1200))
               .task(TaskBuilder(TaxKind::iit, "2026-02").filed("2026-03-10", "A-1"))
               .task(TaskBuilder(TaxKind::vat, "2026-02"))
               .store();
  const DateTime feb = DateTime::of(2026, 2, 1);
  const DateTime now = DateTime::of(2026, 3, 5);
  FilingPageData d = filingPage(*s, {feb, 2026}, now);
  QStringList kinds;
  for (const auto& r : d.rows)
    kinds << r.label;
  QCOMPARE(kinds, (QStringList{TaxKindX::label(TaxKind::vat), TaxKindX::label(TaxKind::iit),
                               TaxKindX::label(TaxKind::stamp)}));
  // A filed task's sub line shows its receipt, and a task that is not filed shows its deadline
  // instead.
  QCOMPARE(d.rows[1].sub, QStringLiteral("回执 A-1"));
  QVERIFY(d.rows[0].sub.startsWith(QStringLiteral("截止 ")));
  // Amounts are stored in hundredths, so 1200 renders as "12.00".
  QCOMPARE(d.rows[2].amount, QStringLiteral("12.00"));
  // February is not a quarter end. Under the default cycle, whose hint reads quarterly, the page
  // shows the quarter note.
  QVERIFY(d.quarterNote);
  QCOMPARE(d.kindHint, QStringLiteral("小规模 · 按季申报"));

  // A quarter end, a monthly filer and an empty month show no note.
  QVERIFY(!filingPage(*s, {kMarch, 2026}, now).quarterNote);
  QVERIFY(!filingPage(*s, {DateTime::of(2026, 4, 1), 2026}, now).quarterNote);
  // Switching to monthly filing removes the note and changes the hint, along with the first kind's
  // frequency and basis text.
  s->company.filingCycle = QStringLiteral("month");
  d = filingPage(*s, {feb, 2026}, now);
  QVERIFY(!d.quarterNote);
  QCOMPARE(d.kindHint, QStringLiteral("一般纳税人 · 按月申报"));
  QCOMPARE(d.kinds[0].freq, QStringLiteral("按月"));
  QCOMPARE(d.kinds[0].basis, QStringLiteral("一般纳税人销项减进项"));
}

void TstFilingPages::annualChipsOfTheShownYear() {
  // Two annual tasks are due in 2027 for period 2026, and one is due in 2026 for period 2025.
  auto s = BookBuilder()
               .task(TaskBuilder(TaxKind::annual, "2025-汇算").due("2026-05-31"))
               .task(TaskBuilder(TaxKind::annual, "2026-汇算").due("2027-05-31"))
               .task(TaskBuilder(TaxKind::annual, "2026-工商年报").due("2027-06-30"))
               .store();
  const FilingPageData d = filingPage(*s, {kMarch, 2026}, DateTime::of(2026, 3, 5));
  // Only the tasks whose period is the shown year 2026 become chips, even though they fall due in
  // 2027; the 2025 task due in 2026 is left out.
  QCOMPARE(d.annualChips, (QStringList{QStringLiteral("企业所得税汇算清缴 · 2027-05-31"),
                                       QStringLiteral("工商年报 · 2027-06-30")}));
}

void TstFilingPages::nextDeadlineOfAKind() {
  auto s =
      BookBuilder()
          .task(TaskBuilder(TaxKind::vat, "2026-03").due("2026-04-20").status(TaskStatus::paid))
          .task(TaskBuilder(TaxKind::cit, "2026-03").due("2026-04-20"))
          .task(TaskBuilder(TaxKind::cit, "2026-06").due("2026-07-15"))
          .task(TaskBuilder(TaxKind::iit, "2026-02").due("2026-03-16"))
          .store();
  // The time is 18:00 on the deadline day, so a deadline today must still count as upcoming at any
  // hour. The stamp kind has no task at all, and nullopt asks about no kind.
  const DateTime now = DateTime::of(2026, 4, 20, 18);
  QCOMPARE(nextDeadline(*s, TaxKind::vat, now), QStringLiteral("本期已报"));
  QCOMPARE(nextDeadline(*s, TaxKind::cit, now), QStringLiteral("2026-04-20")); // due today counts
  QCOMPARE(nextDeadline(*s, TaxKind::iit, now), QStringLiteral("本期已报"));   // only past ones
  QCOMPARE(nextDeadline(*s, TaxKind::stamp, now), QStringLiteral("待生成"));
  QCOMPARE(nextDeadline(*s, std::nullopt, now), QStringLiteral("按税局通知"));
}

void TstFilingPages::addTaxRows_data() {
  QTest::addColumn<QString>("cycle");
  QTest::addColumn<int>("month");
  QTest::addColumn<QStringList>("freqs");
  // With quarterly filing, February gives a single monthly row. March, a quarter end, gives five,
  // with quarterly rows next to the monthly ones. With monthly filing, February gives three rows,
  // and March adds the quarterly prepayment rows to make five.
  QTest::newRow("quarterly Feb") << "quarter" << 2 << QStringList{"按月 · 2026-02"};
  QTest::newRow("quarterly Mar") << "quarter" << 3
                                 << QStringList{"按季 · 2026Q1", "随增值税 · 按季",
                                                "按季预缴 · 2026Q1", "按月 · 2026-03",
                                                "按季 · 2026Q1"};
  QTest::newRow("monthly Feb") << "month" << 2
                               << QStringList{"按月 · 2026-02", "随增值税 · 按月",
                                              "按月 · 2026-02"};
  QTest::newRow("monthly Mar") << "month" << 3
                               << QStringList{"按月 · 2026-03", "随增值税 · 按月",
                                              "按季预缴 · 2026Q1", "按月 · 2026-03",
                                              "按季 · 2026Q1"};
}

void TstFilingPages::addTaxRows() {
  QFETCH(QString, cycle);
  QFETCH(int, month);
  QFETCH(QStringList, freqs);
  auto s = BookBuilder().store();
  s->company.filingCycle = cycle;
  // Asking on the 12th still yields a period on the 1st of that month.
  const AddTaxSelection sel = addTaxPreselection(*s, DateTime::of(2026, month, 12));
  QCOMPARE(sel.period, DateTime::of(2026, month, 1));
  const AddTaxData d = addTaxDialog(*s, sel);
  QStringList got;
  for (const AddTaxRow& r : d.rows) {
    got << r.freq;
    // In an empty book every offered row starts selected, so the selection size equals the row
    // count and the confirm label shows that count.
    QVERIFY(r.selected);
  }
  QCOMPARE(got, freqs);
  QCOMPARE(sel.kinds.size(), freqs.size());
  QCOMPARE(d.confirmLabel, QStringLiteral("加入申报 %1 项").arg(freqs.size()));
  QCOMPARE(d.monthTag, QStringLiteral("2026年%1月").arg(month));
  // The footer joins the month tag with dateStr of the month's filingDue.
  QCOMPARE(d.footer, QStringLiteral("2026年%1月 · 截止 ").arg(month) +
                         dateStr(filingDue(DateTime::of(2026, month, 1))));
}

void TstFilingPages::addTaxDoneKindsAndLabel() {
  auto s = BookBuilder().task(TaskBuilder(TaxKind::vat, "2026-03").id("vat-2026-03")).store();
  // Vat already has a task for March, so the preselection leaves it out, and its row, listed
  // first, shows done and unselected.
  AddTaxSelection sel = addTaxPreselection(*s, kMarch);
  QVERIFY(!sel.kinds.contains(TaxKind::vat));
  AddTaxData d = addTaxDialog(*s, sel);
  QCOMPARE(rowLabels(d).first(), TaxKindX::label(TaxKind::vat) + "=done");
  toggleAddTaxKind(*s, sel, TaxKind::vat); // a done row takes no click
  QVERIFY(!sel.kinds.contains(TaxKind::vat));

  // The planner adds the other four kinds, and each addKind must succeed for the later state to
  // hold.
  for (TaxKind k : {TaxKind::surtax, TaxKind::cit, TaxKind::iit, TaxKind::stamp})
    QVERIFY(TaxPlanner::addKind(*s, k, kMarch));
  sel = addTaxPreselection(*s, kMarch);
  d = addTaxDialog(*s, sel);
  // With every kind done, five rows remain but nothing is selected. Confirm is disabled with a
  // prompt label, and confirming adds no tasks.
  QVERIFY(sel.kinds.isEmpty());
  QCOMPARE(d.rows.size(), 5);
  QVERIFY(!d.canConfirm);
  QCOMPARE(d.confirmLabel, QStringLiteral("选一个要加的税种"));
  QCOMPARE(confirmAddTax(*s, sel), 0);
}

void TstFilingPages::addTaxFeesByQuarter_data() {
  QTest::addColumn<DateTime>("period");
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("due");
  QTest::addColumn<QString>("quarter");
  // Any month maps to its quarter. February 2026 stores the period key 2026-03 (the quarter's last
  // month), the due date 2026-04-15 and the quarter id 2026Q1; November stores 2026-12, 2027-01-15
  // and 2026Q4.
  QTest::newRow("Q1") << DateTime::of(2026, 2, 1) << "2026-03"
                      << "2026-04-15"
                      << "2026Q1";
  QTest::newRow("Q4") << DateTime::of(2026, 11, 1) << "2026-12"
                      << "2027-01-15"
                      << "2026Q4";
}

void TstFilingPages::addTaxFeesByQuarter() {
  QFETCH(DateTime, period);
  QFETCH(QString, key);
  QFETCH(QString, due);
  QFETCH(QString, quarter);
  auto s = BookBuilder().store();
  AddTaxSelection sel = addTaxPreselection(*s, period);
  // Loops over a copy because toggling edits sel.kinds. Toggling every preselected kind clears
  // them all, so only the two fees get counted.
  for (TaxKind k : QList<TaxKind>(sel.kinds))
    toggleAddTaxKind(*s, sel, k);
  toggleAddTaxFee(*s, sel, QStringLiteral("消费税"));
  toggleAddTaxFee(*s, sel, QStringLiteral("房产税"));
  QCOMPARE(addTaxDialog(*s, sel).confirmLabel, QStringLiteral("加入申报 2 项"));
  QCOMPARE(confirmAddTax(*s, sel), 2);
  QCOMPARE(s->tasks.size(), 2);
  // A fee task's id is "other-", then the fee name, "-", then the quarter id.
  const auto t = s->taskById("other-消费税-" + quarter);
  QVERIFY(t);
  QCOMPARE(t->kind, TaxKind::other);
  QCOMPARE(t->period, key);
  QCOMPARE(dateStr(t->due), due);
  QCOMPARE(t->title, QStringLiteral("消费税"));
  QCOMPARE(t->status, TaskStatus::todo);
  QCOMPARE(t->channel, QStringLiteral("本地申报包"));
  QVERIFY(s->taskById("other-房产税-" + quarter));

  // The chip of a fee with a task shows done and takes no click.
  sel = addTaxPreselection(*s, period);
  toggleAddTaxFee(*s, sel, QStringLiteral("消费税"));
  QVERIFY(sel.fees.isEmpty());
  const AddTaxData d = addTaxDialog(*s, sel);
  // The test expects the chip at index 4 to be done here. Adding the same fee again directly
  // creates nothing.
  QVERIFY(d.chips[4].done);
  QCOMPARE(addOtherFees(*s, {QStringLiteral("消费税")}, period), 0);
}

void TstFilingPages::addTaxAmountsMatchThePlanner() {
  // Runs under both cycles. The amount shown for each kind before confirming must equal the amount
  // stored on the task created for it.
  for (const QString& cycle : {QStringLiteral("quarter"), QStringLiteral("month")}) {
    auto s = demoBook(cycle);
    const DateTime sep = DateTime::of(2026, 9, 1);
    QList<qint64> shown;
    for (TaxKind k : {TaxKind::vat, TaxKind::surtax, TaxKind::cit, TaxKind::iit, TaxKind::stamp})
      shown << addTaxAmount(*s, k, sep);
    const AddTaxSelection sel = addTaxPreselection(*s, sep);
    QCOMPARE(confirmAddTax(*s, sel), 5);
    int i = 0;
    for (TaxKind k : {TaxKind::vat, TaxKind::surtax, TaxKind::cit, TaxKind::iit, TaxKind::stamp}) {
      // The created tasks are found by the kind's enum name followed by "-2026-09".
      const auto t = s->taskById(enumName(k) + "-2026-09");
      QVERIFY(t);
      QCOMPARE(t->amount, shown[i++]);
    }
    // After the tasks are added, the store's tasks must remain in order of due date.
    QVERIFY(std::is_sorted(s->tasks.cbegin(), s->tasks.cend(),
                           [](auto& a, auto& b) { return a->due < b->due; }));
  }
}

void TstFilingPages::taskPanelDetails() {
  auto s = demoBook(QStringLiteral("quarter"));
  // The amount is in hundredths, so 1234 is shown as "¥12.34".
  TaxTask vat = TaskBuilder(TaxKind::vat, "2026-12").due("2027-01-15").amount(1234);
  FilingTaskPanelData d = filingTaskPanel(*s, vat);
  QCOMPARE(d.title, TaxKindX::label(TaxKind::vat));
  QCOMPARE(d.subtitle, QStringLiteral("2026年12月 · 截止 2027年1月15日"));
  QCOMPARE(d.amount, QStringLiteral("¥12.34"));
  // Under quarterly filing, a December vat task reports the whole fourth quarter, October through
  // December.
  const VatResult quarter = calcVat(*s, DateTime::of(2026, 10, 1), DateTime::of(2026, 12, 31));
  QCOMPARE(d.details.size(), 7);
  QCOMPARE(d.details[3].second, money(quarter.sales, true));
  QCOMPARE(d.details[6].second, money(quarter.payable, true));

  s->company.filingCycle = QStringLiteral("month");
  const VatResult december = calcVat(*s, DateTime::of(2026, 12, 1), DateTime::of(2026, 12, 31));
  // This guard makes sure the two periods really differ, so the next check can tell monthly from
  // quarterly.
  QVERIFY(december.sales != quarter.sales);
  QCOMPARE(filingTaskPanel(*s, vat).details[3].second, money(december.sales, true));

  // The same task is reused with other kinds. Surtax shows the city tax line, and cit shows the
  // profit computed to 31 December.
  vat.kind = TaxKind::surtax;
  d = filingTaskPanel(*s, vat);
  QCOMPARE(d.details[3].first, QStringLiteral("城建税 7%"));
  QCOMPARE(d.details[3].second, money(december.cityTax, true));

  vat.kind = TaxKind::cit;
  d = filingTaskPanel(*s, vat);
  QCOMPARE(d.details[3].second, money(calcCit(*s, DateTime::of(2026, 12, 31)).profit, true));

  // With the tax number cleared, the iit, stamp and other panels shrink to three rows, and the
  // last row shows the unfilled placeholder.
  s->company.taxNo.clear();
  for (TaxKind k : {TaxKind::iit, TaxKind::stamp, TaxKind::other}) {
    vat.kind = k;
    d = filingTaskPanel(*s, vat);
    QCOMPARE(d.details.size(), 3);
    QCOMPARE(d.details[2], qMakePair(QStringLiteral("纳税人识别号"), QStringLiteral("未填写")));
  }
}

void TstFilingPages::markingATask() {
  TaxTask t = TaskBuilder(TaxKind::vat, "2026-03").amount(5000).status(TaskStatus::paid);
  const DateTime now = DateTime::of(2026, 4, 2, 9);
  // The receipt is trimmed of surrounding spaces and tabs, filedAt takes the given time, and the
  // amount is left alone.
  markTask(t, TaskStatus::accepted, QStringLiteral("  NO-77 \t"), now);
  QCOMPARE(t.status, TaskStatus::accepted);
  QCOMPARE(t.receipt, QStringLiteral("NO-77"));
  QCOMPARE(t.filedAt, std::optional<DateTime>(now));
  QCOMPARE(t.amount, qint64(5000));
  // Marking again with an empty receipt clears the old one and stamps the new time.
  markTask(t, TaskStatus::paid, QString(), now.addDays(1));
  QCOMPARE(t.receipt, QString());
  QCOMPARE(t.filedAt, std::optional<DateTime>(now.addDays(1)));
}

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstFilingPages)
#include "tst_filing_pages.moc"
