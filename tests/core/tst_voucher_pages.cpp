// What the voucher list, the voucher editor and its two pickers show, computed without a
// display.
#include "core/base/tokens.h"
#include "core/pages/voucher_editor.h"
#include "core/pages/voucher_pickers.h"
#include "core/pages/vouchers_page.h"
#include "core/store/store.h"

#include <QTest>

using namespace qj;

namespace {

using Lines = QList<VoucherLine>;

// Builds a voucher from the given fields, appends it to the store and returns the shared pointer
// so a test can change it afterwards. Vouchers are posted unless a status is given. Store order is
// append order, and rows reorders it on purpose.
std::shared_ptr<Voucher> add(AppStore& s, const QString& id, const DateTime& date, qint64 no,
                             Lines lines, VoucherStatus status = VoucherStatus::posted) {
  auto v = std::make_shared<Voucher>();
  v->id = id;
  v->date = date;
  v->no = no;
  v->lines = std::move(lines);
  v->status = status;
  s.vouchers.append(v);
  return v;
}

// March 2026: a sale on two lines, a three-line purchase whose second line alone names the
// bank, and an unbalanced draft.
void fillMarch(AppStore& s) {
  // Lines are code, summary, debit, credit, with amounts in cents: 11300 shows as 113.00.
  add(s, "a", DateTime::of(2026, 3, 5), 1,
      {{"1122", "销售 abc 软件", 11300, 0}, {"5001", "", 0, 11300}});
  // Debit 5000 against credits of 3000 and 2000 balances. The 100201 line has an empty summary, so
  // only its account name lets the bank query find this voucher.
  add(s, "b", DateTime::of(2026, 3, 9), 2,
      {{"5602", "采购办公用品", 5000, 0}, {"100201", "", 0, 3000}, {"1001", "现金部分", 0, 2000}});
  // A draft with 800 debit against 500 credit, off by 300 cents. It makes the March totals 171.00
  // against 168.00 in sums.
  add(s, "c", DateTime::of(2026, 3, 20), 3, {{"5602", "差旅报销", 800, 0}, {"1001", "", 0, 500}},
      VoucherStatus::draft);
  // February's voucher also has number 1, so only the month keeps it apart from March's first
  // voucher.
  add(s, "feb", DateTime::of(2026, 2, 27), 1, {{"1001", "二月", 100, 0}, {"1002", "", 0, 100}});
}

// Collects each listed voucher's code in list order. Two vouchers of the month with the same
// number give equal codes, as rows shows.
QStringList codesOf(const VouchersPageData& d) {
  QStringList out;
  for (const auto& v : d.list) {
    out << v->code();
  }
  return out;
}

} // namespace

class TstVoucherPages : public QObject {
  Q_OBJECT

private slots:
  // The month the list opens on: the latest voucher's month, not capped at today.
  void initialMonth_data() {
    // Each row lists the stored voucher dates and the expected month; "now" is fixed at 17 May
    // 2026 in initialMonth.
    QTest::addColumn<QList<DateTime>>("dates");
    QTest::addColumn<DateTime>("month");
    QTest::newRow("no vouchers: today's month") << QList<DateTime>{} << DateTime::of(2026, 5, 1);
    QTest::newRow("past month only")
        << QList<DateTime>{DateTime::of(2025, 11, 3), DateTime::of(2026, 1, 20)}
        << DateTime::of(2026, 1, 1);
    // A voucher on 30 September at 23:00 beats both today's month and the earlier voucher. The
    // expected result is the first of that month with no hour, so the time of the input is not
    // carried over.
    QTest::newRow("a future voucher wins")
        << QList<DateTime>{DateTime::of(2026, 9, 30, 23), DateTime::of(2026, 2, 1)}
        << DateTime::of(2026, 9, 1);
  }
  void initialMonth() {
    QFETCH(QList<DateTime>, dates);
    QFETCH(DateTime, month);
    AppStore s;
    for (int i = 0; i < dates.size(); ++i) {
      // The vouchers have no lines and are drafts, so the chosen month can rest only on the dates,
      // not on status or balance.
      add(s, QString::number(i), dates[i], i + 1, {}, VoucherStatus::draft);
    }
    QCOMPARE(initialVoucherMonth(s, DateTime::of(2026, 5, 17, 9, 30)), month);
  }

