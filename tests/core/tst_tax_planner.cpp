/*
 * Checks the tax planner against the demo book and small hand-made stores. It covers the full-year
 * plan of filing tasks with their ids, due dates and amounts, and how refresh merges that plan
 * into the store's tasks. It also covers which open and due tasks are picked, adding a single task
 * of one kind, and the filing data of one period. Helpers build tasks and posted vouchers and
 * reduce plans to id lists, so a failure prints a readable diff. Tests whose results depend on the
 * current time fix it through Clock, and cleanup resets it after every test.
 */
#include "core/base/clock.h"
#include "core/base/tokens.h"
#include "core/store/store.h"
#include "core/tax/tax_planner.h"
#include "tests/support/books.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace qj;

// Registers DateTime with the meta-type system so it can serve as a column type in addColumn and
// QFETCH of the data-driven tests.
Q_DECLARE_METATYPE(qj::DateTime)

namespace {

// The demo book's records, without running the planner. Quarterly, small-scale, small-profit,
// surtaxes halved (the company defaults).
void fillDemo(AppStore& s) { BookBuilder().demoRecords().addTo(s); }

std::shared_ptr<TaxTask> task(TaxKind kind, const QString& period, const DateTime& due,
                              TaskStatus status = TaskStatus::todo) {
  return TaskBuilder(kind, period).due(due).status(status);
}

// The debit account gets `amount` as debit, the credit account a zero debit and `amount` as
// credit, so the voucher balances. The id comes from the date's ISO text, so two vouchers made for
// the same date would share an id.
std::shared_ptr<Voucher> posted(const DateTime& date, const QString& debit, const QString& credit,
                                qint64 amount) {
  return VoucherBuilder(date)
      .id(QStringLiteral("t-%1").arg(date.toIso()))
      .line(debit, amount)
      .line(credit, 0, amount)
      .posted();
}

// Reduces a plan to its ids so QCOMPARE prints both lists when order or contents differ.
QStringList ids(const QList<PlannedTask>& plan) {
  QStringList out;
  for (const auto& p : plan) {
    out << p.id();
  }
  return out;
}

// A null pointer shows as (null) instead of being dereferenced, so a missing task fails the
// comparison rather than crashing the run.
QStringList ids(const QList<std::shared_ptr<TaxTask>>& tasks) {
  QStringList out;
  for (const auto& t : tasks) {
    out << (t ? t->id : QStringLiteral("(null)"));
  }
  return out;
}

// Used where only the number of tasks per kind matters, not their order.
int countKind(const QList<PlannedTask>& plan, TaxKind kind) {
  return int(std::count_if(plan.begin(), plan.end(),
                           [kind](const PlannedTask& p) { return p.kind == kind; }));
}

// Late in the planned year, so in planDemo the start month comes from the January vouchers rather
// than from today.
const DateTime kToday = DateTime::of(2026, 12, 10, 9, 30);

// Hand-worked figures of the demo book. Year-to-date profit before tax: 7,492,059 cents at the
// end of September, 21,123,524 at the end of the year; CIT at 5 %.
constexpr qint64 kCitSep = 374603;  // 374602.95
constexpr qint64 kCitDec = 1056176; // 1056176.2
// Stamp tax at 0.015 % of the quarter's sales: 11,881,188 and 9,702,970 + 13,366,337.
constexpr qint64 kStampSep = 1782;
constexpr qint64 kStampDec = 3460;
// Withholding of the two employees: 3,600 + 1,200 every month.
constexpr qint64 kIit = 4800;

} // namespace

class TstTaxPlanner : public QObject {
  Q_OBJECT
private slots:
  // Undoes any Clock::setFixed of the finished test so a fixed time cannot carry into the next
  // one.
  void cleanup() { Clock::reset(); }

