// What the personal book's pages show, computed without a display: the entries page and its
// editor, the personal home and the income-tax page.
#include "core/base/checked_sum.h"
#include "core/base/tokens.h"
#include "core/pages/personal_entry_editor.h"
#include "core/pages/personal_flow.h"
#include "core/pages/personal_home.h"
#include "core/pages/personal_tax_page.h"
#include "core/store/store.h"
#include "core/tax/personal_tax.h"
#include "tests/support/records.h"

#include <QTest>

using namespace qj;

namespace {

using Dates = QList<DateTime>;
using Entries = QList<PersonalEntry>;
using Cents = QList<qint64>;

// Wraps each entry in its own shared_ptr and stable-sorts the whole list by date. The store then
// holds entries in date order, and entries with the same date keep the order given.
void addEntries(AppStore& s, const QList<PersonalEntry>& entries) {
  for (const PersonalEntry& e : entries) {
    s.entries.append(std::make_shared<PersonalEntry>(e));
  }
  std::stable_sort(s.entries.begin(), s.entries.end(),
                   [](const auto& a, const auto& b) { return a->date < b->date; });
}

} // namespace

class TstPersonalPages : public QObject {
  Q_OBJECT

private slots:
  // The expected month is the first of the month of the latest entry in today's year, even when
  // that month lies after today. With no entry in that year, whether the others are earlier or
  // later, it is today itself, not the first of today's month.
  void initialMonth_data() {
    QTest::addColumn<Dates>("dates");
    QTest::addColumn<DateTime>("month");
    const DateTime today = DateTime::of(2026, 5, 20);
    QTest::newRow("no entries: today") << Dates{} << today;
    QTest::newRow("earlier year only: today")
        << Dates{DateTime::of(2025, 11, 3), DateTime::of(2025, 12, 30)} << today;
    QTest::newRow("later this year: that month")
        << Dates{DateTime::of(2026, 2, 1), DateTime::of(2026, 9, 14)} << DateTime::of(2026, 9, 1);
    QTest::newRow("earlier this year")
        << Dates{DateTime::of(2026, 3, 9)} << DateTime::of(2026, 3, 1);
    QTest::newRow("next year counts as another year") << Dates{DateTime::of(2027, 1, 2)} << today;
  }
  void initialMonth() {
    QFETCH(Dates, dates);
    QFETCH(DateTime, month);
    AppStore s;
    QList<PersonalEntry> entries;
    for (const DateTime& d : dates) {
      entries << EntryBuilder(d).income(IncomeKind::salary, 100);
    }
    addEntries(s, entries);
    // Today is passed here apart from the rows and must match the one in initialMonth_data.
    QCOMPARE(initialFlowMonth(s, DateTime::of(2026, 5, 20)), month);
  }

  // One month of rows: newest first, the category and note columns' fall-backs, the signs,
  // and the totals of that month only.
  void monthRows() {
    AppStore s;
    addEntries(s, {EntryBuilder("2026-03-05").income(IncomeKind::service, 300000).category("甲方"),
                   EntryBuilder("2026-03-20").expense(450000).note("房租三月"),
                   EntryBuilder("2026-03-12").expense(1250).category("生活"),
                   EntryBuilder("2026-04-01").income(IncomeKind::salary, 999999),
                   EntryBuilder("2025-03-10").income(IncomeKind::salary, 999999)});
    // Only the entries of the asked month count; the following month's entry and the one a year
    // earlier are left out.
    const PersonalFlowData d = personalFlowPage(s, DateTime::of(2026, 3, 1));
    QCOMPARE(d.monthLabel, QStringLiteral("2026年3月"));
    QCOMPARE(d.rows.size(), 3);
    // Rows run newest first, so the 20th leads, then the 12th, then the 5th.
    QCOMPARE(d.rows[0].date, QStringLiteral("2026-03-20"));
    // An expense without a category shows the expense type in the category column.
    QCOMPARE(d.rows[0].category, QStringLiteral("支出"));
    QCOMPARE(d.rows[0].note, QStringLiteral("房租三月"));
    QCOMPARE(d.rows[0].amount, QStringLiteral("-4,500.00"));
    QCOMPARE(d.rows[1].category, QStringLiteral("生活"));
    // An empty note shows a dash.
    QCOMPARE(d.rows[1].note, QStringLiteral("—"));
    QCOMPARE(d.rows[2].category, QStringLiteral("劳务报酬")); // the kind, not "甲方"
    QCOMPARE(d.rows[2].type, QStringLiteral("收入"));
    QCOMPARE(d.rows[2].amount, QStringLiteral("+3,000.00"));
    QCOMPARE(d.incomeTag, QStringLiteral("收入 3,000.00"));
    // Expenses of 450000 + 1250 cents give 4,512.50. The balance is 300000 - 451250 = -151250
    // cents, shown as -1,512.50.
    QCOMPARE(d.expenseTag, QStringLiteral("支出 4,512.50"));
    QCOMPARE(d.count, QStringLiteral("3 笔"));
    QCOMPARE(d.balance, QStringLiteral("结余 -1,512.50"));

    // A month without entries still gives zero totals and a zero count.
    const PersonalFlowData empty = personalFlowPage(s, DateTime::of(2026, 2, 1));
    QVERIFY(empty.rows.isEmpty());
    QCOMPARE(empty.count, QStringLiteral("0 笔"));
    QCOMPARE(empty.balance, QStringLiteral("结余 0.00"));
  }

