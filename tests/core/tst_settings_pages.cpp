// What the company settings page and the opening-balances panel show and save, computed
// without a display.
#include "core/base/tokens.h"
#include "core/pages/opening_panel.h"
#include "core/pages/settings_page.h"
#include "core/store/store.h"

#include <QTemporaryDir>
#include <QTest>

using namespace qj;

namespace {

using Texts = QHash<QString, QString>;

// The listed row of `code`, or a default row when it is not listed.
OpeningRow rowOf(const OpeningPanelData& d, const QString& code) {
  for (const OpeningRow& r : d.rows) {
    if (r.code == code) {
      return r;
    }
  }
  return {};
}

} // namespace

class TstSettingsPages : public QObject {
  Q_OBJECT

private slots:
  void openingTextsOnOwnSide();
  void openingAmount_data();
  void openingAmount();
  void totalsAndTag_data();
  void totalsAndTag();
  void tooLargeIsAFormError();
  void unreadableIsAFormError_data();
  void unreadableIsAFormError();
  void savedMapRoundTrips();
  void emptyChart();
  void taxpayerRows_data();
  void taxpayerRows();
  void profileTextsTrimmed();
  void accountTile_data();
  void accountTile();
  void kbText_data();
  void kbText();
  void backupRowsReadSizes();
};

// Stored cents are positive for debit and negative for credit, and each text is shown from its
// account's own side. 2001 holds -500000 and shows 5000.00 on its credit side, while 5001 holds
// 700, a debit on a credit-side account, and so shows -7.00.
void TstSettingsPages::openingTextsOnOwnSide() {
  AppStore s;
  // 1002 is stored here but is not a leaf, so the map must skip it even though the store holds a
  // balance for it.
  s.opening = {{"2001", -500000}, {"1602", -1250}, {"1001", 0}, {"5001", 700}, {"1002", 99}};
  const Texts t = openingTexts(s);
  QCOMPARE(t.value("2001"), u"5000.00"_qs); // a normal credit balance shows without sign
  QCOMPARE(t.value("1602"), u"-12.50"_qs);  // a debit-side account with a credit balance
  // A zero balance shows as an empty text, not as 0.00.
  QCOMPARE(t.value("1001"), QString());
  // A leaf with no stored balance still gets a key, with an empty text, so every leaf has a field
  // to edit.
  QVERIFY(t.contains("1122") && t.value("1122").isEmpty());
  QCOMPARE(t.value("5001"), u"-7.00"_qs); // income is credit-side; kept for every leaf
  QVERIFY(!t.contains("1002"));           // not a leaf
}

void TstSettingsPages::openingAmount_data() {
  QTest::addColumn<QString>("text");
  // Each row either reads into `cents` or fails with the fault in this column; `cents` is ignored
  // for failing rows.
  QTest::addColumn<int>("fault"); // -1 reads, else the AmountFault
  QTest::addColumn<qint64>("cents");
  const int reads = -1;
  const int syntax = int(AmountFault::syntax);
  const int range = int(AmountFault::range);
  QTest::newRow("plain") << "5000" << reads << qint64(500000);
  QTest::newRow("blanks around") << " 12.5 " << reads << qint64(1250);
  QTest::newRow("minus") << "-3" << reads << qint64(-300);
  // Rounding goes to the nearest cent and a half cent goes up: 0.005 is half a cent, so it gives
  // 1.
  QTest::newRow("half cent") << "0.005" << reads << qint64(1);
  // As the employee dialog and the editors read it.
  QTest::newRow("thousands separator") << "1,000" << reads << qint64(100000);
  // Empty and blank input read as zero rather than as a fault, so an untouched field is not an
  // error.
  QTest::newRow("empty") << "" << reads << qint64(0);
  QTest::newRow("blank") << "  " << reads << qint64(0);
  // A single trailing character spoils the whole text; there is no partial read of the leading
  // digits.
  QTest::newRow("letters") << "12元" << syntax << qint64(0);
  QTest::newRow("abc") << "abc" << syntax << qint64(0);
  // Infinity and exponent forms are syntax faults, so the reader is stricter than a general
  // floating-point parse.
  QTest::newRow("inf") << "inf" << syntax << qint64(0);
  QTest::newRow("exponent") << "1.5e3" << syntax << qint64(0);
  // Twenty digits cannot fit in qint64 cents, and that gives the range fault, which the panel
  // treats apart from syntax.
  QTest::newRow("long digits") << "99999999999999999999" << range << qint64(0);
}