  void planDemo() {
    AppStore s;
    fillDemo(s);
    // The demo vouchers begin in January, so the plan covers all twelve months although today is
    // in December.
    const QList<PlannedTask> plan = TaxPlanner::plan(s, 2026, kToday);
    // The vouchers start in January; a quarterly filer has VAT only at quarter ends, and the
    // quarter's sales stay under the exemption limit.
    QStringList want;
    // Builds the expected ids in the planner's output order: month by month, and within a
    // quarter-end month the kinds as vat, surtax, cit, iit, stamp.
    for (int m = 1; m <= 12; ++m) {
      const QString k = QStringLiteral("2026-%1").arg(m, 2, 10, QChar(u'0'));
      const QStringList kinds =
          m % 3 == 0 ? QStringList{"vat", "surtax", "cit", "iit", "stamp"} : QStringList{"iit"};
      for (const QString& kind : kinds) {
        want << kind + u'-' + k;
      }
    }
    // The two yearly tasks follow all twelve months.
    want << QStringLiteral("annual-2026-汇算") << QStringLiteral("annual-2026-工商年报");
    QCOMPARE(ids(plan), want);
    // 8 plain months × 1 + 4 quarter ends × 5 + 2 annual = 30.
    QCOMPARE(plan.size(), 30);

    QMap<QString, PlannedTask> byId;
    for (const auto& p : plan) {
      byId.insert(p.id(), p);
    }
    // A missing id yields a default PlannedTask from byId.value, so it fails on the due date
    // instead of crashing. A failing QCOMPARE returns only from this lambda, so the later checks
    // still run and report.
    const auto check = [&](const char* id, const DateTime& due, qint64 amount) {
      const PlannedTask p = byId.value(QString::fromUtf8(id));
      QCOMPARE(p.due, due);
      QCOMPARE(p.amount, amount);
    };
    // Due days differ by period: September's tasks fall due on 26 October, January's withholding
    // on 24 February and November's on 15 December.
    check("vat-2026-09", DateTime::of(2026, 10, 26), 0);
    check("surtax-2026-12", DateTime::of(2027, 1, 15), 0);
    // A task is planned for its period even when nothing is owed, as here with a zero
    // first-quarter CIT.
    check("cit-2026-03", DateTime::of(2026, 4, 20), 0);
    check("cit-2026-09", DateTime::of(2026, 10, 26), kCitSep);
    check("cit-2026-12", DateTime::of(2027, 1, 15), kCitDec);
    check("stamp-2026-06", DateTime::of(2026, 7, 15), 0);
    check("stamp-2026-09", DateTime::of(2026, 10, 26), kStampSep);
    check("stamp-2026-12", DateTime::of(2027, 1, 15), kStampDec);
    check("iit-2026-01", DateTime::of(2026, 2, 24), kIit);
    check("iit-2026-11", DateTime::of(2026, 12, 15), kIit);
    // The yearly tasks fall due in the following year and carry no computed amount.
    check("annual-2026-汇算", DateTime::of(2027, 5, 31), 0);
    check("annual-2026-工商年报", DateTime::of(2027, 6, 30), 0);
    // The annual period is the year plus a suffix rather than a month, and the id is still kind,
    // hyphen and period.
    QCOMPARE(byId.value(QStringLiteral("annual-2026-汇算")).period, QStringLiteral("2026-汇算"));
  }

  void planMonthlyFiler() {
    AppStore s;
    fillDemo(s);
    // Monthly filing makes VAT and its surtaxes monthly, while CIT and stamp tax stay quarterly.
    s.company.filingCycle = QStringLiteral("month");
    const QList<PlannedTask> plan = TaxPlanner::plan(s, 2026, kToday);
    // 12 × (vat, surtax, iit) + 4 × (cit, stamp) + 2 annual = 46.
    QCOMPARE(plan.size(), 12 * 3 + 4 * 2 + 2);
    QCOMPARE(countKind(plan, TaxKind::vat), 12);
    QCOMPARE(countKind(plan, TaxKind::surtax), 12);
    QCOMPARE(countKind(plan, TaxKind::iit), 12);
    QCOMPARE(countKind(plan, TaxKind::cit), 4);
    QCOMPARE(countKind(plan, TaxKind::stamp), 4);

    QMap<QString, qint64> amount;
    for (const auto& p : plan) {
      amount.insert(p.id(), p.amount);
    }
    // A month's sales over 100,000 yuan pay 1 %; surtaxes halved: 4158 + 1782 + 1188.
    QCOMPARE(amount.value(QStringLiteral("vat-2026-09")), qint64(118812));
    // Each surtax is rounded on its own before summing: halves of 7 %, 3 % and 2 % of 118,812 give
    // 4,158.42, 1,782.18 and 1,188.12.
    QCOMPARE(amount.value(QStringLiteral("surtax-2026-09")), qint64(7128));
    QCOMPARE(amount.value(QStringLiteral("vat-2026-10")), qint64(0)); // 97,029.70 yuan: exempt
    // 13,366,337 × 1 % = 133,663.37 → 133,663.
    QCOMPARE(amount.value(QStringLiteral("vat-2026-11")), qint64(133663));
    QCOMPARE(amount.value(QStringLiteral("surtax-2026-11")), qint64(8020)); // 4678 + 2005 + 1337
    // Stamp tax still covers the quarter.
    QCOMPARE(amount.value(QStringLiteral("stamp-2026-12")), kStampDec);
  }

