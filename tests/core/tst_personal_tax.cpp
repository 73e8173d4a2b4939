/*
 * Checks the personal tax arithmetic, all in cents: the income amount and withholding of labour
 * and royalty payments, cumulative salary withholding, business tax bands, the annual settlement
 * that combines them, and period totals. Fixtures are entry lists built from Row values and paired
 * with a profile in a PersonalBook, which the functions read by year and, optionally, by month.
 * The planner tests derive the task list from a book and today's date, then check that refresh on
 * a store adds only what is missing and keeps existing task objects. Tests that read the current
 * date fix Clock first; cleanup resets it after every test.
 */
#include "core/base/clock.h"
#include "core/books/seed.h"
#include "core/store/store.h"
#include "core/tax/personal_planner.h"
#include "core/tax/personal_tax.h"
#include "tests/support/records.h"

#include <QSignalSpy>
#include <QTest>

using namespace qj;

namespace {

// One entry of a fixture: month of 2026 (or a full date), kind, amount.
struct Row {
  DateTime date;
  IncomeKind kind;
  qint64 amount;
  // False makes entriesOf build an expense tagged with this kind instead of an income.
  bool income = true;
};
using Rows = QList<Row>;

// Keeps row order. Each row becomes an income entry or, when income is false, an expense carrying
// the row's kind.
QList<std::shared_ptr<PersonalEntry>> entriesOf(const Rows& rows) {
  QList<std::shared_ptr<PersonalEntry>> out;
  for (const Row& r : rows) {
    EntryBuilder e(r.date);
    out.append(r.income ? e.income(r.kind, r.amount) : e.expense(r.amount).kind(r.kind));
  }
  return out;
}

// Salary always lands on the 10th of a 2026 month.
Row salary(int month, qint64 amount) {
  return {DateTime::of(2026, month, 10), IncomeKind::salary, amount};
}

QList<std::shared_ptr<PersonalEntry>> demoEntries() { return sharedList(buildPersonalDemo()); }

// 800 yuan of social insurance and 1,000 of special deductions a month, 1,800 together, the same
// monthly figure the demo settlement's deductions use.
PersonalProfile demoProfile() {
  PersonalProfile p;
  p.social = 80000;
  p.special = 100000;
  return p;
}

// The period stays empty; these tasks are compared only by due date and status.
std::shared_ptr<TaxTask> task(const QString& id, const DateTime& due, TaskStatus status) {
  return TaskBuilder(TaxKind::iit, QString()).id(id).due(due).status(status);
}

using Planned = QList<QPair<QString, DateTime>>; // id, due

// Reduces a plan to id and due pairs, so a whole plan compares in one QCOMPARE.
Planned idsAndDues(const QList<PlannedPersonalTask>& plan) {
  Planned out;
  for (const auto& p : plan) {
    out.append({p.id(), p.due});
  }
  return out;
}

} // namespace

// QTest::addColumn and QFETCH need these types registered as metatypes.
Q_DECLARE_METATYPE(Rows)
Q_DECLARE_METATYPE(qj::IncomeKind)
Q_DECLARE_METATYPE(qj::DateTime)
Q_DECLARE_METATYPE(Planned)

class TstPersonalTax : public QObject {
  Q_OBJECT

private slots:
  // Runs after every test function, so a clock fixed by one test never leaks into the next.
  void cleanup() { Clock::reset(); }