  // The expected dates keep now's day of the month in the shown month, cut back to that month's
  // last day. When the shown month is now's own month, now itself comes back, time included.
  void defaultDate_data() {
    QTest::addColumn<DateTime>("now");
    QTest::addColumn<DateTime>("month");
    QTest::addColumn<DateTime>("date");
    const DateTime jan31 = DateTime::of(2026, 1, 31, 14, 25, 7);
    QTest::newRow("shown month is today's: now") << jan31 << DateTime::of(2026, 1, 1) << jan31;
    // 31 January moved into February 2026, which is not a leap year, lands on the 28th; the month
    // start is built with addMonths.
    QTest::newRow("31 January, shown February: its last day")
        << jan31 << addMonths(DateTime::of(2026, 1, 1), 1) << DateTime::of(2026, 2, 28);
    QTest::newRow("31 January, shown April: the 30th")
        << jan31 << DateTime::of(2026, 4, 1) << DateTime::of(2026, 4, 30);
    // 12 March at 08:00, shown December 2025, gives 12 December, and the expected value is given
    // without an hour.
    QTest::newRow("same day exists")
        << DateTime::of(2026, 3, 12, 8) << DateTime::of(2025, 12, 1) << DateTime::of(2025, 12, 12);
    // 30 March moved into February 2024, a leap year, stops at the 29th.
    QTest::newRow("leap February")
        << DateTime::of(2026, 3, 30) << DateTime::of(2024, 2, 1) << DateTime::of(2024, 2, 29);
  }
  void defaultDate() {
    QFETCH(DateTime, now);
    QFETCH(DateTime, month);
    QFETCH(DateTime, date);
    QCOMPARE(defaultVoucherDate(month, now), date);
  }

  // The query against summary (lower-cased), code and the account names of every line.
  void filter_data() {
    QTest::addColumn<DateTime>("month");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("codes");
    const DateTime march = DateTime::of(2026, 3, 1);
    // An empty query lists all three March vouchers, the draft included, and leaves February's
    // out.
    QTest::newRow("empty query: the month") << march << "" << QStringList{"记-1", "记-2", "记-3"};
    QTest::newRow("other month") << DateTime::of(2026, 2, 1) << "" << QStringList{"记-1"};
    // The upper-case query still finds the lower-case "abc" in voucher a's summary.
    QTest::newRow("upper case finds lower case") << march << "ABC" << QStringList{"记-1"};
    // Only voucher b holds a 100201 line, and that line's summary is empty, so the match comes
    // from the account name of a line other than the first.
    QTest::newRow("second line's account only") << march << "基本户" << QStringList{"记-2"};
    QTest::newRow("code") << march << "记-3" << QStringList{"记-3"};
    // Vouchers b and c both have a 1001 line. The February voucher also has one, but it falls
    // outside the month.
    QTest::newRow("account of any line") << march << "库存现金" << QStringList{"记-2", "记-3"};
    // A leading space makes the query miss.
    QTest::newRow("not trimmed") << march << " 记-3" << QStringList{};
    QTest::newRow("nothing") << march << "不存在" << QStringList{};
  }
  void filter() {
    QFETCH(DateTime, month);
    QFETCH(QString, query);
    QFETCH(QStringList, codes);
    AppStore s;
    fillMarch(s);
    // The page is built from the store and a filter made of the month and the query.
    const VouchersPageData d = vouchersPage(s, {month, query});
    QCOMPARE(codesOf(d), codes);
    QCOMPARE(d.count, QString::number(codes.size()) + " 张凭证");
    // Every line of every listed voucher gets its own row, so the row count equals the sum of line
    // counts.
    qsizetype lines = 0;
    for (const auto& v : d.list) {
      lines += v->lines.size();
    }
    QCOMPARE(d.rows.size(), lines); // a voucher found by one line lists all of them
  }