  void planStartMonth_data() {
    QTest::addColumn<DateTime>("firstVoucher"); // invalid: no vouchers
    QTest::addColumn<DateTime>("today");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("first");
    QTest::addColumn<int>("count");

    // The plan starts at the earliest voucher's month whether today is before or after it. The
    // count is 15 = August 1 + September 5 + October 1 + November 1 + December 5 + 2 annual.
    QTest::newRow("vouchers from August, today March")
        << DateTime::of(2026, 8, 20) << DateTime::of(2026, 3, 5) << 2026 << "iit-2026-08" << 15;
    QTest::newRow("vouchers from August, today November")
        << DateTime::of(2026, 8, 20) << DateTime::of(2026, 11, 5) << 2026 << "iit-2026-08" << 15;
    // With no vouchers the plan starts at today's month. The count is 28 = March 5 + June,
    // September and December 15 + six plain months + 2 annual.
    QTest::newRow("no vouchers") << DateTime() << DateTime::of(2026, 3, 5) << 2026 << "vat-2026-03"
                                 << 28;
    // The earliest voucher lies in 2025, outside the planned year, so today's month, May, starts
    // the plan even though an October 2026 voucher exists. The count is 20 monthly tasks + 2 = 22.
    QTest::newRow("vouchers of another year")
        << DateTime::of(2025, 2, 1) << DateTime::of(2026, 5, 5) << 2026 << "iit-2026-05" << 22;
    // Planning 2027 from December 2026 with no vouchers applies today's month number to the
    // planned year, leaving December 2027's five tasks and the two annual ones.
    QTest::newRow("future year, today's month")
        << DateTime() << DateTime::of(2026, 12, 5) << 2027 << "vat-2027-12" << 7;
  }
  void planStartMonth() {
    QFETCH(DateTime, firstVoucher);
    QFETCH(DateTime, today);
    QFETCH(int, year);
    AppStore s;
    if (firstVoucher.isValid()) {
      // Later vouchers first: the earliest date decides, not the list order.
      s.vouchers = {
          posted(DateTime::of(2026, 10, 1), QStringLiteral("1001"), QStringLiteral("5001"), 1),
          posted(firstVoucher, QStringLiteral("1001"), QStringLiteral("5001"), 1)};
    }
    const QList<PlannedTask> plan = TaxPlanner::plan(s, year, today);
    QTEST(plan.first().id(), "first");
    QTEST(int(plan.size()), "count");
  }