  void editorStart() {
    // A new draft starts as salary income on the given day, with the time dropped and no amount.
    const EntryDraft fresh = newEntryDraft(DateTime::of(2026, 3, 15, 10, 30));
    QVERIFY(fresh.income);
    QCOMPARE(fresh.kind, IncomeKind::salary);
    QCOMPARE(fresh.date, DateTime::of(2026, 3, 15));
    QVERIFY(fresh.amount.isEmpty());
    // The second argument marks a new entry: it picks the new-entry title and hides the remove
    // action.
    const EntryEditorData shown = entryEditor(fresh, true);
    QCOMPARE(shown.title, QStringLiteral("新增流水"));
    // Five labels, one per income kind, in enum order.
    QCOMPARE(shown.kindLabels,
             (QStringList{"工资薪金", "劳务报酬", "稿酬", "经营所得", "其他收入"}));
    QCOMPARE(shown.amountLabel, QStringLiteral("收入金额（元，含税）"));
    QVERIFY(!shown.removable);

    const EntryDraft old = entryDraftOf(
        EntryBuilder("2026-02-03").expense(123456789).category("房租").note("n").build());
    // 123456789 cents becomes plain text with two decimals and no thousands separators, so it
    // reads back unchanged.
    QCOMPARE(old.amount, QStringLiteral("1234567.89"));
    QVERIFY(!old.income);
    const EntryEditorData edited = entryEditor(old, false);
    QCOMPARE(edited.title, QStringLiteral("编辑流水"));
    // An expense selects the second segment.
    QCOMPARE(edited.segment, 1);
    QCOMPARE(edited.categoryLabel, QStringLiteral("支出类别"));
    QCOMPARE(edited.date, QStringLiteral("2026-02-03"));
    QVERIFY(edited.removable);
  }