  void rows() {
    AppStore s;
    fillMarch(s);
    // Out of order in the store: the page orders by date, then number.
    add(s, "d", DateTime::of(2026, 3, 9), 1, {{"9999", "", 100, 0}, {"", "", 0, 100}});
    // The swap moves d, appended fifth, to the front and a to the back. The page must still order
    // the vouchers a (3-05, 1), d (3-09, 1), b (3-09, 2), c (3-20, 3).
    std::swap(s.vouchers[0], s.vouchers[4]);
    VouchersPageData d = vouchersPage(s, {DateTime::of(2026, 3, 1), ""});
    // Voucher d also has number 1, hence two codes of 记-1.
    QCOMPARE(codesOf(d), (QStringList{"记-1", "记-1", "记-2", "记-3"}));
    QCOMPARE(d.monthLabel, QStringLiteral("2026年3月"));

    // Row 0 is a's first line. The first flag is set, the date is month and zero-padded day, the
    // account is the chart's name for 1122, the debit is in yuan with two decimals, and an empty
    // side is a null QString.
    const VoucherRowText first = voucherRowText(d, 0);
    QVERIFY(first.first && first.posted);
    QCOMPARE(first.date, QStringLiteral("3-05"));
    QCOMPARE(first.code, QStringLiteral("记-1"));
    QCOMPARE(first.summary, QStringLiteral("销售 abc 软件"));
    QCOMPARE(first.account, QStringLiteral("应收账款"));
    QCOMPARE(first.debit, QStringLiteral("113.00"));
    QCOMPARE(first.credit, QString());

    // Row 1 is a's second line, whose own summary is empty. The rows keep the index of the line
    // within its voucher.
    const VoucherRowText second = voucherRowText(d, 1);
    QVERIFY(!second.first);
    QVERIFY(second.date.isEmpty() && second.code.isEmpty());
    QCOMPARE(second.summary, QStringLiteral("销售 abc 软件")); // the voucher's summary
    QCOMPARE(second.credit, QStringLiteral("113.00"));
    QCOMPARE(d.rows[1].line, 1);

    // An unknown code shows as it stands; an empty one shows nothing.
    const VoucherRowText unknown = voucherRowText(d, 2);
    // Row 2 opens voucher d, dated 3-09, and its code repeats 记-1 because it shares a's number.
    QCOMPARE(unknown.code, QStringLiteral("记-1"));
    QCOMPARE(unknown.date, QStringLiteral("3-09"));
    QCOMPARE(unknown.account, QStringLiteral("9999"));
    // Row 3 is d's second line, whose account code is empty.
    QCOMPARE(voucherRowText(d, 3).account, QString());

    // The last row belongs to c, the draft, so posted is false.
    QVERIFY(!voucherRowText(d, d.rows.size() - 1).posted);
    QCOMPARE(d.rows.last().voucher->id, QStringLiteral("c"));
    // Out of range, or a line that left its voucher since the build: no texts, no crash.
    QCOMPARE(voucherRowText(d, d.rows.size()).summary, QString());
    // Clearing the lines of the voucher the last row points at leaves that row's line index with
    // no line to read.
    d.rows.last().voucher->lines.clear();
    QCOMPARE(voucherRowText(d, d.rows.size() - 1).code, QString());
  }