  void refreshDemo() {
    // refresh is given no date; with Clock fixed at kToday it plans the same 30 tasks as planDemo.
    Clock::setFixed(kToday);
    AppStore s;
    fillDemo(s);
    // A task of a kind the plan does not contain, to show that refresh leaves foreign tasks and
    // their amounts untouched.
    auto other = task(TaxKind::other, QStringLiteral("2026-05"), DateTime::of(2026, 6, 1));
    other->amount = 123;
    s.tasks = {other};
    // Counts changed() emissions: one per insertion, none when refresh finds nothing to insert.
    QSignalSpy touched(&s, &AppStore::changed);

    // The return value counts inserted tasks only; amounts recalculated in place do not add to it.
    QCOMPARE(TaxPlanner::refresh(s, 2026), 30);
    QCOMPARE(s.tasks.size(), 31);
    QCOMPARE(touched.count(), 30); // once per new task
    // New tasks are merged into due-date order, with the earlier 'other' task (due 1 June) ending
    // up among them.
    for (int i = 1; i < s.tasks.size(); ++i) {
      QVERIFY2(s.tasks[i - 1]->due <= s.tasks[i]->due, qPrintable(s.tasks[i]->id));
    }
    const auto cit = s.taskById(QStringLiteral("cit-2026-09"));
    QVERIFY(cit);
    QCOMPARE(cit->kind, TaxKind::cit);
    QCOMPARE(cit->period, QStringLiteral("2026-09"));
    QCOMPARE(cit->due, DateTime::of(2026, 10, 26));
    QCOMPARE(cit->amount, kCitSep);
    QCOMPARE(cit->status, TaskStatus::todo);
    // A fresh task has no filed time, an empty receipt and title, and the fixed channel string
    // below.
    QVERIFY(!cit->filedAt);
    QCOMPARE(cit->receipt, QString());
    QCOMPARE(cit->channel, QStringLiteral("本地申报包"));
    QCOMPARE(cit->title, QString());
    // The second annual task, due 30 June 2027, is the latest due date and so ends the sorted
    // list.
    QCOMPARE(s.tasks.last()->id, QStringLiteral("annual-2026-工商年报"));
    QVERIFY(s.taskById(QStringLiteral("other-2026-05")) == other); // left alone

    // Nothing new: no task made, nothing announced.
    touched.clear();
    // Every planned id is already present, so nothing is inserted.
    QCOMPARE(TaxPlanner::refresh(s, 2026), 0);
    QCOMPARE(s.tasks.size(), 31);
    QCOMPARE(touched.count(), 0);

    // Tasks that left `todo` keep their amounts; due dates always follow the rules.
    cit->status = TaskStatus::paid;
    // A changed due date is rewritten by the next refresh even on a paid task.
    cit->due = DateTime::of(2026, 1, 1);
    const auto iitDec = s.taskById(QStringLiteral("iit-2026-12"));
    iitDec->status = TaskStatus::generated;
    // A 1,000,000-cent September credit to 5001 raises year-to-date profit to 22,123,524. That
    // would change September's CIT if it were still recalculated.
    s.vouchers.append(posted(DateTime::of(2026, 9, 20), QStringLiteral("100201"),
                             QStringLiteral("5001"), 1000000));
    s.employees.removeLast(); // 王若溪 leaves: 3,600 a month remain
    QCOMPARE(TaxPlanner::refresh(s, 2026), 0);
    QCOMPARE(cit->amount, kCitSep);
    QCOMPARE(cit->due, DateTime::of(2026, 10, 26));
    QCOMPARE(iitDec->amount, kIit);
    QCOMPARE(s.taskById(QStringLiteral("iit-2026-11"))->amount, qint64(3600));
    // 22,123,524 at 5 % less the paid third quarter: 1106176 - 374603.
    QCOMPARE(s.taskById(QStringLiteral("cit-2026-12"))->amount, qint64(731573));
    // The foreign task's amount survives every refresh.
    QCOMPARE(other->amount, qint64(123));
  }

