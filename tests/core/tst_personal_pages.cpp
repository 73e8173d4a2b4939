// What the personal filing calendar and the personal profile form show and save, computed
// without a display.
#include "core/base/tokens.h"
#include "core/pages/personal_filing_page.h"
#include "core/pages/personal_settings_form.h"
#include "core/store/store.h"
#include "tests/support/books.h"
#include "tests/support/records.h"

#include <QTest>

using namespace qj;

namespace {

// Each fixture task's id is "p-" followed by its period, so the ids checked in the rows below
// follow straight from the period passed here.
TaskBuilder personal(TaxKind kind, const QString& period, const char* due) {
  return std::move(TaskBuilder(kind, period).due(due).id("p-" + period));
}

// 2026: January's and March's monthly items, March's business-income item, a June item, and
// the settlement due next June.
std::unique_ptr<AppStore> year2026() {
  // Tests reach into personalTasks by position, so keep this call order: index 1 is March's
  // monthly item, later given a receipt, and index 4 is the settlement, later marked paid. Only
  // January starts out paid.
  return BookBuilder()
      .personalTask(personal(TaxKind::iit, "2026-01", "2026-02-15").status(TaskStatus::paid))
      .personalTask(personal(TaxKind::iit, "2026-03", "2026-04-20"))
      .personalTask(personal(TaxKind::iit, "2026-03-经营所得", "2026-04-15"))
      .personalTask(personal(TaxKind::iit, "2026-06", "2026-07-15"))
      .personalTask(personal(TaxKind::annual, "2026-汇算", "2027-06-30"))
      .store();
}

// Wraps the year and the selected month into the view. Now is passed separately, so deadline tints
// and banner days are computed against it.
PersonalFilingData page(const AppStore& s, int year, const DateTime& sel, const DateTime& now) {
  return personalFilingPage(s, PersonalFilingView{year, sel}, now);
}

} // namespace

class TstPersonalPages : public QObject {
  Q_OBJECT
private slots:
  void opensOnLatestPastTaskMonth_data();
  void opensOnLatestPastTaskMonth();
  void monthCellTint_data();
  void monthCellTint();
  void quarterMonthShowsBothItems();
  void yearStepKeepsSelectedMonth();
  void bannerWithoutSettlementTask();
  void bannerRefundAndTask();
  void taskSheetRowsAndMarks();
  void profileSave_data();
  void profileSave();
  void yuanTextsAndBackupName();
};

// The opening selection is the first day of the latest month in now's year whose task period is
// not after now. Periods count, not due dates: on 9 May both January and March qualify, though
// March's items fall due in April, so March wins. On 2 April 2027 no 2027 task exists, so now's
// own month is chosen, just as for an empty book.
void TstPersonalPages::opensOnLatestPastTaskMonth_data() {
  QTest::addColumn<QString>("now");
  QTest::addColumn<QString>("expected");
  QTest::addColumn<bool>("empty");
  QTest::newRow("no tasks") << "2026-05-09"
                            << "2026-05-01" << true;
  QTest::newRow("past months only") << "2026-05-09"
                                    << "2026-03-01" << false;
  QTest::newRow("this month counts") << "2026-06-01"
                                     << "2026-06-01" << false;
  // The settlement and months after now never decide; nor does another year.
  QTest::newRow("before every task") << "2026-02-28"
                                     << "2026-01-01" << false;
  QTest::newRow("next year") << "2027-04-02"
                             << "2027-04-01" << false;
}

// Now carries a 10:00 time while expected parses to midnight on the first, so the selection must
// come back with the time dropped.
void TstPersonalPages::opensOnLatestPastTaskMonth() {
  QFETCH(QString, now);
  QFETCH(QString, expected);
  QFETCH(bool, empty);
  auto s = empty ? BookBuilder().store() : year2026();
  const DateTime at = *DateTime::parseIso(now + "T10:00:00");
  QCOMPARE(initialPersonalSel(*s, at), *DateTime::parseIso(expected));
}