  // The income amount is 0 up to 800 yuan, the amount less 800 up to 4,000, and 80 % above that,
  // rounded to the cent: 4,000.01 gives 3,200.008, so 3,200.01. Labour withholding takes 20 % of
  // it up to 20,000, 30 % less 2,000 up to 50,000, and 40 % less 7,000 above. So 20,000.02 gives
  // 6,000.006 less 2,000, which is 4,000.01. Royalties take 20 % of 70 % of the income amount:
  // 3,200 gives 448.
  void payment_data() {
    QTest::addColumn<IncomeKind>("kind");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<qint64>("incomeAmount");
    QTest::addColumn<qint64>("withheld");
    const auto svc = IncomeKind::service;
    const auto roy = IncomeKind::royalty;
    QTest::newRow("nothing") << svc << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("negative") << svc << qint64(-50000) << qint64(0) << qint64(0);
    QTest::newRow("800 yuan") << svc << qint64(80000) << qint64(0) << qint64(0);
    QTest::newRow("800.01 yuan") << svc << qint64(80001) << qint64(1) << qint64(0);
    QTest::newRow("800.03 yuan") << svc << qint64(80003) << qint64(3) << qint64(1);
    QTest::newRow("3,999.99 yuan") << svc << qint64(399999) << qint64(319999) << qint64(64000);
    QTest::newRow("4,000 yuan") << svc << qint64(400000) << qint64(320000) << qint64(64000);
    QTest::newRow("4,000.01 yuan") << svc << qint64(400001) << qint64(320001) << qint64(64000);
    QTest::newRow("income amount 20,000")
        << svc << qint64(2500000) << qint64(2000000) << qint64(400000);
    QTest::newRow("income amount 20,000.01")
        << svc << qint64(2500001) << qint64(2000001) << qint64(400000);
    QTest::newRow("income amount 20,000.02")
        << svc << qint64(2500002) << qint64(2000002) << qint64(400001);
    // 2000015 x 30 % is 600004.5: half away from zero, not to even.
    QTest::newRow("half a cent") << svc << qint64(2500019) << qint64(2000015) << qint64(400005);
    QTest::newRow("30,000 yuan") << svc << qint64(3000000) << qint64(2400000) << qint64(520000);
    QTest::newRow("income amount 50,000")
        << svc << qint64(6250000) << qint64(5000000) << qint64(1300000);
    QTest::newRow("income amount 50,000.01")
        << svc << qint64(6250001) << qint64(5000001) << qint64(1300000);
    QTest::newRow("100,000 yuan") << svc << qint64(10000000) << qint64(8000000) << qint64(2500000);
    QTest::newRow("royalty 10,000 yuan")
        << roy << qint64(1000000) << qint64(800000) << qint64(112000);
    QTest::newRow("royalty 800 yuan") << roy << qint64(80000) << qint64(0) << qint64(0);
    QTest::newRow("royalty 500 yuan") << roy << qint64(50000) << qint64(0) << qint64(0);
    QTest::newRow("royalty 4,000 yuan") << roy << qint64(400000) << qint64(320000) << qint64(44800);
    QTest::newRow("royalty 4,000.01 yuan")
        << roy << qint64(400001) << qint64(320001) << qint64(44800);
    // 75 x 0.7 x 0.2 is 10.5.
    QTest::newRow("royalty half a cent") << roy << qint64(80075) << qint64(75) << qint64(11);
    QTest::newRow("royalty 0") << roy << qint64(0) << qint64(0) << qint64(0);
  }

  // The same payment, dated April 2026, must be withheld in full for 2026 and count for nothing
  // when 2025 is asked.
  void payment() {
    QFETCH(IncomeKind, kind);
    QFETCH(qint64, amount);
    QFETCH(qint64, incomeAmount);
    QFETCH(qint64, withheld);
    QCOMPARE(paymentIncomeAmount(amount), incomeAmount);
    QCOMPARE(kind == IncomeKind::service ? serviceWithhold(amount) : royaltyWithhold(amount),
             withheld);

    // One payment in a book: withheld through personalWithheld, taxed once in the settlement.
    const auto entries = entriesOf({{DateTime::of(2026, 4, 2), kind, amount}});
    const PersonalProfile person;
    QCOMPARE(personalWithheld({entries, person}, 2026), withheld);
    QCOMPARE(personalWithheld({entries, person}, 2025), qint64(0));
  }