void TstSettingsPages::openingAmount() {
  QFETCH(QString, text);
  QFETCH(int, fault);
  QFETCH(qint64, cents);
  // `why` starts on a fault other than the expected one, so a failing call that never writes it
  // cannot pass by chance.
  AmountFault why = fault == int(AmountFault::range) ? AmountFault::syntax : AmountFault::range;
  const std::optional<qint64> got = qj::openingAmount(text, &why);
  // Success must match exactly the rows marked -1; the fault is compared only when the read fails.
  QCOMPARE(got.has_value(), fault < 0);
  if (got) {
    QCOMPARE(*got, cents);
  } else {
    QCOMPARE(int(why), fault);
  }
}

void TstSettingsPages::totalsAndTag_data() {
  QTest::addColumn<Texts>("texts");
  QTest::addColumn<qint64>("debit");
  QTest::addColumn<qint64>("credit");
  QTest::addColumn<QString>("tag");
  QTest::newRow("balanced") << Texts{{"1001", "100"}, {"3001", "100"}} << qint64(10000)
                            << qint64(10000) << u"平衡"_qs;
  QTest::newRow("one cent apart") << Texts{{"1001", "100.01"}, {"3001", "100"}} << qint64(10001)
                                  << qint64(10000) << u"差额 0.01"_qs;
  // 1602 is a debit-side account, so a typed -1000 lowers the debit side: 5000 - 1000 = 4000 on
  // each side, 400000 cents.
  QTest::newRow("minus lowers its side")
      << Texts{{"1601", "5000"}, {"1602", "-1000"}, {"3001", "4000"}} << qint64(400000)
      << qint64(400000) << u"平衡"_qs;
  // 1234567.8 becomes 123456780 cents on the credit side alone, and the tag shows the gap with
  // grouped thousands.
  QTest::newRow("credit larger, grouped")
      << Texts{{"2001", "1234567.8"}} << qint64(0) << qint64(123456780) << u"差额 1,234,567.80"_qs;
  QTest::newRow("thousands separator") << Texts{{"1001", "1,000"}, {"2001", " 1,000.00 "}}
                                       << qint64(100000) << qint64(100000) << u"平衡"_qs;
  // Accounts of class 5 have no row in the panel, so their typed text adds to neither total.
  QTest::newRow("class 5 not listed")
      << Texts{{"5001", "100"}} << qint64(0) << qint64(0) << u"平衡"_qs;
}

void TstSettingsPages::totalsAndTag() {
  QFETCH(Texts, texts);
  QFETCH(qint64, debit);
  QFETCH(qint64, credit);
  QFETCH(QString, tag);
  AppStore s;
  // The totals come from the typed texts; the store only supplies the chart of accounts.
  const OpeningPanelData d = openingPanel(s, texts);
  QCOMPARE(d.debitTotal, debit);
  QCOMPARE(d.creditTotal, credit);
  QCOMPARE(d.tag, tag);
  // `balanced` follows the equality of the two totals in every row.
  QCOMPARE(d.balanced, debit == credit);
  QVERIFY(d.error.isEmpty());
  QCOMPARE(d.debitText, u"借 "_qs + money(debit));
  QCOMPARE(d.creditText, u"贷 "_qs + money(credit));
}