// A cell alerts only when its month has open items, it is not selected, and now has reached the
// deadline's date: 08:00 on 20 April alerts, but 23:59:59 on the 19th does not. January is paid
// and February has no tasks, so both stay plain in May.
void TstPersonalPages::monthCellTint_data() {
  QTest::addColumn<QString>("now");
  QTest::addColumn<int>("month");
  QTest::addColumn<bool>("selected");
  QTest::addColumn<bool>("alert");
  // March's deadline is 20 April (midnight); its items are open.
  QTest::newRow("day before the deadline") << "2026-04-19T23:59:59" << 3 << false << false;
  QTest::newRow("on the deadline day") << "2026-04-20T08:00:00" << 3 << false << true;
  QTest::newRow("selected is never tinted") << "2026-05-01T08:00:00" << 3 << true << false;
  QTest::newRow("filed month stays plain") << "2026-05-01T08:00:00" << 1 << false << false;
  QTest::newRow("late month without tasks") << "2026-05-01T08:00:00" << 2 << false << false;
}

void TstPersonalPages::monthCellTint() {
  QFETCH(QString, now);
  QFETCH(int, month);
  QFETCH(bool, selected);
  QFETCH(bool, alert);
  auto s = year2026();
  // Rows not about selection select December instead; it holds no fixture task, so the tested cell
  // stays unselected.
  const DateTime sel = selected ? DateTime::of(2026, month, 1) : DateTime::of(2026, 12, 1);
  const PersonalMonthCell c = page(*s, 2026, sel, *DateTime::parseIso(now)).cells[month - 1];
  QCOMPARE(c.selected, selected);
  QCOMPARE(c.alert, alert);
}

// Both March items are open, so the cell gets one true dot for each, while paid January gets a
// single false dot. The open count of 4 is every fixture task except January, and it includes the
// settlement due in 2027. The cell and the hint read 20 April even though the business item is due
// on the 15th.
void TstPersonalPages::quarterMonthShowsBothItems() {
  auto s = year2026();
  const auto d = page(*s, 2026, DateTime::of(2026, 3, 1), DateTime::of(2026, 3, 10));
  QCOMPARE(d.cells.size(), 12);
  const PersonalMonthCell& march = d.cells[2];
  QCOMPARE(march.monthLabel, QStringLiteral("3月"));
  QCOMPARE(march.dueDay, QStringLiteral("20"));
  QCOMPARE(march.dueText, QStringLiteral("4月20日"));
  QCOMPARE(march.dots, (QList<bool>{true, true}));
  QCOMPARE(d.cells[0].dots, QList<bool>{false}); // filed: green
  QCOMPARE(d.openCount, 4);
  QCOMPARE(d.openTag, QStringLiteral("待办 4"));

  QCOMPARE(d.monthTitle, QStringLiteral("2026年3月事项"));
  QCOMPARE(d.monthHint, QStringLiteral("3月截止 2026年4月20日"));
  // Due-date order: the business-income item is due first.
  QCOMPARE(d.rows.size(), 2);
  QCOMPARE(d.rows[0].id, QStringLiteral("p-2026-03-经营所得"));
  QCOMPARE(d.rows[0].detail, QStringLiteral("截止 2026-04-15"));
  QCOMPARE(d.rows[0].statusLabel, QStringLiteral("待申报"));
  QVERIFY(d.rows[0].todo);
}

// Stepping to 2027 keeps the March 2026 selection. No 2027 cell is selected, yet the rows still
// list March 2026's items. The open count covers only 2027, which has no tasks. A generated task
// with a receipt shows that receipt as its detail and is no longer a to-do.
void TstPersonalPages::yearStepKeepsSelectedMonth() {
  auto s = year2026();
  s->personalTasks[1]->status = TaskStatus::generated;
  s->personalTasks[1]->receipt = QStringLiteral("R-88");
  const auto d = page(*s, 2027, DateTime::of(2026, 3, 1), DateTime::of(2026, 3, 10));
  QCOMPARE(d.yearLabel, QStringLiteral("2027 年"));
  QVERIFY(std::none_of(d.cells.cbegin(), d.cells.cend(), [](const auto& c) { return c.selected; }));
  QCOMPARE(d.openCount, 0);
  QCOMPARE(d.rows.size(), 2);
  QCOMPARE(d.rows[1].detail, QStringLiteral("凭证 R-88"));
  QCOMPARE(d.rows[1].statusLabel, QStringLiteral("待上传"));
  QVERIFY(!d.rows[1].todo);
}