  // Withholding is cumulative over the months that have salary. Each such month deducts 5,000 plus
  // social and special, and the running total is taxed on the cumulative table. For 12 x 10,000
  // with 1,000 and 2,000 a month, each month leaves 2,000, so 24,000 at 3 % is 720 yuan. The
  // settlement always deducts twelve months, so the two-month row withholds 120 yet owes nothing.
  void salaryWithholding_data() {
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<qint64>("social");
    QTest::addColumn<qint64>("special");
    QTest::addColumn<qint64>("withheld");
    QTest::addColumn<qint64>("taxable");
    QTest::addColumn<qint64>("tax");

    Rows twelve;
    for (int m = 1; m <= 12; ++m) {
      twelve.append(salary(m, 1000000));
    }
    QTest::newRow("12 x 10,000") << twelve << qint64(100000) << qint64(200000) << qint64(72000)
                                 << qint64(2400000) << qint64(72000);
    // Withholding deducts the two months with salary, the settlement all twelve.
    QTest::newRow("January and February")
        << Rows{salary(1, 1000000), salary(2, 1000000)} << qint64(100000) << qint64(200000)
        << qint64(12000) << qint64(0) << qint64(0);
    // 60,000 in three months, 15,000 deducted: 45,000 cumulative at 10 % less 2,520.
    QTest::newRow("months apart") << Rows{salary(1, 2000000), salary(5, 2000000),
                                          salary(12, 2000000)}
                                  << qint64(0) << qint64(0) << qint64(198000) << qint64(0)
                                  << qint64(0);
    // February's correction cancels its pay: no salary that month, so no deduction.
    QTest::newRow("month summing to 0")
        << Rows{salary(1, 1000000), salary(2, 300000), salary(2, -300000)} << qint64(0) << qint64(0)
        << qint64(15000) << qint64(0) << qint64(0);
    // Two payments in one month are one month's salary.
    QTest::newRow("bonus in the month") << Rows{salary(3, 1000000), salary(3, 5000000)} << qint64(0)
                                        << qint64(0) << qint64(298000) << qint64(0) << qint64(0);
    QTest::newRow("no salary") << Rows{} << qint64(100000) << qint64(0) << qint64(0) << qint64(0)
                               << qint64(0);
    // Other years, expenses and other kinds are no salary.
    QTest::newRow("not salary") << Rows{{DateTime::of(2025, 12, 31), IncomeKind::salary, 5000000},
                                        {DateTime::of(2026, 3, 1), IncomeKind::salary, 5000000,
                                         false},
                                        {DateTime::of(2026, 3, 1), IncomeKind::other, 5000000}}
                                << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0);
  }

  // Deductions never depend on the entries: twelve months of social and special plus the 60,000
  // yearly deduction. With only salary in the book, the settlement's withheld equals
  // salaryWithheld.
  void salaryWithholding() {
    QFETCH(Rows, rows);
    QFETCH(qint64, social);
    QFETCH(qint64, special);
    QFETCH(qint64, withheld);
    QFETCH(qint64, taxable);
    QFETCH(qint64, tax);
    const auto entries = entriesOf(rows);
    PersonalProfile person;
    person.social = social;
    person.special = special;
    const PersonalBook book(entries, person);
    QCOMPARE(salaryWithheld(book, 2026), withheld);
    const AnnualSettle s = annualSettle(book, 2026);
    QCOMPARE(s.deductions, (social + special) * 12 + 6000000);
    QCOMPARE(s.taxable, taxable);
    QCOMPARE(s.tax, tax);
    QCOMPARE(s.withheld, withheld);
  }

  // Business tax on yearly profit runs in bands: 5 % to 30,000; 10 % less 1,500 to 90,000; 20 %
  // less 10,500 to 300,000; 30 % less 40,500 to 500,000; 35 % less 65,500 above. For example,
  // 1,000,000 gives 350,000 less 65,500, which is 284,500. Only rows whose profit is exactly 30 %
  // of some receipts carry a receipts value.
  void business_data() {
    QTest::addColumn<qint64>("profit");
    QTest::addColumn<qint64>("tax");
    QTest::addColumn<qint64>("receipts"); // receipts with 30 % of them the profit, 0 for none
    QTest::newRow("none") << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("negative") << qint64(-100) << qint64(0) << qint64(0);
    QTest::newRow("30,000") << qint64(3000000) << qint64(150000) << qint64(10000000);
    QTest::newRow("30,000.01") << qint64(3000001) << qint64(150000) << qint64(0);
    QTest::newRow("90,000") << qint64(9000000) << qint64(750000) << qint64(30000000);
    QTest::newRow("90,000.01") << qint64(9000001) << qint64(750000) << qint64(0);
    QTest::newRow("300,000") << qint64(30000000) << qint64(4950000) << qint64(100000000);
    QTest::newRow("300,000.01") << qint64(30000001) << qint64(4950000) << qint64(0);
    QTest::newRow("500,000") << qint64(50000000) << qint64(10950000) << qint64(0);
    QTest::newRow("500,000.01") << qint64(50000001) << qint64(10950000) << qint64(0);
    QTest::newRow("1,000,000") << qint64(100000000) << qint64(28450000) << qint64(0);
    // 0.01 yuan x 5 % rounds to 0.
    QTest::newRow("a cent") << qint64(1) << qint64(0) << qint64(0);
  }

  // Receipts are split into a quarter and the rest, so the two entries add back to exactly the
  // receipts whatever their remainder by 4, and the 2025 entry must be ignored. The year-to-date
  // tax and bizTax then equal businessTax of 30 % of the receipts: 100,000 yuan of receipts gives
  // the 30,000 row's 1,500.
  void business() {
    QFETCH(qint64, profit);
    QFETCH(qint64, tax);
    QFETCH(qint64, receipts);
    QCOMPARE(businessTax(profit), tax);
    if (receipts == 0) {
      return;
    }
    // The year's receipts in two entries, one of last year left out.
    const auto entries =
        entriesOf({{DateTime::of(2026, 2, 1), IncomeKind::business, receipts / 4},
                   {DateTime::of(2026, 11, 30), IncomeKind::business, receipts - receipts / 4},
                   {DateTime::of(2025, 6, 1), IncomeKind::business, 99999999}});
    const PersonalProfile person;
    QCOMPARE(businessTaxYtd({entries, person}, 2026), tax);
    const AnnualSettle s = annualSettle({entries, person}, 2026);
    QCOMPARE(s.business, receipts);
    QCOMPARE(s.bizTax, tax);
    QCOMPARE(s.income, qint64(0)); // taxed apart from comprehensive income
  }

  // Labour counts at 80 % and royalties at 56 % in comprehensive income. After 81,600 is deducted,
  // the taxable 49,760 sits in the 10 % band: 4,976 less 2,520 is 2,456, against 9,068 withheld.
  // For 2025, with no entries, the deductions stay at the full 81,600 while everything else is 0.
  void demoSettlement() {
    Clock::setFixed(DateTime::of(2026, 12, 1, 9));
    AppStore store;
    store.loadPersonalDemo();
    const AnnualSettle s = annualSettle(store, 2026);
    QCOMPARE(s.salary, qint64(8800000));
    QCOMPARE(s.service, qint64(5000000));
    QCOMPARE(s.royalty, qint64(600000));
    QCOMPARE(s.business, qint64(0));
    QCOMPARE(s.income, qint64(13136000));    // 88,000 + 50,000 x 0.8 + 6,000 x 0.56
    QCOMPARE(s.deductions, qint64(8160000)); // 1,800 x 12 + 60,000
    QCOMPARE(s.taxable, qint64(4976000));
    QCOMPARE(s.tax, qint64(245600)); // 10 % less 2,520
    QCOMPARE(salaryWithheld(store, 2026), qint64(39600));
    QCOMPARE(s.withheld, qint64(906800)); // salary 396 + labour 8,000 + royalty 672
    QCOMPARE(s.bizTax, qint64(0));
    QCOMPARE(s.tax + s.bizTax - s.withheld, qint64(-661200)); // a refund of 6,612 yuan

    const AnnualSettle empty = annualSettle(store, 2025);
    QCOMPARE(empty.income, qint64(0));
    QCOMPARE(empty.deductions, qint64(8160000));
    QCOMPARE(empty.taxable, qint64(0));
    QCOMPARE(empty.withheld, qint64(0));
  }

  // byKind lists all five kinds in the same order even for a year without entries, each at 0. A
  // month argument narrows the totals: September has 16,000 in and 12,300 out. Taxable income
  // leaves out the other kind, so 50 plus 70 yuan gives income 120 but taxable 70.
  void totals() {
    const auto entries = demoEntries();
    const PersonalProfile person = demoProfile();
    const PersonalBook book(entries, person);

    const QList<IncomeKind> order{IncomeKind::salary, IncomeKind::service, IncomeKind::royalty,
                                  IncomeKind::business, IncomeKind::other};
    const PersonalTotals year = personalTotals(book, 2026);
    QCOMPARE(year.income, qint64(14400000));
    QCOMPARE(year.expense, qint64(6270000));
    QCOMPARE(year.byKind.keys(), order);
    QCOMPARE(year.byKind.values(), (QList<qint64>{8800000, 5000000, 600000, 0, 0}));
    QCOMPARE(year.taxableIncome, qint64(14400000));

    const PersonalTotals sep = personalTotals(book, 2026, 9);
    QCOMPARE(sep.income, qint64(1600000));
    QCOMPARE(sep.expense, qint64(1230000)); // rent, living, education
    QCOMPARE(sep.byKind.values(), (QList<qint64>{800000, 800000, 0, 0, 0}));

    const PersonalTotals none = personalTotals(book, 2025);
    QCOMPARE(none.byKind.keys(), order);
    QCOMPARE(none.byKind.values(), (QList<qint64>{0, 0, 0, 0, 0}));
    QCOMPARE(none.income + none.expense + none.taxableIncome, qint64(0));

    // Income of kind other counts as income but not as taxable income.
    const auto other = entriesOf({{DateTime::of(2026, 1, 1), IncomeKind::other, 5000},
                                  {DateTime::of(2026, 1, 31), IncomeKind::business, 7000}});
    const PersonalTotals t = personalTotals({other, person}, 2026, 1);
    QCOMPARE(t.income, qint64(12000));
    QCOMPARE(t.taxableIncome, qint64(7000));
    QCOMPARE(t.byKind[IncomeKind::other], qint64(5000));
  }

  // Each half frees what the book was built from before reading it: temporaries in the first, a
  // scoped store in the second. The March labour payment counts as income but not in salary
  // withholding.
  void bookOwnsWhatItReads() {
    // Built from temporaries, the book keeps its own copies: no reads of freed memory.
    const PersonalBook book(
        entriesOf({salary(1, 1000000), {DateTime::of(2026, 3, 5), IncomeKind::service, 3000000}}),
        demoProfile());
    const PersonalTotals t = personalTotals(book, 2026);
    QCOMPARE(t.income, qint64(4000000));
    QCOMPARE(t.byKind.values(), (QList<qint64>{1000000, 3000000, 0, 0, 0}));
    // 10,000 less 1,800 and 5,000 at 3 %.
    QCOMPARE(salaryWithheld(book, 2026), qint64(9600));

    // Taken from a store, it outlives the store.
    std::optional<PersonalBook> taken;
    {
      AppStore store;
      store.loadPersonalDemo();
      taken.emplace(store);
    }
    QCOMPARE(personalTotals(*taken, 2026).income, qint64(14400000));
    QCOMPARE(annualSettle(*taken, 2026).salary, qint64(8800000));
  }

  // Monthly tasks, with ids like p-iit-2026-MM, exist for months with labour or royalty income.
  // Business income adds quarterly items for March, June, September and December, each due on the
  // following month's deadline; December's falls on 15 January 2027. Plans are ordered by due
  // date, with a monthly task before a business item due the same day, and each ends with the
  // settlement.
  void plan_data() {
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("business");
    QTest::addColumn<DateTime>("today");
    QTest::addColumn<Planned>("expected");

    const QString settle = QStringLiteral("p-annual-2026-汇算");
    const DateTime settleDue = DateTime::of(2027, 6, 30);
    // The demo book starts in January: every month with labour or royalty income has a task,
    // however late in the year today is.
    const Planned demoTasks{{QStringLiteral("p-iit-2026-03"), DateTime::of(2026, 4, 20)},
                            {QStringLiteral("p-iit-2026-05"), DateTime::of(2026, 6, 15)},
                            {QStringLiteral("p-iit-2026-06"), DateTime::of(2026, 7, 15)},
                            {QStringLiteral("p-iit-2026-09"), DateTime::of(2026, 10, 26)},
                            {QStringLiteral("p-iit-2026-11"), DateTime::of(2026, 12, 15)},
                            {settle, settleDue}};
    QTest::newRow("demo") << true << false << DateTime::of(2026, 12, 20) << demoTasks;
    QTest::newRow("demo with business")
        << true << true << DateTime::of(2026, 12, 20)
        << Planned{{QStringLiteral("p-iit-2026-03"), DateTime::of(2026, 4, 20)},
                   {QStringLiteral("p-annual-2026-03-经营所得"), DateTime::of(2026, 4, 20)},
                   {QStringLiteral("p-iit-2026-05"), DateTime::of(2026, 6, 15)},
                   {QStringLiteral("p-iit-2026-06"), DateTime::of(2026, 7, 15)},
                   {QStringLiteral("p-annual-2026-06-经营所得"), DateTime::of(2026, 7, 15)},
                   {QStringLiteral("p-iit-2026-09"), DateTime::of(2026, 10, 26)},
                   {QStringLiteral("p-annual-2026-09-经营所得"), DateTime::of(2026, 10, 26)},
                   {QStringLiteral("p-iit-2026-11"), DateTime::of(2026, 12, 15)},
                   {QStringLiteral("p-annual-2026-12-经营所得"), DateTime::of(2027, 1, 15)},
                   {settle, settleDue}};
    QTest::newRow("empty book") << false << false << DateTime::of(2026, 2, 1)
                                << Planned{{settle, settleDue}};
    // Without entries the plan starts in today's month: July skips the first two quarters.
    QTest::newRow("empty book with business")
        << false << true << DateTime::of(2026, 7, 31)
        << Planned{{QStringLiteral("p-annual-2026-09-经营所得"), DateTime::of(2026, 10, 26)},
                   {QStringLiteral("p-annual-2026-12-经营所得"), DateTime::of(2027, 1, 15)},
                   {settle, settleDue}};
  }

  // Every row uses the demo profile; only hasBusiness changes.
  void plan() {
    QFETCH(bool, demo);
    QFETCH(bool, business);
    QFETCH(DateTime, today);
    QFETCH(Planned, expected);
    const auto entries = demo ? demoEntries() : QList<std::shared_ptr<PersonalEntry>>{};
    PersonalProfile person = demoProfile();
    person.hasBusiness = business;
    QCOMPARE(idsAndDues(PersonalPlanner::plan({entries, person}, 2026, today)), expected);
  }

  // Each plan here ends with the settlement, so a size of 1 means no monthly task was made. In the
  // second book, today is November, yet February still gets its task, because the start is the
  // earliest 2026 entry.
  void planStartMonth() {
    const PersonalProfile person;
    // Entries of another year leave the start at today's month: no task for the March payment.
    const auto lastYear = entriesOf({{DateTime::of(2025, 1, 3), IncomeKind::salary, 1},
                                     {DateTime::of(2026, 3, 9), IncomeKind::service, 500000}});
    auto tasks = PersonalPlanner::plan({lastYear, person}, 2026, DateTime::of(2026, 5, 1));
    QCOMPARE(tasks.size(), 1);
    QCOMPARE(tasks[0].id(), QStringLiteral("p-annual-2026-汇算"));
    // An expense can be the earliest entry; a royalty of any amount makes a task.
    const auto expenseFirst = entriesOf({{DateTime::of(2026, 2, 1), IncomeKind::other, 100, false},
                                         {DateTime::of(2026, 2, 9), IncomeKind::royalty, 1}});
    tasks = PersonalPlanner::plan({expenseFirst, person}, 2026, DateTime::of(2026, 11, 1));
    QCOMPARE(tasks.size(), 2);
    QCOMPARE(tasks[0].id(), QStringLiteral("p-iit-2026-02"));
    // A labour expense makes no task.
    const auto expense = entriesOf({{DateTime::of(2026, 6, 1), IncomeKind::service, 100, false}});
    QCOMPARE(PersonalPlanner::plan({expense, person}, 2026, DateTime::of(2026, 1, 1)).size(), 1);
  }

  // With the clock in August, loading the demo gives six tasks sorted by due date: first a blank,
  // open March monthly task, last the settlement. A second refresh restores planned due dates,
  // resets open tasks' amounts to 0 but keeps paid ones, keeps the same objects, returns 0 and
  // emits nothing; removing royalty entries drops no task. Turning business on adds four quarterly
  // items, one changed signal each, and the list stays sorted.
  void refreshStore() {
    Clock::setFixed(DateTime::of(2026, 8, 3, 10));
    AppStore store;
    store.loadPersonalDemo(); // refreshes the current year
    QCOMPARE(store.personalTasks.size(), 6);
    for (qsizetype i = 1; i < store.personalTasks.size(); ++i) {
      QVERIFY(store.personalTasks[i - 1]->due <= store.personalTasks[i]->due);
    }
    const auto first = store.personalTasks[0];
    QCOMPARE(first->id, QStringLiteral("p-iit-2026-03"));
    QCOMPARE(first->kind, TaxKind::iit);
    QCOMPARE(first->period, QStringLiteral("2026-03"));
    QCOMPARE(first->due, DateTime::of(2026, 4, 20));
    QCOMPARE(first->amount, qint64(0));
    QCOMPARE(first->status, TaskStatus::todo);
    QVERIFY(!first->filedAt);
    QVERIFY(first->receipt.isEmpty() && first->title.isEmpty());
    QCOMPARE(first->channel, QStringLiteral("本地申报包"));
    const auto last = store.personalTasks.last();
    QCOMPARE(last->kind, TaxKind::annual);
    QCOMPARE(last->period, QStringLiteral("2026-汇算"));

    // A second run creates nothing; due dates come back, amounts of open tasks go to 0, a task
    // whose income is gone stays.
    first->due = DateTime::of(2030, 1, 1);
    first->amount = 500;
    const auto may = store.personalTasks[1];
    QCOMPARE(may->id, QStringLiteral("p-iit-2026-05"));
    may->status = TaskStatus::paid;
    may->amount = 700;
    store.entries.removeIf([](const auto& e) { return e->kind == IncomeKind::royalty; });
    QSignalSpy changed(&store, &AppStore::changed);
    QCOMPARE(PersonalPlanner::refresh(store, 2026), 0);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(store.personalTasks.size(), 6);
    // Comparing pointers shows the existing object was updated in place rather than replaced.
    QCOMPARE(store.personalTasks[0], first);
    QCOMPARE(first->due, DateTime::of(2026, 4, 20));
    QCOMPARE(first->amount, qint64(0));
    QCOMPARE(may->amount, qint64(700));

    // Business income adds the quarterly items, one notification each.
    store.person.hasBusiness = true;
    QCOMPARE(PersonalPlanner::refresh(store, 2026), 4);
    QCOMPARE(changed.count(), 4);
    QCOMPARE(store.personalTasks.size(), 10);
    for (qsizetype i = 1; i < store.personalTasks.size(); ++i) {
      QVERIFY(store.personalTasks[i - 1]->due <= store.personalTasks[i]->due);
    }
  }

  // An empty book without business plans only the settlement. The second call returning 0 shows
  // that refresh counts only tasks it newly adds.
  void refreshEmptyStore() {
    Clock::setFixed(DateTime::of(2026, 3, 3));
    AppStore store;
    QCOMPARE(PersonalPlanner::refresh(store, 2026), 1);
    QCOMPARE(store.personalTasks.size(), 1);
    QCOMPARE(store.personalTasks[0]->id, QStringLiteral("p-annual-2026-汇算"));
    QCOMPARE(store.personalTasks[0]->due, DateTime::of(2027, 6, 30));
    QCOMPARE(PersonalPlanner::refresh(store, 2026), 0);
  }

  // The next due task is the earliest one that is not paid and is due today or later; generated
  // and accepted tasks still count. The store overload takes today from Clock: on 1 June the 25
  // May task is overdue, so the 15 June task is returned.
  void nextDue() {
    const DateTime today = DateTime::of(2026, 5, 20, 15, 30);
    const auto yesterday = task("a", DateTime::of(2026, 5, 19), TaskStatus::todo);
    const auto paidToday = task("b", DateTime::of(2026, 5, 20), TaskStatus::paid);
    const auto later = task("c", DateTime::of(2026, 6, 15), TaskStatus::todo);
    const auto soon = task("d", DateTime::of(2026, 5, 25), TaskStatus::accepted);
    const auto dueToday = task("e", DateTime::of(2026, 5, 20), TaskStatus::generated);

    // Overdue tasks never count, not even as a fall-back.
    QVERIFY(!nextPersonalDue({yesterday}, today));
    QVERIFY(!nextPersonalDue({yesterday, paidToday}, today));
    QVERIFY(!nextPersonalDue({}, today));
    QCOMPARE(nextPersonalDue({yesterday, paidToday, later, soon}, today), soon);
    // Due today counts though the hour has passed.
    QCOMPARE(nextPersonalDue({later, yesterday, dueToday, soon}, today), dueToday);

    Clock::setFixed(DateTime::of(2026, 6, 1));
    AppStore store;
    store.personalTasks = {yesterday, later, soon};
    QCOMPARE(nextPersonalDue(store), later);
  }
};

// GUILESS gives the tests a core application without a GUI, enough for the QObject store and its
// signal spy.
QTEST_GUILESS_MAIN(TstPersonalTax)
#include "tst_personal_tax.moc"