  void openTasks() {
    // Today is 10 April at 08:00: the task due 8 April is two days overdue, the one due 9 April
    // one day.
    Clock::setFixed(DateTime::of(2026, 4, 10, 8));
    AppStore s;
    const auto d = [](int y, int m, int day) { return DateTime::of(y, m, day); };
    s.tasks = {
        task(TaxKind::vat, QStringLiteral("2026-02"), d(2026, 4, 8)), // day before yesterday
        task(TaxKind::vat, QStringLiteral("2026-03"), d(2026, 4, 9)), // yesterday
        task(TaxKind::vat, QStringLiteral("2026-04"), d(2026, 4, 20)),
        task(TaxKind::cit, QStringLiteral("2026-03"), d(2026, 4, 20)),
        task(TaxKind::iit, QStringLiteral("2026-03"), d(2026, 4, 15), TaskStatus::paid),
        task(TaxKind::iit, QStringLiteral("2026-04"), d(2026, 5, 15), TaskStatus::uploaded),
        task(TaxKind::stamp, QStringLiteral("2026-03"), d(2026, 4, 20)),
        task(TaxKind::surtax, QStringLiteral("2026-03"), d(2026, 4, 12)),
        task(TaxKind::annual, QStringLiteral("2026-汇算"), d(2027, 5, 31)),
        task(TaxKind::other, QStringLiteral("2026-06"), d(2026, 6, 30)),
    };
    // `other` leads wherever its date; the rest, one per kind, by due date.
    const QStringList all{QStringLiteral("other-2026-06"),   QStringLiteral("vat-2026-03"),
                          QStringLiteral("surtax-2026-03"),  QStringLiteral("cit-2026-03"),
                          QStringLiteral("stamp-2026-03"),   QStringLiteral("iit-2026-04"),
                          QStringLiteral("annual-2026-汇算")};
    // Dropped are vat-2026-02 (more than a day overdue), vat-2026-04 (behind the earlier vat task)
    // and iit-2026-03 (paid). The uploaded iit-2026-04 still counts as open.
    QCOMPARE(ids(TaxPlanner::openTasks(s, 99)), all);
    // The limit truncates after ordering.
    QCOMPARE(ids(TaxPlanner::openTasks(s, 4)), all.mid(0, 4));
    // A limit of zero gives nothing rather than everything.
    QVERIFY(TaxPlanner::openTasks(s, 0).isEmpty());

    // Without `other` the first kind by priority stays on top even when others are earlier.
    s.tasks.removeLast();
    // Paying vat-2026-03 makes vat-2026-04, due 20 April, the vat entry. It still leads, ahead of
    // the surtax due 12 April.
    s.tasks[1]->status = TaskStatus::paid;
    QCOMPARE(ids(TaxPlanner::openTasks(s, 3)),
             (QStringList{QStringLiteral("vat-2026-04"), QStringLiteral("surtax-2026-03"),
                          QStringLiteral("cit-2026-03")}));
    // A store without tasks gives an empty list.
    QVERIFY(TaxPlanner::openTasks(AppStore(), 4).isEmpty());
  }

  void dueTasks() {
    // Late on 10 April; the paid iit task due that day counts for neither method.
    Clock::setFixed(DateTime::of(2026, 4, 10, 23, 59));
    AppStore s;
    s.tasks = {
        task(TaxKind::vat, QStringLiteral("2026-03"), DateTime::of(2026, 4, 9)),
        task(TaxKind::cit, QStringLiteral("2026-03"), DateTime::of(2026, 4, 20)),
        task(TaxKind::vat, QStringLiteral("2026-06"), DateTime::of(2026, 7, 15)),
        task(TaxKind::iit, QStringLiteral("2026-03"), DateTime::of(2026, 4, 10), TaskStatus::paid)};
    // nextDue reaches back to yesterday; primaryDue looks from today, by kind.
    QCOMPARE(TaxPlanner::nextDue(s)->id, QStringLiteral("vat-2026-03"));
    // primaryDue skips both the overdue vat task and the earlier CIT due 20 April, and takes the
    // July vat task, so kind outranks date here.
    QCOMPARE(TaxPlanner::primaryDue(s)->id, QStringLiteral("vat-2026-06"));

    // Only overdue unpaid tasks: the earliest of them.
    s.tasks = {
        task(TaxKind::vat, QStringLiteral("2026-02"), DateTime::of(2026, 3, 16)),
        task(TaxKind::iit, QStringLiteral("2026-01"), DateTime::of(2026, 2, 24)),
        task(TaxKind::cit, QStringLiteral("2025-12"), DateTime::of(2026, 1, 20), TaskStatus::paid)};
    // With nothing due from today on, primaryDue falls back to the earliest unpaid overdue task:
    // 24 February before 16 March, with the paid CIT ignored.
    QCOMPARE(TaxPlanner::primaryDue(s)->id, QStringLiteral("iit-2026-01"));
    QCOMPARE(TaxPlanner::nextDue(s)->id, QStringLiteral("iit-2026-01"));

    for (auto& t : s.tasks) {
      t->status = TaskStatus::paid;
    }
    // Once every task is paid, primaryDue returns null; nextDue does so for a store without tasks.
    QVERIFY(!TaxPlanner::primaryDue(s));
    QVERIFY(!TaxPlanner::nextDue(AppStore()));
  }

  void addKind_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("cycle");
    QTest::addColumn<DateTime>("date");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<DateTime>("due");