// With no tasks, the banner still describes the 2026 settlement from the year alone. From 10
// December to 30 June is 21 + 31 + 28 + 31 + 30 + 31 + 30 = 202 days, so the ring is 8 / 210.
void TstPersonalPages::bannerWithoutSettlementTask() {
  auto s = BookBuilder().store();
  const auto b = page(*s, 2026, DateTime::of(2026, 3, 1), DateTime::of(2026, 12, 10, 9)).banner;
  QCOMPARE(b.title, QStringLiteral("2026 年度综合所得汇算"));
  QCOMPARE(b.subtitle, QStringLiteral("办理期 2027年3月1日 – 6月30日 · 未生成"));
  QCOMPARE(b.days, qint64(202)); // to 30 June 2027
  QCOMPARE(b.ring, 1 - 202 / 210.0);
  QVERIFY(!b.task);
  QVERIFY(!b.refund); // nothing to settle shows as 0 to pay
  QCOMPARE(b.caption, QStringLiteral("预计应补税"));
  QCOMPARE(b.amount, QStringLiteral("0.00"));
}

// The 5,000-yuan labour payment has an income amount of 4,000 (80 %). At 20 % that withholds 800.
// The year's 4,000 is under the 60,000 yearly deduction, so nothing is owed and all 800 comes
// back. The ring stays 0 while more than 210 days remain and is 1 once the deadline has passed.
void TstPersonalPages::bannerRefundAndTask() {
  auto s = year2026();
  // One labour payment of 5,000 yuan: 800 withheld, nothing due over the year.
  BookBuilder().entry(EntryBuilder("2026-03-10").income(IncomeKind::service, 500000)).addTo(*s);
  s->personalTasks[4]->status = TaskStatus::paid;
  const auto far = page(*s, 2026, DateTime::of(2026, 3, 1), DateTime::of(2026, 3, 10)).banner;
  QVERIFY(far.refund);
  QCOMPARE(far.caption, QStringLiteral("预计应退税"));
  QCOMPARE(far.amount, QStringLiteral("800.00"));
  QCOMPARE(far.task.value_or(QString()), QStringLiteral("p-2026-汇算"));
  QVERIFY(far.subtitle.endsWith(QStringLiteral("· 已缴款")));
  QCOMPARE(far.ring, 0.0); // more than 210 days away
  const auto past = page(*s, 2026, DateTime::of(2026, 3, 1), DateTime::of(2027, 7, 2)).banner;
  QCOMPARE(past.days, qint64(-2));
  QCOMPARE(past.ring, 1.0);
}

void TstPersonalPages::taskSheetRowsAndMarks() {
  TaxTask t = personal(TaxKind::iit, "2026-03-经营所得", "2026-04-15");
  PersonalTaskSheetData d = personalTaskSheet(t);
  QCOMPARE(d.subtitle, QStringLiteral("2026-03-经营所得 · 截止 2026年4月15日"));
  QCOMPARE(d.rows.size(), 3); // no estimate for 0
  QCOMPARE(d.rows[2], (QPair<QString, QString>{"当前状态", "待申报"}));
  QVERIFY(!d.paid);

  t.amount = 1;
  t.receipt = QStringLiteral("R-1");
  applyMark(t, filedMark(DateTime::of(2026, 4, 1, 9)));
  d = personalTaskSheet(t);
  QCOMPARE(d.rows.size(), 4);
  QCOMPARE(d.rows[2].second, QStringLiteral("已缴款"));
  QCOMPARE(d.rows[3], (QPair<QString, QString>{"应纳（估）", "0.01"}));
  QVERIFY(d.paid);
  QVERIFY(t.filedAt);
  QCOMPARE(*t.filedAt, DateTime::of(2026, 4, 1, 9));

  applyMark(t, undoneMark());
  QCOMPARE(t.status, TaskStatus::todo);
  QVERIFY(!t.filedAt);
  QCOMPARE(t.receipt, QStringLiteral("R-1"));
}