void TstSettingsPages::tooLargeIsAFormError() {
  AppStore s;
  // 1001 is too large on the debit side, while 3001's 5 still counts as 500 cents on the credit
  // side.
  OpeningPanelData d = openingPanel(s, {{"1001", "99999999999999999999"}, {"3001", "5"}});
  QVERIFY(rowOf(d, "1001").tooLarge && !rowOf(d, "1001").unreadable);
  // A too-large row contributes 0 cents instead of a clamped value.
  QCOMPARE(rowOf(d, "1001").cents, 0);
  QCOMPARE(d.error, u"1001 库存现金 的金额超出范围，请改小后再保存"_qs);
  QCOMPARE(d.creditTotal, 500);
  // The side that leaves a row out shows no total, and no tag compares the two.
  QCOMPARE(d.debitText, u"借 —"_qs);
  QCOMPARE(d.creditText, u"贷 5.00"_qs);
  QCOMPARE(d.tag, QString());

  // Each amount fits, their sum does not: the error, without the figure it ran into.
  d = openingPanel(s, {{"1001", "90000000000000000"}, {"1122", "90000000000000000"}});
  QVERIFY(!rowOf(d, "1001").tooLarge);
  QCOMPARE(d.error, u"合计超出范围，请改小金额后再保存"_qs);
  QCOMPARE(d.debitText, u"借 —"_qs);
  // The overflowing side must not show a saturated maximum as if it were a real sum.
  QVERIFY(!d.debitText.contains(money(std::numeric_limits<qint64>::max())));
  // Nothing was typed on the credit side, so it still shows a plain zero total.
  QCOMPARE(d.creditText, u"贷 0.00"_qs);
  QCOMPARE(d.tag, QString());
}

void TstSettingsPages::unreadableIsAFormError_data() {
  QTest::addColumn<QString>("text");
  QTest::newRow("letters") << "abc";
  QTest::newRow("two points") << "1.2.3";
  // Full-width digits are unreadable: only ASCII digits are taken.
  QTest::newRow("full-width digits") << "１００";
}

void TstSettingsPages::unreadableIsAFormError() {
  QFETCH(QString, text);
  AppStore s;
  // 2001 and 2202 both fail, but the error names only one of them, and only the credit side loses
  // its total.
  const OpeningPanelData d = openingPanel(s, {{"1001", "20"}, {"2001", text}, {"2202", "x"}});
  QVERIFY(rowOf(d, "2001").unreadable && !rowOf(d, "2001").tooLarge);
  QVERIFY(rowOf(d, "2202").unreadable);
  QVERIFY(!rowOf(d, "1001").unreadable);
  // The first such row is named; its side shows no total.
  QCOMPARE(d.error, u"2001 短期借款 的金额无法识别，请填写数字后再保存"_qs);
  // 1001 is debit-side and reads cleanly, so the debit total is still shown.
  QCOMPARE(d.debitText, u"借 20.00"_qs);
  QCOMPARE(d.creditText, u"贷 —"_qs);
  QCOMPARE(d.tag, QString());
}

void TstSettingsPages::savedMapRoundTrips() {
  AppStore s;
  s.opening = {{"2001", -500000}, {"1602", -1250}, {"5001", 700}, {"4001", 300}};
  // Stored cents go to texts and back through the panel, which shows that the two conversions are
  // inverse for listed rows.
  const OpeningPanelData d = openingPanel(s, openingTexts(s));
  const QMap<QString, qint64> saved = openingToSave(d);
  // Unchanged texts store the same cents again; classes 4 and 5 are dropped.
  QCOMPARE(saved, (QMap<QString, qint64>{{"2001", -500000}, {"1602", -1250}}));

  // 2202 is credit-side, so a typed -3 is a debit and is saved as +300; the zero and empty texts
  // are left out of the map.
  const OpeningPanelData typed =
      openingPanel(s, {{"1001", "20"}, {"2202", "-3"}, {"1122", "0"}, {"3001", ""}});
  QCOMPARE(openingToSave(typed), (QMap<QString, qint64>{{"1001", 2000}, {"2202", 300}}));
}