    // Kinds travel through the table as int and are turned back with TaxKind(kind).
    const auto k = [](TaxKind x) { return int(x); };
    QTest::newRow("vat, quarter exempt")
        << k(TaxKind::vat) << "quarter" << DateTime::of(2026, 9, 17) << qint64(0)
        << DateTime::of(2026, 10, 26);
    // A monthly filer's September sales exceed the monthly limit, giving 118,812 as in
    // planMonthlyFiler; the time of day in `date` does not matter.
    QTest::newRow("vat, month") << k(TaxKind::vat) << "month" << DateTime::of(2026, 9, 30, 20)
                                << qint64(118812) << DateTime::of(2026, 10, 26);
    QTest::newRow("surtax, month") << k(TaxKind::surtax) << "month" << DateTime::of(2026, 9, 1)
                                   << qint64(7128) << DateTime::of(2026, 10, 26);
    // The task's period is the month of `date`, November here, even for a quarterly kind; it is
    // due 15 December.
    QTest::newRow("cit") << k(TaxKind::cit) << "quarter" << DateTime::of(2026, 11, 5) << kCitDec
                         << DateTime::of(2026, 12, 15);
    QTest::newRow("iit") << k(TaxKind::iit) << "quarter" << DateTime::of(2026, 5, 5) << kIit
                         << DateTime::of(2026, 6, 15);
    // Two months back from any month: August to October, 11,881,188 + 9,702,970.
    QTest::newRow("stamp, October") << k(TaxKind::stamp) << "month" << DateTime::of(2026, 10, 5)
                                    << qint64(3238) << DateTime::of(2026, 11, 16);
    // An 'other' task gets no computed amount but the same due date as other tasks of its period,
    // 26 October for September.
    QTest::newRow("other") << k(TaxKind::other) << "quarter" << DateTime::of(2026, 9, 5)
                           << qint64(0) << DateTime::of(2026, 10, 26);
  }
  void addKind() {
    QFETCH(int, kind);
    QFETCH(QString, cycle);
    QFETCH(DateTime, date);
    AppStore s;
    fillDemo(s);
    s.company.filingCycle = cycle;
    // A task of next year is already listed, so the new task must be inserted ahead of it rather
    // than appended.
    s.tasks = {task(TaxKind::vat, QStringLiteral("2027-01"), DateTime::of(2027, 2, 15))};
    const auto k = TaxKind(kind);
    // Starting from false proves that the later true comes from addKind.
    QVERIFY(!TaxPlanner::hasKind(s, k, date));
    QSignalSpy touched(&s, &AppStore::changed);

    // Success returns true and emits changed() exactly once.
    QVERIFY(TaxPlanner::addKind(s, k, date));
    QCOMPARE(touched.count(), 1);
    QVERIFY(TaxPlanner::hasKind(s, k, date));
    QCOMPARE(s.tasks.size(), 2);
    const auto t = s.tasks.first(); // sorted ahead of next year's task
    // Id and period come from the month of `date` alone.
    QCOMPARE(t->id, enumName(k) + u'-' + date.toIso().left(7));
    QCOMPARE(t->period, date.toIso().left(7));
    QTEST(t->amount, "amount");
    QTEST(t->due, "due");
    QCOMPARE(t->status, TaskStatus::todo);
    QCOMPARE(t->channel, QStringLiteral("本地申报包"));

    // Any date in the same month names the same period, so a second add is refused and announces
    // nothing.
    QVERIFY(!TaxPlanner::addKind(s, k, monthEnd(date)));
    QCOMPARE(s.tasks.size(), 2);
    QCOMPARE(touched.count(), 1);
  }
  void addAnnual() {
    AppStore s;
    // An annual task whose period has the shape of a month.
    s.tasks = {task(TaxKind::annual, QStringLiteral("2026-03"), DateTime::of(2026, 4, 20))};
    // hasKind does not match an annual task by such a month period.
    QVERIFY(!TaxPlanner::hasKind(s, TaxKind::annual, DateTime::of(2026, 3, 1)));
    // addKind refuses the annual kind and leaves the list unchanged.
    QVERIFY(!TaxPlanner::addKind(s, TaxKind::annual, DateTime::of(2026, 5, 1)));
    QCOMPARE(s.tasks.size(), 1);
  }

  void filingData_data() {
    QTest::addColumn<QString>("cycle");
    QTest::addColumn<DateTime>("date");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<qint64>("vatSales");
    QTest::addColumn<qint64>("stampBase");

    // An extra August sale of 1,000,000 sits before September's 11,881,188.
    QTest::newRow("month, quarter end") << "month" << DateTime::of(2026, 9, 30, 17) << "2026-09-01"
                                        << "2026-09-30" << qint64(11881188) << qint64(12881188);
    // Outside a quarter end the monthly filer's stamp base is the month alone. At a quarter end,
    // as in the row above, it spans July to September and picks up the August sale.
    QTest::newRow("month, other month") << "month" << DateTime::of(2026, 8, 1) << "2026-08-01"
                                        << "2026-08-31" << qint64(1000000) << qint64(1000000);
    // A quarterly filer gets the whole quarter for any day of a quarter-end month, August sale
    // included.
    QTest::newRow("quarter, quarter end") << "quarter" << DateTime::of(2026, 9, 2) << "2026-07-01"
                                          << "2026-09-30" << qint64(12881188) << qint64(12881188);
    // In a month that ends no quarter, the quarterly filer's window is that month.
    QTest::newRow("quarter, other month") << "quarter" << DateTime::of(2026, 10, 31) << "2026-10-01"
                                          << "2026-10-31" << qint64(9702970) << qint64(9702970);
  }
  void filingData() {
    QFETCH(QString, cycle);
    QFETCH(DateTime, date);
    QFETCH(QString, start);
    QFETCH(QString, end);
    AppStore s;
    fillDemo(s);
    s.company.filingCycle = cycle;
    // The extra sale copies the first demo invoice's other fields; the new id keeps it a separate
    // invoice.
    auto aug = std::make_shared<Invoice>(*s.invoices.first());
    aug->id = QStringLiteral("aug");
    aug->date = DateTime::of(2026, 8, 15);
    aug->amount = 1000000;
    aug->tax = 10000;
    s.invoices.append(aug);

    const FilingData d = TaxPlanner::filingData(s, date);
    // The window runs from the row's start to the month's end. Each figure is checked against the
    // standalone calculator over that same window.
    const DateTime from(QDate::fromString(start, Qt::ISODate));
    const DateTime to = monthEnd(date);
    QCOMPARE(d.period, date.toIso().left(7));
    QCOMPARE(d.start, start);
    QCOMPARE(d.end, end);
    QTEST(d.vat.sales, "vatSales");
    QCOMPARE(d.vat, calcVat(s, from, to));
    QTEST(d.stamp.base, "stampBase");
    // CIT and the balance sheet take only the end date; the other statements take the whole
    // window.
    QCOMPARE(d.cit, calcCit(s, to));
    QCOMPARE(d.bs.rows, balanceSheet(s, to).rows);
    QCOMPARE(d.pl.rows, incomeStatement(s, from, to).rows);
    QCOMPARE(d.cf.rows, cashFlow(s, from, to).rows);
    QCOMPARE(d.revenue, revenueOf(s, from, to));
    QCOMPARE(d.cost, costOf(s, from, to));
    QCOMPARE(d.profit, netProfit(s, from, to));
    QCOMPARE(d.due, qj::filingDue(date));
  }
  void filingDataSeptember() {
    // Fixed figures of the demo September for a monthly filer.
    AppStore s;
    fillDemo(s);
    s.company.filingCycle = QStringLiteral("month");
    // For a monthly filer the window is September alone.
    const FilingData d = TaxPlanner::filingData(s, DateTime::of(2026, 9, 30));
    QCOMPARE(d.revenue, qint64(11881188));
    QCOMPARE(d.cost, qint64(1800000));
    // The same 7,492,059 of which kCitSep is 5 %.
    QCOMPARE(d.profit, qint64(7492059));
    QCOMPARE(d.vat.payable, qint64(118812));
    QCOMPARE(d.cit.payable, kCitSep);
    QCOMPARE(d.stamp.tax, kStampSep);
    QCOMPARE(d.due, DateTime::of(2026, 10, 26));
    QCOMPARE(d.bs.title, QStringLiteral("资产负债表"));
  }
};

// Creates a QCoreApplication without GUI support, then runs the slots.
QTEST_GUILESS_MAIN(TstTaxPlanner)
#include "tst_tax_planner.moc"