// Yuan texts are trimmed and turned into cents: 1200.5 gives 120050, -3 gives -300, a blank gives
// 0. A blank name is saved as a fixed default. Letters, an exponent or a 20-digit value fail, and
// the reason names that field.
void TstPersonalPages::profileSave_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("city");
  QTest::addColumn<QString>("social");
  QTest::addColumn<QString>("special");
  QTest::addColumn<QString>("savedName");
  QTest::addColumn<qint64>("savedSocial");
  QTest::addColumn<qint64>("savedSpecial");
  QTest::addColumn<QString>("error");
  QTest::newRow("blank name") << "  "
                              << "长沙"
                              << "1200.5"
                              << "-3"
                              << "我" << qint64(120050) << qint64(-300) << "";
  QTest::newRow("trimmed, empty city, blank amount") << " 李雷 "
                                                     << ""
                                                     << " 12.3 "
                                                     << ""
                                                     << "李雷" << qint64(1230) << qint64(0) << "";
  // Read as on every other screen: the thousands separator is dropped.
  QTest::newRow("thousands separator") << "李雷"
                                       << ""
                                       << "1,200"
                                       << "0"
                                       << "李雷" << qint64(120000) << qint64(0) << "";
  QTest::newRow("letters") << "李雷"
                           << ""
                           << "12元"
                           << "0"
                           << "" << qint64(0) << qint64(0) << "三险一金（元/月）不是有效的金额";
  QTest::newRow("too large") << "李雷"
                             << ""
                             << "0"
                             << "99999999999999999999"
                             << "" << qint64(0) << qint64(0)
                             << "专项附加扣除（元/月）不是有效的金额";
  QTest::newRow("no exponent") << "李雷"
                               << ""
                               << "1e3"
                               << "0"
                               << "" << qint64(0) << qint64(0) << "三险一金（元/月）不是有效的金额";
}

// The texts go in the order name, id number, city, social, special. The padded id number shows
// that it is trimmed too. On failure only the reason is checked.
void TstPersonalPages::profileSave() {
  QFETCH(QString, name);
  QFETCH(QString, city);
  QFETCH(QString, social);
  QFETCH(QString, special);
  QFETCH(QString, savedName);
  QFETCH(qint64, savedSocial);
  QFETCH(qint64, savedSpecial);
  QFETCH(QString, error);
  PersonalProfile current;
  current.hasBusiness = true;
  const auto saved =
      profileFromTexts({name, QStringLiteral(" 4301 "), city, social, special}, current);
  if (!error.isEmpty()) {
    QVERIFY(!saved.ok());
    QCOMPARE(saved.failure().reason, error);
    return;
  }
  QVERIFY(saved.ok());
  QCOMPARE(saved->name, savedName);
  QCOMPARE(saved->idNo, QStringLiteral("4301"));
  QCOMPARE(saved->city, city.trimmed());
  QCOMPARE(saved->social, savedSocial);
  QCOMPARE(saved->special, savedSpecial);
  QVERIFY(saved->hasBusiness); // the switch's flag is not the form's
}

// Cents print as signed yuan with two decimals. The smallest qint64 must print in full.
// backupFileName keeps the text after the last slash or backslash.
void TstPersonalPages::yuanTextsAndBackupName() {
  PersonalProfile p;
  p.social = 80000;
  p.special = -305;
  const PersonalProfileTexts t = profileTexts(p);
  QCOMPARE(t.social, QStringLiteral("800.00"));
  QCOMPARE(t.special, QStringLiteral("-3.05"));
  QCOMPARE(plainYuan(std::numeric_limits<qint64>::min()), QStringLiteral("-92233720368547758.08"));
  QCOMPARE(backupFileName(QStringLiteral("C:\\Users\\a\\backups\\qj-1.json")),
           QStringLiteral("qj-1.json"));
  QCOMPARE(backupFileName(QStringLiteral("/home/a/backups/qj-2.json")),
           QStringLiteral("qj-2.json"));
}

// APPLESS builds no application object; nothing here needs a display.
QTEST_APPLESS_MAIN(TstPersonalPages)
#include "tst_personal_pages.moc"