  void amountText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("cents"); // -1: refused
    // Separators are dropped: "1,234.56" gives 123456 cents.
    QTest::newRow("separators") << "1,234.56" << qint64(123456);
    // Half a cent rounds away from zero, to 1 cent.
    QTest::newRow("half a cent rounds away") << "0.005" << qint64(1);
    QTest::newRow("blanks around") << " 12 " << qint64(1200);
    QTest::newRow("empty") << "" << qint64(-1);
    // Zero and negative amounts are refused, not only unreadable text.
    QTest::newRow("zero") << "0.00" << qint64(-1);
    QTest::newRow("negative") << "-5" << qint64(-1);
    QTest::newRow("words") << "十元" << qint64(-1);
    // The whole text must read; a numeric prefix is not enough.
    QTest::newRow("trailing junk is not read as its prefix") << "12abc" << qint64(-1);
    // A value past the range of cents is refused rather than clamped.
    QTest::newRow("too large for cents") << "99999999999999999999" << qint64(-1);
  }
  void amountText() {
    QFETCH(QString, text);
    QFETCH(qint64, cents);
    const auto got = entryAmountCents(text);
    QCOMPARE(got.value_or(-1), cents);
  }

  void fieldDate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<DateTime>("date"); // invalid: does not read
    QTest::newRow("date") << "2026-03-05" << DateTime::of(2026, 3, 5);
    // The compact eight-digit form reads too, and a time given with the date is kept.
    QTest::newRow("compact") << "20260305" << DateTime::of(2026, 3, 5);
    QTest::newRow("with a time") << "2026-03-05T08:30" << DateTime::of(2026, 3, 5, 8, 30);
    // Incomplete text and a day the month lacks do not read.
    QTest::newRow("partly typed") << "2026-03-0" << DateTime();
    QTest::newRow("no such day") << "2026-02-30" << DateTime();
    QTest::newRow("empty") << "" << DateTime();
  }
  void fieldDate() {
    QFETCH(QString, text);
    QFETCH(DateTime, date);
    QCOMPARE(entryFieldDate(text).value_or(DateTime()), date);
  }

  void save_data() {
    QTest::addColumn<bool>("isNew");
    QTest::addColumn<bool>("income");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("savedKind");
    QTest::addColumn<QString>("savedCategory");
    // The kinds pass through the table as ints and are cast back in save.
    const int salary = int(IncomeKind::salary), service = int(IncomeKind::service),
              other = int(IncomeKind::other);
    QTest::newRow("new income without source takes the kind's label")
        << true << true << service << "" << service << "劳务报酬";
    QTest::newRow("new income keeps its source")
        << true << true << salary << "某公司" << salary << "某公司";
    // An expense is stored with kind other whatever kind the draft held, and its empty category is
    // not filled in.
    QTest::newRow("new expense without category stays empty")
        << true << false << service << "" << other << "";
    // Only a new income entry takes the kind's label as its category; an edited one keeps the
    // empty category.
    QTest::newRow("edited income keeps an empty category")
        << false << true << salary << "" << salary << "";
    QTest::newRow("income turned expense becomes other")
        << false << false << salary << "房租" << other << "房租";
  }
  void save() {
    QFETCH(bool, isNew);
    QFETCH(bool, income);
    QFETCH(int, kind);
    QFETCH(QString, category);
    QFETCH(int, savedKind);
    QFETCH(QString, savedCategory);
    const PersonalEntry existing =
        EntryBuilder("2026-01-02").income(IncomeKind::salary, 5).id("pe-7").build();
    EntryDraft d = newEntryDraft(DateTime::of(2026, 3, 5, 9));
    d.income = income;
    d.kind = IncomeKind(kind);
    d.category = category;
    d.amount = QStringLiteral("1,234.56");
    d.note = QStringLiteral("备注");
    // A null existing entry means a new one; otherwise the existing entry's id carries over.
    const auto saved = entryToSave(d, isNew ? nullptr : &existing);
    QVERIFY(std::holds_alternative<PersonalEntry>(saved));
    const PersonalEntry& e = std::get<PersonalEntry>(saved);
    // A new entry has an empty id, while an edited one keeps pe-7.
    QCOMPARE(e.id, isNew ? QString() : QStringLiteral("pe-7"));
    QCOMPARE(e.income, income);
    QCOMPARE(int(e.kind), savedKind);
    QCOMPARE(e.category, savedCategory);
    QCOMPARE(e.amount, qint64(123456));
    // The draft's day is saved, because newEntryDraft dropped the hour.
    QCOMPARE(e.date, DateTime::of(2026, 3, 5));
    QCOMPARE(e.note, QStringLiteral("备注"));

    // Text that does not read as an amount gives an EntrySaveError instead of an entry.
    d.amount = QStringLiteral("abc");
    const auto refused = entryToSave(d, isNew ? nullptr : &existing);
    QVERIFY(std::holds_alternative<EntrySaveError>(refused));
    QCOMPARE(std::get<EntrySaveError>(refused).message, QStringLiteral("请填写金额"));
  }

  // The date field as typed, edit by edit: the last text that reads is the date; while the
  // last text does not read, the field is marked and a save is refused, the amount first.
  void typedDate_data() {
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<DateTime>("date");   // the draft's date after the edits
    QTest::addColumn<QString>("refusal"); // empty: saved with `date`
    const QString unread = QStringLiteral("日期无法识别，请按 YYYY-MM-DD 填写");
    const DateTime today = DateTime::of(2026, 3, 15);
    QTest::newRow("reads") << QStringList{"2026-03-05"} << "12" << DateTime::of(2026, 3, 5) << "";
    // Slashes are not a form that reads, so the draft keeps its starting day.
    QTest::newRow("slashes") << QStringList{"2026/11/20"} << "12" << today << unread;
    QTest::newRow("no such month or day") << QStringList{"2026-13-45"} << "12" << today << unread;
    QTest::newRow("cleared") << QStringList{""} << "12" << today << unread;
    // The last good text sets the date, but a later unreadable one still marks the field and
    // blocks saving.
    QTest::newRow("a good date, then a bad one")
        << QStringList{"2026-02-01", "2026-02-0"} << "12" << DateTime::of(2026, 2, 1) << unread;
    QTest::newRow("partly typed, then whole")
        << QStringList{"2026-0", "20260201"} << "12" << DateTime::of(2026, 2, 1) << "";
    // With both the amount and the date wrong, the amount's message is the one given.
    QTest::newRow("the amount is named first")
        << QStringList{"2026/11/20"} << "" << today << "请填写金额";
  }
  void typedDate() {
    QFETCH(QStringList, typed);
    QFETCH(QString, amount);
    QFETCH(DateTime, date);
    QFETCH(QString, refusal);
    EntryDraft d = newEntryDraft(DateTime::of(2026, 3, 15, 9));
    d.amount = amount;
    // Only the result of the last edit is kept, since the latest text decides whether the field is
    // marked.
    bool read = false;
    for (const QString& t : typed) {
      read = editEntryDate(d, t);
    }
    QCOMPARE(d.date, date);
    // The editor shows the draft's kept date, not the typed text, and carries the date error only
    // while the last edit did not read.
    const EntryEditorData shown = entryEditor(d, true);
    QCOMPARE(shown.date, dateStr(date));
    QCOMPARE(shown.dateError.has_value(), !read);
    if (!read) {
      QCOMPARE(*shown.dateError, QStringLiteral("日期无法识别，请按 YYYY-MM-DD 填写"));
    }
    // Saving reports the date problem only when the amount reads.
    const auto saved = entryToSave(d, nullptr);
    if (refusal.isEmpty()) {
      QVERIFY(std::holds_alternative<PersonalEntry>(saved));
      QCOMPARE(std::get<PersonalEntry>(saved).date, date);
    } else {
      QVERIFY(std::holds_alternative<EntrySaveError>(saved));
      QCOMPARE(std::get<EntrySaveError>(saved).message, refusal);
    }
  }

  // An empty book: zeros, a flat trend, empty bars, nothing pending, no recent entries.
  void homeEmpty() {
    AppStore s;
    // The trend holds six months ending with today's month, and kinds holds one row per income
    // kind.
    const PersonalHomeData d = personalHome(s, DateTime::of(2026, 3, 15, 9));
    QCOMPARE(d.heading, QStringLiteral("2026年 · 个人账"));
    QCOMPARE(d.netTag, QStringLiteral("本年结余 ¥0.00"));
    QCOMPARE(d.trend, (QList<qint64>{0, 0, 0, 0, 0, 0}));
    QVERIFY(!d.hasTask);
    QCOMPARE(d.taskLabel, QStringLiteral("暂无待办"));
    QCOMPARE(d.dueLine, QStringLiteral("本年事项已完成"));
    QCOMPARE(d.daysLeft, qint64(0));
    // With no task, the ring is empty and the days left are zero.
    QCOMPARE(d.ring, 0.0);
    QCOMPARE(d.settlement, qint64(0));
    QCOMPARE(d.settleCaption, QStringLiteral("预计补税"));
    QCOMPARE(d.kinds.size(), 5);
    for (const HomeKindRow& r : d.kinds) {
      QCOMPARE(r.share, 0.0);
      QCOMPARE(r.amount, QStringLiteral("0.00"));
    }
    QVERIFY(d.recent.isEmpty());
  }

  // Year figures, the trend across new year, bars against the largest kind, the recent list of
  // any year.
  void homeFigures() {
    AppStore s;
    addEntries(s, {EntryBuilder("2025-11-20").income(IncomeKind::salary, 50000),
                   EntryBuilder("2025-12-03").expense(20000).category("生活"),
                   EntryBuilder("2026-01-10").income(IncomeKind::salary, 300000),
                   EntryBuilder("2026-02-08").income(IncomeKind::royalty, 100000).category("稿费"),
                   EntryBuilder("2026-03-05").expense(500000),
                   EntryBuilder("2026-03-06").income(IncomeKind::other, 7),
                   EntryBuilder("2026-04-01").expense(1)});
    const PersonalHomeData d = personalHome(s, DateTime::of(2026, 3, 15));
    // The year's figures count only entries of today's year, including the expense dated after
    // today: income is 300000 + 100000 + 7 = 400007, expenses are 500000 + 1 = 500001, and the net
    // is -99994.
    QCOMPARE(d.income, qint64(400007));
    QCOMPARE(d.expense, qint64(500001));
    QCOMPARE(d.net, qint64(-99994));
    QCOMPARE(d.netTag, QStringLiteral("本年结余 -¥999.94"));
    // Taxable income leaves out kind other: 400007 - 7 = 400000.
    QCOMPARE(d.taxableIncome, qint64(400000));
    // October 2025 to March 2026; April lies past today's month.
    QCOMPARE(d.trend, (QList<qint64>{0, 50000, -20000, 300000, 100000, -499993}));
    // Each kind's bar is its share of the largest kind: salary at 300000 gives 1, royalty at
    // 100000 gives 1/3, and service with nothing gives 0.
    QCOMPARE(d.kinds[0].share, 1.0);
    QCOMPARE(d.kinds[2].share, 1.0 / 3);
    QCOMPARE(d.kinds[1].share, 0.0);
    QCOMPARE(d.kinds[4].amount, QStringLiteral("0.07"));
    // Recent entries come from any year, newest first, at most six of the seven; dates show as
    // month-day.
    QCOMPARE(d.recent.size(), 6);
    QCOMPARE(d.recent[0].date, QStringLiteral("4-01"));
    QCOMPARE(d.recent[0].title, QStringLiteral("其他收入")); // an expense without a category
    QCOMPARE(d.recent[0].amount, QStringLiteral("-0.01"));
    // An income with a category is titled by that category, with a plus sign and separators in the
    // amount.
    QCOMPARE(d.recent[3].title, QStringLiteral("稿费"));
    QCOMPARE(d.recent[3].amount, QStringLiteral("+1,000.00"));
    QCOMPARE(d.recent[5].date, QStringLiteral("12-03")); // last year's, the oldest dropped
  }

  void homeDue_data() {
    QTest::addColumn<int>("days");
    QTest::addColumn<qreal>("ring");
    // The rows fit a ring that is full on the due day, half full at 30 days and empty at 90.
    QTest::newRow("due today: full") << 0 << 1.0;
    QTest::newRow("30 days: half") << 30 << 0.5;
    QTest::newRow("90 days: empty") << 90 << 0.0;
  }
  // The next unpaid task from today on; a paid or overdue one does not count.
  void homeDue() {
    QFETCH(int, days);
    QFETCH(qreal, ring);
    const DateTime today = DateTime::of(2026, 3, 15, 18);
    AppStore s;
    // One task was due yesterday, one is due today but paid, the annual one is due after `days`,
    // and another falls a day later, so only the annual task can be chosen.
    s.personalTasks = sharedList<TaxTask>(
        {TaskBuilder(TaxKind::iit, "2026-02").due(today.addDays(-1)).id("p-late"),
         TaskBuilder(TaxKind::iit, "2026-03").due(dayOnly(today)).status(TaskStatus::paid),
         TaskBuilder(TaxKind::annual, "2026-汇算").due(dayOnly(today).addDays(days)),
         TaskBuilder(TaxKind::iit, "2026-09").due(dayOnly(today).addDays(days + 1))});
    // Today is in the evening, yet the due dates use dayOnly, so the days left count whole days.
    const PersonalHomeData d = personalHome(s, today);
    QVERIFY(d.hasTask);
    QCOMPARE(d.taskLabel, QStringLiteral("年度事项"));
    QCOMPARE(d.dueLine, QStringLiteral("截止 ") + cnDate(dayOnly(today).addDays(days)));
    QCOMPARE(d.daysLeft, qint64(days));
    QCOMPARE(d.ring, ring);
  }

  // The settlement figure: tax and business tax less what was withheld; a refund is negative.
  void homeSettlement() {
    AppStore s;
    // One labour payment of 3,000,000 cents leaves no taxable income, so the 520000 cents withheld
    // come back as a refund, shown as a negative figure with the refund caption.
    addEntries(s, {EntryBuilder("2026-02-01").income(IncomeKind::service, 3000000)});
    const PersonalHomeData refund = personalHome(s, DateTime::of(2026, 6, 1));
    QCOMPARE(refund.settlement, qint64(-520000));
    QCOMPARE(refund.settleCaption, QStringLiteral("预计退税"));
  }

  // The income-tax page's worked cases: card figures (income, tax of each of the four kinds),
  // the settlement lines as "label=amount" ("-" for the rule) and the result box.
  void taxPage_data() {
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<qint64>("social");
    QTest::addColumn<qint64>("special");
    // Card cents come as income and tax pairs for salary, labour, royalty and business, in that
    // order.
    QTest::addColumn<Cents>("cards");
    QTest::addColumn<QStringList>("settle");
    QTest::addColumn<QString>("result");

    // social and special are monthly cents. At 1,000 and 2,000 a month they add 12,000 and 24,000
    // to the basic 60,000, which gives the 96,000 deduction even without income.
    QTest::newRow("no entries")
        << Entries{} << qint64(100000) << qint64(200000) << Cents{0, 0, 0, 0, 0, 0, 0, 0}
        << QStringList{"工资薪金收入=0.00",
                       "劳务报酬收入额（×80%）=0.00",
                       "稿酬收入额（×56%）=0.00",
                       "-",
                       "综合所得收入额=0.00",
                       "减除费用与扣除（6 万 + 三险一金 + 专项附加）=96,000.00",
                       "应纳税所得额=0.00",
                       "综合所得应纳税额=0.00",
                       "已预扣预缴=0.00"}
        << "预计应补税 0.00";

    Entries salary;
    for (int m = 1; m <= 12; ++m) {
      salary << EntryBuilder(DateTime::of(2026, m, 10)).income(IncomeKind::salary, 1000000);
    }
    // Neither last year's income, nor expenses, nor income of kind other count.
    salary << EntryBuilder("2025-12-10").income(IncomeKind::service, 3000000)
           << EntryBuilder("2026-04-02").expense(5000000)
           << EntryBuilder("2026-04-03").income(IncomeKind::other, 5000000);
    // 12 × 10,000 = 120,000 of salary, less 96,000, leaves 24,000 taxable, taxed at 720.00. All of
    // it was already withheld, so nothing more is due.
    QTest::newRow("salary 10,000 a month")
        << salary << qint64(100000) << qint64(200000) << Cents{12000000, 72000, 0, 0, 0, 0, 0, 0}
        << QStringList{"工资薪金收入=120,000.00",
                       "劳务报酬收入额（×80%）=0.00",
                       "稿酬收入额（×56%）=0.00",
                       "-",
                       "综合所得收入额=120,000.00",
                       "减除费用与扣除（6 万 + 三险一金 + "
                       "专项附加）=96,000.00",
                       "应纳税所得额=24,000.00",
                       "综合所得应纳税额=720.00",
                       "已预扣预缴=720.00"}
        << "预计应补税 0.00";

    // Labour income counts at 80%, so 30,000 gives 24,000, which is under the 60,000 deduction. No
    // tax is due, and the 5,200 withheld is refunded.
    QTest::newRow("one labour payment of 30,000")
        << Entries{EntryBuilder("2026-05-20").income(IncomeKind::service, 3000000)} << qint64(0)
        << qint64(0) << Cents{0, 0, 3000000, 520000, 0, 0, 0, 0}
        << QStringList{"工资薪金收入=0.00",
                       "劳务报酬收入额（×80%）=24,000.00",
                       "稿酬收入额（×56%）=0.00",
                       "-",
                       "综合所得收入额=24,000.00",
                       "减除费用与扣除（6 万 + 三险一金 + 专项附加）=60,000.00",
                       "应纳税所得额=0.00",
                       "综合所得应纳税额=0.00",
                       "已预扣预缴=5,200.00"}
        << "预计应退税 5,200.00";

    // Royalty counts at 56%, so 10,000 gives 5,600. Business income is taxed apart and adds its
    // own line above the rule and its own tax line: 1,500 due, less 1,120 withheld, leaves 380 to
    // pay.
    QTest::newRow("royalty and business income")
        << Entries{EntryBuilder("2026-02-01").income(IncomeKind::royalty, 1000000),
                   EntryBuilder("2026-03-01").income(IncomeKind::business, 10000000)}
        << qint64(0) << qint64(0) << Cents{0, 0, 0, 0, 1000000, 112000, 10000000, 150000}
        << QStringList{"工资薪金收入=0.00",
                       "劳务报酬收入额（×80%）=0.00",
                       "稿酬收入额（×56%）=5,600.00",
                       "经营所得（单独计税）=100,000.00",
                       "-",
                       "综合所得收入额=5,600.00",
                       "减除费用与扣除（6 万 + 三险一金 + 专项附加）=60,000.00",
                       "应纳税所得额=0.00",
                       "综合所得应纳税额=0.00",
                       "经营所得应纳税额=1,500.00",
                       "已预扣预缴=1,120.00"}
        << "预计应补税 380.00";
  }
  void taxPage() {
    QFETCH(Entries, entries);
    QFETCH(qint64, social);
    QFETCH(qint64, special);
    QFETCH(Cents, cards);
    QFETCH(QStringList, settle);
    QFETCH(QString, result);
    AppStore s;
    s.person.social = social;
    s.person.special = special;
    addEntries(s, entries);
    // With today in the page's year, the heading names that year and only entries dated in it
    // count.
    const PersonalTaxData d = personalTaxPage(s, DateTime::of(2026, 12, 1));
    QCOMPARE(d.heading, QStringLiteral("2026 年度"));
    Cents gotCards;
    for (const TaxKindCard& c : d.cards) {
      gotCards << c.income << c.tax;
    }
    QCOMPARE(gotCards, cards);
    QStringList gotSettle;
    for (const SettleLine& l : d.settle) {
      // A rule line is recorded as a dash, since its label and amount are not compared.
      gotSettle << (l.kind == SettleLine::Kind::rule ? QStringLiteral("-")
                                                     : l.label + u'=' + l.amount);
    }
    QCOMPARE(gotSettle, settle);
    QCOMPARE(d.resultLabel + u' ' + d.resultAmount, result);
    // The page shows five rules whatever the entries.
    QCOMPARE(d.rules.size(), 5);
    // The per-payment sums agree with the settlement's withholding.
    const PersonalBook book(s);
    QCOMPARE(addCents(addCents(sumWithhold(book, 2026, IncomeKind::service),
                               sumWithhold(book, 2026, IncomeKind::royalty)),
                      salaryWithheld(book, 2026)),
             personalWithheld(book, 2026));
  }

  // On 1 January the page shows the new year, without last year's income.
  void taxPageNewYear() {
    AppStore s;
    addEntries(s, {EntryBuilder("2026-12-31").income(IncomeKind::salary, 1000000)});
    const PersonalTaxData d = personalTaxPage(s, DateTime::of(2027, 1, 1));
    QCOMPARE(d.heading, QStringLiteral("2027 年度"));
    // The salary dated the day before falls in the previous year, so the salary card shows zero.
    QCOMPARE(d.cards[0].income, qint64(0));
  }
};

// Creates a QCoreApplication but no GUI application.
QTEST_GUILESS_MAIN(TstPersonalPages)
#include "tst_personal_books_pages.moc"