void TstSettingsPages::emptyChart() {
  AppStore s;
  // With an empty chart no row exists, so the stored 1001 balance is neither shown nor saved
  // again.
  s.accounts.clear();
  s.opening = {{"1001", 100}};
  const OpeningPanelData d = openingPanel(s, {});
  QVERIFY(d.rows.isEmpty());
  // No rows means both totals are zero, so the panel counts as balanced rather than incomplete.
  QCOMPARE(d.tag, u"平衡"_qs);
  QCOMPARE(d.debitText, u"借 0.00"_qs);
  QVERIFY(openingToSave(d).isEmpty());
}

void TstSettingsPages::taxpayerRows_data() {
  QTest::addColumn<int>("taxpayer");
  QTest::addColumn<int>("cycle");
  QTest::addColumn<bool>("profit");
  QTest::addColumn<QString>("taxpayerText");
  QTest::addColumn<QString>("cycleText");
  QTest::newRow("small, quarterly, small profit")
      << 0 << 0 << true << u"小规模纳税人 · 1% 征收率"_qs << u"按季申报（1/4/7/10 月）"_qs;
  QTest::newRow("general, monthly, no small profit")
      << 1 << 1 << false << u"一般纳税人 · 可抵扣进项"_qs << u"按月申报"_qs;
}

void TstSettingsPages::taxpayerRows() {
  QFETCH(int, taxpayer);
  QFETCH(int, cycle);
  QFETCH(bool, profit);
  QFETCH(QString, taxpayerText);
  QFETCH(QString, cycleText);
  AppStore s;
  // Both flags start opposite to the row's value, so the asserts below prove that the setters
  // changed them.
  s.company.smallProfit = !profit;
  s.company.halfSurtax = !profit;
  s.setSmallScale(taxpayer == 0);
  // Index 0 maps to the quarterly cycle and 1 to monthly, the same indexes the page reports back
  // in `cycleIndex`.
  s.setFilingCycle(filingCycleAt(cycle));
  s.setSmallProfit(profit);
  QCOMPARE(s.company.smallScale, taxpayer == 0);
  QCOMPARE(s.company.filingCycle, cycle == 0 ? u"quarter"_qs : u"month"_qs);
  QCOMPARE(s.company.smallProfit, profit);
  // `setSmallProfit` also sets `halfSurtax`, even though it was preset to the other value.
  QCOMPARE(s.company.halfSurtax, profit); // the halving goes with the switch
  // The second argument is the host named in the version subtitle.
  const SettingsPageData d = settingsPage(s, u"update.example.com"_qs);
  QCOMPARE(d.taxpayerIndex, taxpayer);
  QCOMPARE(d.cycleIndex, cycle);
  QCOMPARE(d.taxpayerSubtitle, taxpayerText);
  QCOMPARE(d.cycleSubtitle, cycleText);
  QCOMPARE(d.smallProfit, profit);
  QCOMPARE(d.version, u"版本 1.3.13"_qs);
  QCOMPARE(d.versionSubtitle, u"从 update.example.com 取最新包，下载后覆盖安装"_qs);
  QCOMPARE(d.product, u"青简账税 1.3.13"_qs);
}

void TstSettingsPages::profileTextsTrimmed() {
  Company c(u"甲"_qs, u"乙"_qs, u"丙"_qs);
  QStringList texts = profileTexts(c);
  // The list has a fixed layout: index 0 is the name, 1 the tax number and 9 the bank account.
  QCOMPARE(texts.size(), 10);
  QCOMPARE(texts.first(), u"甲"_qs);
  texts[0] = u"  新名称 "_qs;
  texts[9] = u" 6222 "_qs;
  texts[1] = QString(); // empty stays empty
  // Each text is trimmed before it is stored; untouched entries keep their fields, as `shortName`
  // shows.
  applyProfileTexts(c, texts);
  QCOMPARE(c.name, u"新名称"_qs);
  QCOMPARE(c.bankAccount, u"6222"_qs);
  QCOMPARE(c.taxNo, QString());
  QCOMPARE(c.shortName, u"乙"_qs);
  // `district` has no entry in the ten texts, so it keeps the value the constructor gave it.
  QCOMPARE(c.district, u"岳麓区"_qs); // no field for it
}