  // The pill and footer cover exactly the listed vouchers, drafts included.
  void sums_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("balanced");
    QTest::addColumn<QString>("debit");
    QTest::addColumn<QString>("credit");
    // With every March voucher listed, the draft's 300-cent gap shows in the totals, which carry
    // the yen sign and two decimals.
    QTest::newRow("unbalanced draft listed") << "" << false << "¥171.00"
                                             << "¥168.00";
    // The query matches only b, so the draft drops out and the totals are 50.00 on each side.
    QTest::newRow("draft left out by the query") << "采购" << true << "¥50.00"
                                                 << "¥50.00";
    // No vouchers give zero totals, and an empty list counts as balanced.
    QTest::newRow("empty list") << "不存在" << true << "¥0.00"
                                << "¥0.00";
  }
  void sums() {
    QFETCH(QString, query);
    QFETCH(bool, balanced);
    QFETCH(QString, debit);
    QFETCH(QString, credit);
    AppStore s;
    fillMarch(s);
    const VouchersPageData d = vouchersPage(s, {DateTime::of(2026, 3, 1), query});
    QCOMPARE(d.balanced, balanced);
    QCOMPARE(d.debitTotal, debit);
    QCOMPARE(d.creditTotal, credit);
    // The empty-list title is built from the month label in every row, whatever the query.
    QCOMPARE(d.emptyTitle, QStringLiteral("2026年3月还没有凭证"));
  }

  void voucherWithoutLines() {
    AppStore s;
    // Voucher x has no lines: it is counted in the voucher count but adds no rows.
    add(s, "x", DateTime::of(2026, 3, 1), 1, {});
    // Voucher y's debit is the qint64 maximum, so adding z's 5 cents would overflow.
    add(s, "y", DateTime::of(2026, 3, 2), 2,
        {{"1001", "", std::numeric_limits<qint64>::max(), 0}, {"1002", "", 0, 1}});
    add(s, "z", DateTime::of(2026, 3, 3), 3, {{"1001", "", 5, 0}, {"1002", "", 0, 1}});
    const VouchersPageData d = vouchersPage(s, {DateTime::of(2026, 3, 1), ""});
    QCOMPARE(d.count, QStringLiteral("3 张凭证"));
    QCOMPARE(d.rows.size(), 4);
    // Because x gives no rows, row 0 is already y's first line.
    QCOMPARE(d.rows[0].voucher->id, QStringLiteral("y"));
    // The sum stops at the limit instead of wrapping round.
    QCOMPARE(d.debitSum, std::numeric_limits<qint64>::max());
    // The credits are 1 from y and 1 from z.
    QCOMPARE(d.creditSum, 2);
  }

  // Amount fields: the characters that may be typed, and the cents of the text.
  void amountField_data() {
    // The typed text goes through amountFieldInput to give the kept text, and the kept text goes
    // through amountFieldCents to give the cents.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<qint64>("cents");
    QTest::newRow("separators") << "1,234.5"
                                << "1,234.5" << qint64(123450);
    // 0.005 comes out as 1 cent.
    QTest::newRow("half a cent up") << "0.005"
                                    << "0.005" << qint64(1);
    // 1.005 gives 100 cents while 0.005 gives 1, so the result is not a plain decimal half-up
    // rounding of the text.
    QTest::newRow("just below half") << "1.005"
                                     << "1.005" << qint64(100);
    // A second point makes the text unreadable. It is kept as typed and reads as 0 cents, not as
    // none.
    QTest::newRow("two points") << "1.2.3"
                                << "1.2.3" << qint64(0);
    // The minus sign, letters, spaces and the yen sign are dropped while digits and the point
    // stay, so a negative amount cannot be typed.
    QTest::newRow("other characters dropped") << "-1a2 ¥3.4"
                                              << "123.4" << qint64(12340);
    // An empty field reads as 0 cents, not as none.
    QTest::newRow("empty") << ""
                           << "" << qint64(0);
    QTest::newRow("a point alone") << "."
                                   << "." << qint64(0);
    // 21 digits cannot fit, so the result is none.
    QTest::newRow("too large: none") << "999999999999999999999"
                                     << "999999999999999999999" << qint64(-1);
    // These cents equal the qint64 maximum of 9223372036854775807, yet the result is none.
    QTest::newRow("the limit, past it in double") << "92233720368547758.07"
                                                  << "92233720368547758.07" << qint64(-1);
    // 10^16 yuan is 10^18 cents, which still fits in qint64.
    QTest::newRow("17 digits fit") << "10000000000000000"
                                   << "10000000000000000" << qint64(1000000000000000000);
  }
  void amountField() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(qint64, cents); // -1: none, the cents do not fit
    QCOMPARE(amountFieldInput(typed), kept);
    // A −1 in the table stands for nullopt; every other value is the expected cents.
    QCOMPARE(amountFieldCents(kept), cents < 0 ? std::nullopt : std::optional<qint64>(cents));
  }

  void amountFieldText_data() {
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("text");
    // Zero shows as empty text, so a side holding no amount stays blank.
    QTest::newRow("zero") << qint64(0) << "";
    QTest::newRow("cents") << qint64(250) << "2.50";
    // Field text has no thousands separators, unlike the totals, which show ¥92,233,… in
    // editorData.
    QTest::newRow("no separators") << qint64(123456789) << "1234567.89";
    // A negative amount keeps its sign and a leading zero.
    QTest::newRow("negative") << qint64(-5) << "-0.05";
  }
  void amountFieldText() {
    QFETCH(qint64, cents);
    QFETCH(QString, text);
    QCOMPARE(qj::amountFieldText(cents), text);
  }

  void lineSides() {
    VoucherLine l{"1001", "", 0, 3000};
    // A nonzero amount on one side clears the other and returns true.
    QVERIFY(setLineDebit(l, 123450));
    QCOMPARE(l.debit, 123450);
    QCOMPARE(l.credit, 0);
    // Setting credit to 10 clears the debit of 123450.
    QVERIFY(setLineCredit(l, 10));
    QCOMPARE(l.debit, 0);
    // 0 on one side leaves the other as it is.
    l.debit = 700;
    // Setting 0 returns false and leaves both sides unchanged, here debit 700 and credit 0.
    QVERIFY(!setLineCredit(l, 0));
    QCOMPARE(l.debit, 700);
    QCOMPARE(l.credit, 0);
  }

  void addAndRemoveLines() {
    Voucher v;
    // On an empty voucher the first added line has an empty summary.
    addVoucherLine(v);
    QCOMPARE(v.lines.size(), 1);
    QVERIFY(v.lines[0].summary.isEmpty());
    v.lines[0] = {"1001", "付房租", 100, 0};
    // The new line takes the summary of the last line, with an empty code and zero amounts.
    addVoucherLine(v);
    QCOMPARE(v.lines[1], (VoucherLine{"", "付房租", 0, 0}));
    QVERIFY(!removeVoucherLine(v, 0)); // two lines stay
    // With a third line added, index 3 equals the size and is refused. Removing index 1 then works
    // and shifts the third line down.
    addVoucherLine(v);
    v.lines[2].summary = "第三行";
    QVERIFY(!removeVoucherLine(v, 3));
    QVERIFY(removeVoucherLine(v, 1));
    QCOMPARE(v.lines.size(), 2);
    QCOMPARE(v.lines[1].summary, QStringLiteral("第三行"));
  }

  void editorData_data() {
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<QString>("difference");
    QTest::addColumn<QString>("upper");
    // Debit 10000 against credit 8000 leaves 2000 cents, ¥20.00, on the credit side. The amount in
    // words follows the debit total of 100 yuan.
    QTest::newRow("credit short") << Lines{{"1002", "", 10000, 0}, {"9999", "", 0, 8000}}
                                  << "差额 ¥20.00 贷方少"
                                  << "大写：壹佰元整";
    // Here the amount in words follows the debit total of 5 cents, not the larger credit.
    QTest::newRow("debit short") << Lines{{"", "", 5, 0}, {"", "", 0, 1005}} << "差额 ¥10.00 借方少"
                                 << "大写：零元零伍分";
    // A balanced voucher has no difference text, which reads as empty here.
    QTest::newRow("balanced") << Lines{{"", "", 1000500, 0}, {"", "", 0, 1000500}} << ""
                              << "大写：壹万零伍元整";
    // The qint64 minimum against the maximum saturates the gap at the maximum, shown with
    // thousands separators. The amount in words is left unchecked.
    QTest::newRow("absurd gap saturates") << Lines{{"", "", std::numeric_limits<qint64>::min(), 0},
                                                   {"", "", 0, std::numeric_limits<qint64>::max()}}
                                          << "差额 ¥92,233,720,368,547,758.07 借方少"
                                          << "";
  }
  void editorData() {
    QFETCH(Lines, lines);
    QFETCH(QString, difference);
    QFETCH(QString, upper);
    AppStore s;
    Voucher v;
    v.date = DateTime::of(2026, 3, 5, 10, 30);
    v.no = 3;
    v.lines = lines;
    // The third argument marks a new voucher and the fourth is the save note, as editorTexts
    // shows.
    const VoucherEditorData d = voucherEditor(s, v, true, "");
    QCOMPARE(d.difference.value_or(QString()), difference);
    // An empty expected value skips the words check, which only the saturating row uses.
    if (!upper.isEmpty()) {
      QCOMPARE(d.upper, upper);
    }
    // The date shows as year-month-day, and the number text is built from the code.
    QCOMPARE(d.date, QStringLiteral("2026-03-05"));
    QCOMPARE(d.number, QStringLiteral("凭证号 记-3"));
  }

  void editorTexts() {
    AppStore s;
    Voucher v;
    v.no = 3;
    v.date = DateTime::of(2026, 3, 5);
    // The third line has an empty code and zero amounts.
    v.lines = {{"1002", "", 10000, 0}, {"9999", "", 0, 8000}, {"", "", 0, 0}};
    VoucherEditorData d = voucherEditor(s, v, true, "");
    QCOMPARE(d.title, QStringLiteral("新增凭证"));
    // With an empty save note, the subtitle of a draft carries a fixed auto-save note after the
    // code.
    QCOMPARE(d.subtitle, QStringLiteral("记-3 · 草稿自动保存"));
    QVERIFY(d.draft && d.removable);
    QCOMPARE(d.lines[0].account, QStringLiteral("1002 银行存款"));
    QCOMPARE(d.lines[1].account, QStringLiteral("9999 ")); // no account has the code
    // A line with an empty code is not chosen and shows a prompt to pick an account.
    QVERIFY(!d.lines[2].chosen);
    QCOMPARE(d.lines[2].account, QStringLiteral("选择科目"));
    QCOMPARE(d.debitTotal, QStringLiteral("¥100.00"));
    QCOMPARE(d.creditTotal, QStringLiteral("¥80.00"));

    v.status = VoucherStatus::posted;
    v.lines.removeLast();
    // The voucher is now posted, has two lines, is not new and carries a save note.
    d = voucherEditor(s, v, false, "已自动保存");
    QCOMPARE(d.title, QStringLiteral("记账凭证"));
    QCOMPARE(d.subtitle, QStringLiteral("记-3 · 已自动保存"));
    // Status and line count change together here, so this does not show which of them clears
    // removable.
    QVERIFY(!d.draft && !d.removable);
  }

  // A date in another month takes that month's next number (the voucher itself not counted,
  // as the store may hold this very record); within its month it keeps its number.
  void numberAfterDateChange_data() {
    // Each row gives the new date, whether the voucher is in the store, and the expected number.
    QTest::addColumn<DateTime>("to");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<qint64>("no");
    // Within March the number stays 3 even though March also holds number 1: there is no
    // renumbering.
    QTest::newRow("same month keeps") << DateTime::of(2026, 3, 28) << true << qint64(3);
    QTest::newRow("same month, new voucher keeps")
        << DateTime::of(2026, 3, 1) << false << qint64(3);
    // April holds 1, 2 and 7, so the next number is 8, one past the largest, and the gaps are not
    // filled.
    QTest::newRow("April after 1, 2 and 7") << DateTime::of(2026, 4, 2) << true << qint64(8);
    QTest::newRow("April, new voucher") << DateTime::of(2026, 4, 30) << false << qint64(8);
    QTest::newRow("empty month") << DateTime::of(2026, 6, 2) << true << qint64(1);
    // The year counts: April 2027 holds nothing, so the number is 1.
    QTest::newRow("April of another year") << DateTime::of(2027, 4, 2) << true << qint64(1);
  }
  void numberAfterDateChange() {
    QFETCH(DateTime, to);
    QFETCH(bool, stored);
    QFETCH(qint64, no);
    AppStore s;
    // April 2026 gets vouchers numbered 1, 2 and 7, without lines.
    for (qint64 n : {1, 2, 7}) {
      add(s, QString("apr%1").arg(n), DateTime::of(2026, 4, 10), n, {});
    }
    add(s, "mar1", DateTime::of(2026, 3, 2), 1, {});
    auto v = std::make_shared<Voucher>();
    v->id = "me";
    v->date = DateTime::of(2026, 3, 5);
    v->no = 3;
    // When stored, the store holds the very object whose date is changed next. The expected
    // numbers match the unstored case, so the voucher is left out of its own count.
    if (stored) {
      s.vouchers.append(v);
    }
    const DateTime old = v->date;
    v->date = to; // in place, as the editor does
    // The old date is passed so that a change of month can be told apart from a change within it.
    QCOMPARE(qj::numberAfterDateChange(s, *v, old), no);
  }

  // Each row gives whether the voucher was posted when the editor opened, its current status, its
  // lines and the status it should keep.
  void keptStatus_data() {
    QTest::addColumn<bool>("postedAtOpen");
    QTest::addColumn<VoucherStatus>("status");
    QTest::addColumn<Lines>("lines");
    QTest::addColumn<KeptStatus>("kept");
    const Lines even{{"", "", 5000, 0}, {"", "", 0, 5000}};
    const Lines uneven{{"", "", 5000, 0}, {"", "", 0, 4000}};
    const auto posted = VoucherStatus::posted;
    const auto draft = VoucherStatus::draft;
    QTest::newRow("posted, balanced") << true << posted << even << KeptStatus::posted;
    // A posted voucher that no longer balances is demoted.
    QTest::newRow("posted, unbalanced") << true << posted << uneven << KeptStatus::demoted;
    // All-zero lines balance, yet they still demote a posted voucher.
    QTest::newRow("posted, zeros")
        << true << posted << Lines{{"", "", 0, 0}, {"", "", 0, 0}} << KeptStatus::demoted;
    QTest::newRow("draft, unbalanced") << false << draft << uneven << KeptStatus::draft;
    // A voucher that was a draft when opened stays a draft even once it balances.
    QTest::newRow("draft, balanced") << false << draft << even << KeptStatus::draft;
    // Demoted by an earlier auto-save of this editor: posted again once it balances.
    QTest::newRow("demoted, balanced again") << true << draft << even << KeptStatus::posted;
    QTest::newRow("demoted, still unbalanced") << true << draft << uneven << KeptStatus::draft;
  }
  void keptStatus() {
    QFETCH(bool, postedAtOpen);
    QFETCH(VoucherStatus, status);
    QFETCH(Lines, lines);
    QFETCH(KeptStatus, kept);
    Voucher v;
    v.status = status;
    v.lines = lines;
    QCOMPARE(qj::keptStatus(v, postedAtOpen), kept);
  }

  // A field whose cents do not fit is marked; the totals it would change show no figure.
  void tooLargeField_data() {
    // Each row gives per-line typed texts (debit, credit) and the error, totals, difference and
    // words expected.
    QTest::addColumn<QList<VoucherAmountTexts>>("typed");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("debitTotal");
    QTest::addColumn<QString>("creditTotal");
    QTest::addColumn<QString>("difference");
    QTest::addColumn<QString>("upper");
    // 20 digits read as none from amountFieldCents.
    const QString big = QStringLiteral("99999999999999999999");
    // Texts that match the stored amounts give the same figures as the stored lines alone.
    QTest::newRow("as stored") << QList<VoucherAmountTexts>{{"100", ""}, {"", "80"}} << ""
                               << "¥100.00"
                               << "¥80.00"
                               << "差额 ¥20.00 贷方少"
                               << "大写：壹佰元整";
    // The error names row 1 counted from one, and the side. The debit total shows a dash while the
    // credit total keeps its figure, and both the difference and the words lose theirs.
    QTest::newRow("debit too large")
        << QList<VoucherAmountTexts>{{big, ""}, {"", "80"}} << "第 1 行借方金额超出范围，请改小"
        << "—"
        << "¥80.00"
        << ""
        << "大写：—";
    // Two fields are too large, but the error names only the first, the row 2 credit. Each side
    // has one, so both totals show dashes.
    QTest::newRow("credit too large, the first one named")
        << QList<VoucherAmountTexts>{{"100", ""}, {"", big}, {big, ""}}
        << "第 2 行贷方金额超出范围，请改小"
        << "—"
        << "—"
        << ""
        << "大写：—";
    // The unreadable text reads as 0 cents, a valid amount, so no mark appears. The debit total
    // still shows the stored 10000, so that 0 does not replace the line's amount.
    QTest::newRow("unreadable counts as 0, no mark")
        << QList<VoucherAmountTexts>{{"1.2.3", ""}, {"", "80"}} << ""
        << "¥100.00"
        << "¥80.00"
        << "差额 ¥20.00 贷方少"
        << "大写：壹佰元整";
  }
  void tooLargeField() {
    QFETCH(QList<VoucherAmountTexts>, typed);
    QFETCH(QString, error);
    QFETCH(QString, debitTotal);
    QFETCH(QString, creditTotal);
    QFETCH(QString, difference);
    QFETCH(QString, upper);
    AppStore s;
    Voucher v;
    // The lines keep what they held before the field ran past the limit.
    v.lines = {{"", "", 10000, 0}, {"", "", 0, 8000}, {"", "", 0, 0}};
    // The voucher gets one line per typed row: two rows drop the third stored line, three keep it.
    v.lines.resize(typed.size());
    const VoucherEditorData d = voucherEditor(s, v, false, "", typed);
    QCOMPARE(d.amountError.value_or(QString()), error);
    QCOMPARE(d.debitTotal, debitTotal);
    QCOMPARE(d.creditTotal, creditTotal);
    QCOMPARE(d.difference.value_or(QString()), difference);
    QCOMPARE(d.upper, upper);
    for (int i = 0; i < typed.size(); ++i) {
      // Each line's too-large flag matches whether its text fails amountFieldCents.
      QCOMPARE(d.lines[i].debitTooLarge, !amountFieldCents(typed[i].debit));
      QCOMPARE(d.lines[i].creditTooLarge, !amountFieldCents(typed[i].credit));
    }
  }

  // Each line fits, their sum does not: no figure, and the gap line says why.
  void sumPastTheLimit() {
    AppStore s;
    Voucher v;
    // half is 4611686018427387904, and two of them make 2^63, one past the qint64 maximum.
    const qint64 half = std::numeric_limits<qint64>::max() / 2 + 1;
    v.lines = {{"", "", half, 0}, {"", "", half, 0}, {"", "", 0, 100}};
    const VoucherEditorData d = voucherEditor(s, v, false, "");
    QCOMPARE(d.debitTotal, QStringLiteral("—"));
    // Only the side that overflows loses its figure; the credit total still shows.
    QCOMPARE(d.creditTotal, QStringLiteral("¥1.00"));
    QCOMPARE(d.difference.value_or(QString()), QStringLiteral("合计超出范围"));
    QVERIFY(!d.amountError); // the amounts themselves can be stored
  }

  void dateGrid_data() {
    // Each row gives the month, the selected date, the blank cells before day 1, the days in the
    // month, and the marked day (0 when the selection lies in another month).
    QTest::addColumn<DateTime>("month");
    QTest::addColumn<DateTime>("selected");
    QTest::addColumn<int>("leading");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("marked");
    QTest::newRow("March 2026 starts on a Sunday")
        << DateTime::of(2026, 3, 1) << DateTime::of(2026, 3, 5, 16) << 0 << 31 << 5;
    QTest::newRow("February 2026")
        << DateTime::of(2026, 2, 1) << DateTime::of(2026, 3, 5) << 0 << 28 << 0;
    QTest::newRow("August 2026 starts on a Saturday")
        << DateTime::of(2026, 8, 1) << DateTime::of(2026, 8, 31) << 6 << 31 << 31;
    QTest::newRow("April 2026 starts on a Wednesday")
        << DateTime::of(2026, 4, 1) << DateTime::of(2026, 3, 5) << 3 << 30 << 0;
    // The same month and day in another year is not marked; March 2025 starts on a Saturday.
    QTest::newRow("same month of another year")
        << DateTime::of(2025, 3, 1) << DateTime::of(2026, 3, 5) << 6 << 31 << 0;
    // 1 February 2024 is a Thursday, so 4 blank cells come first, and the leap day can be marked.
    QTest::newRow("leap February")
        << DateTime::of(2024, 2, 1) << DateTime::of(2024, 2, 29) << 4 << 29 << 29;
  }
  void dateGrid() {
    QFETCH(DateTime, month);
    QFETCH(DateTime, selected);
    QFETCH(int, leading);
    QFETCH(int, days);
    QFETCH(int, marked);
    const DateGrid g = qj::dateGrid(month, selected);
    QCOMPARE(g.leading, leading);
    QCOMPARE(g.days, days);
    QCOMPARE(g.selected, marked);
    QCOMPARE(g.label, yearMonthLabel(month));
  }

  void pickedDate() {
    // The month is built from 5 March at 10:00 plus one month, so it carries a time of day.
    const DateTime april = addMonths(DateTime::of(2026, 3, 5, 10), 1);
    // Picking day 1 gives the first of that month at midnight, dropping the month value's 10:00.
    QCOMPARE(qj::pickedDate(april, 1), DateTime::of(2026, 4, 1));
    QCOMPARE(qj::pickedDate(april, 1).usecOfDay(), 0);
    QCOMPARE(yearMonthLabel(april), QStringLiteral("2026年4月"));
  }

  // The leaf accounts of the default chart, grouped by category, narrowed as typed.
  void accountGroups_data() {
    // Each row gives the query, the current account code, the expected group headings, the offered
    // codes in order and the codes marked as current.
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("headings");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("marked");
    // "0201" matches inside the codes 100201 and 560201, and the current code marks 100201.
    QTest::newRow("digits inside a code")
        << "0201"
        << "100201" << QStringList{"资产", "费用"} << QStringList{"100201", "560201"} << "100201";
    QTest::newRow("name") << "银行存款"
                          << "" << QStringList{"资产"} << QStringList{"100201", "100202"} << "";
    // The query hits the parent 2221 and the accounts between it and its leaves, but only leaf
    // accounts appear.
    QTest::newRow("parents never offered")
        << "2221"
        << "2221" << QStringList{"负债"}
        << QStringList{"22210101", "22210102", "222102", "222103", "222104",
                       "222105",   "222106",   "222107", "222108"}
        << "";
    // A leading space finds nothing.
    QTest::newRow("case-sensitive, not trimmed") << " 1001"
                                                 << "" << QStringList{} << QStringList{} << "";
    // The current code 7777 names no account, so nothing is marked.
    QTest::newRow("current names no account")
        << "税费"
        << "7777" << QStringList{"负债", "费用"}
        << QStringList{"222102", "222103", "222104", "222105", "222106", "222107", "222108", "5801"}
        << "";
    // "7" also matches names: 5812 has no 7 in its code and is found by the digit in its name.
    QTest::newRow("digits in a name")
        << "7"
        << "" << QStringList{"资产", "负债", "费用"}
        << QStringList{"1701", "1702", "222107", "5711", "5812"} << "";
    // 5812 comes before 1999 in the store, so the expense group comes before the asset group,
    // against the category order allGroups expects.
    QTest::newRow("groups by first occurrence")
        << "待处理"
        << "1999" << QStringList{"费用", "资产"} << QStringList{"5812", "1999"} << "1999";
  }
  void accountGroups() {
    QFETCH(QString, query);
    QFETCH(QString, current);
    QFETCH(QStringList, headings);
    QFETCH(QStringList, codes);
    QFETCH(QString, marked);
    AppStore s;
    // Two accounts past the end of the chart: an expense whose name holds a digit, then an
    // asset, so their groups stand in the order of first occurrence.
    s.accounts.append(
        std::make_shared<Account>(Account{"5812", "待处理支出 7", AcctCat::expense, {}}));
    s.accounts.append(std::make_shared<Account>(Account{"1999", "待处理资产", AcctCat::asset, {}}));
    // The store, the query and the current code go in, and the groups come out in display order.
    const QList<AccountGroup> groups = qj::accountGroups(s, query, current);
    QStringList gotHeadings, gotCodes, gotMarked;
    for (const AccountGroup& g : groups) {
      gotHeadings << g.heading;
      for (const AccountChoice& a : g.accounts) {
        gotCodes << a.code;
        if (a.current) {
          gotMarked << a.code;
        }
      }
    }
    QCOMPARE(gotHeadings, headings);
    QCOMPARE(gotCodes, codes);
    // The marks are joined by commas so that an empty string means nothing is marked.
    QCOMPARE(gotMarked.join(','), marked);
  }

  void allGroups() {
    AppStore s;
    // An empty query and no current code offer every leaf account.
    const QList<AccountGroup> groups = qj::accountGroups(s, "", "");
    QStringList headings;
    int count = 0;
    for (const AccountGroup& g : groups) {
      headings << g.heading;
      count += g.accounts.size();
    }
    // The six categories appear in this fixed order.
    QCOMPARE(headings, (QStringList{"资产", "负债", "权益", "成本", "收入", "费用"}));
    // Every leaf of the store is offered exactly once across the groups.
    QCOMPARE(count, s.leafAccounts().size());
  }
};

// Runs without a display, since the pages, editor and pickers are computed as plain data.
QTEST_GUILESS_MAIN(TstVoucherPages)
#include "tst_voucher_pages.moc"