void TstSettingsPages::accountTile_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("dept");
  QTest::addColumn<QString>("tile");
  QTest::addColumn<QString>("line");
  QTest::newRow("name and organisation")
      << u"王五"_qs << u"财务部"_qs << u"王"_qs << u"wang.wu · 财务部"_qs;
  QTest::newRow("no organisation")
      << u"王五"_qs << QString() << u"王"_qs << u"wang.wu · Tessary OA"_qs;
  // An empty name gives an empty tile but still a full second line built from the username.
  QTest::newRow("empty name") << QString() << QString() << QString() << u"wang.wu · Tessary OA"_qs;
  // One character as a reader sees it, however many code points make it.
  QTest::newRow("combined character")
      << u"\U0001F469\u200D\U0001F4BB 小王"_qs << QString() << u"\U0001F469\u200D\U0001F4BB"_qs
      << u"wang.wu · Tessary OA"_qs;
}

void TstSettingsPages::accountTile() {
  QFETCH(QString, name);
  QFETCH(QString, dept);
  QFETCH(QString, tile);
  QFETCH(QString, line);
  AppStore s;
  // A store without a session reports signed-out; assigning `session` is all it takes to sign in.
  QVERIFY(!settingsPage(s, {}).account.signedIn);
  OaSession login;
  login.username = u"wang.wu"_qs;
  login.name = name;
  login.dept = dept;
  s.session = login;
  const SettingsAccount a = settingsPage(s, {}).account;
  QVERIFY(a.signedIn);
  QCOMPARE(a.tile, tile);
  QCOMPARE(a.name, name);
  QCOMPARE(a.line, line);
}

void TstSettingsPages::kbText_data() {
  QTest::addColumn<qint64>("bytes");
  QTest::addColumn<QString>("shown");
  // Bytes divide by 1024 and round half up: 1536 is 1.5 KB and shows 2, 512 is 0.5 and shows 1,
  // and 511 falls just under half and shows 0.
  QTest::newRow("half up") << qint64(1536) << u"2 KB"_qs;
  QTest::newRow("below a KB") << qint64(1000) << u"1 KB"_qs;
  QTest::newRow("exactly half") << qint64(512) << u"1 KB"_qs;
  QTest::newRow("under half") << qint64(511) << u"0 KB"_qs;
  QTest::newRow("empty") << qint64(0) << u"0 KB"_qs;
}

void TstSettingsPages::kbText() {
  QFETCH(qint64, bytes);
  QFETCH(QString, shown);
  QCOMPARE(qj::kbText(bytes), shown);
}

void TstSettingsPages::backupRowsReadSizes() {
  // The directory and the backup file in it are removed when `dir` goes out of scope.
  QTemporaryDir dir;
  const QString path = dir.filePath(u"backup-20261210-093000.json"_qs);
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  // 1536 bytes is the same size kbText rounds to 2 KB, so the row must reuse that rounding.
  f.write(QByteArray(1536, 'x'));
  f.close();
  const QList<BackupRow> rows = backupRows({path});
  QCOMPARE(rows.size(), 1);
  QCOMPARE(rows[0].name, u"backup-20261210-093000.json"_qs);
  QCOMPARE(rows[0].size, u"2 KB"_qs);
  // Backslash separators are split as well, so Windows paths yield their last part.
  QCOMPARE(fileNameOf(u"C:\\Users\\a\\backups\\b.json"_qs), u"b.json"_qs);
  // The toast names only the file, not the directory it was written to.
  QCOMPARE(backupDoneToast(path), u"已备份到 backup-20261210-093000.json"_qs);
}

QTEST_GUILESS_MAIN(TstSettingsPages)
#include "tst_settings_pages.moc"
