// What the ledgers and statements pages show, computed without a display.
#include "core/base/tokens.h"
#include "core/pages/ledger_page.h"
#include "core/pages/reports_page.h"
#include "core/store/store.h"
#include "tests/support/books.h"
#include "tests/support/records.h"

#include <QTest>

using namespace qj;

namespace {

// The first of the month picks March 2026 as the period for every page here.
const DateTime kMarch = DateTime::of(2026, 3, 1);

// March 2026 on an opening of 1,000.00 in the bank: a sale into the bank, an office purchase
// paid from it that brings it to exactly 0, and a draft that must count nowhere. February
// has one posted voucher, so March opens on it.
std::unique_ptr<AppStore> marchBook() {
  // line takes code, debit, credit and summary, in cents. The bank opens at 1,000.00 debit, and
  // February's 200.00 brings March's opening to 1,200.00. The sale adds 113.00, making 1,313.00,
  // and the purchase credits 1,313.00, leaving 0. The voucher of 03-20 is never posted, so its
  // 9.99 on 1001 is ignored.
  return BookBuilder()
      .opening("100201", 100000)
      .opening("3001", -100000)
      .voucher(VoucherBuilder("2026-02-10").line("100201", 20000).line("5001", 0, 20000).posted())
      .voucher(VoucherBuilder("2026-03-05")
                   .line("100201", 11300, 0, "销售软件")
                   .line("5001", 0, 10000)
                   .line("22210101", 0, 1300)
                   .posted())
      .voucher(VoucherBuilder("2026-03-31T15:00")
                   .line("560202", 131300, 0, "采购办公用品")
                   .line("100201", 0, 131300)
                   .posted())
      .voucher(VoucherBuilder("2026-03-20").line("100201", 999).line("1001", 0, 999))
      .store();
}

// Builds a one-tab ledger view; month and account default to March and the default ledger account.
LedgerPageData page(const AppStore& s, int tab, const DateTime& month = kMarch,
                    const QString& account = kDefaultLedgerAccount) {
  return ledgerPage(s, LedgerView{tab, month, account});
}

// Returns a pointer into d.trialRows, valid only while d lives, or nullptr when no row has the
// code.
const TrialRow* trialRow(const LedgerPageData& d, const QString& code) {
  for (const TrialRow& r : d.trialRows)
    if (r.code == code)
      return &r;
  return nullptr;
}

} // namespace

class TstLedgerPages : public QObject {
  Q_OBJECT

private slots:
  void levels_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("level");
    // The first four digits make level 1, and each further pair, a partial pair included, adds one
    // level: 5 or 6 digits give level 2, 7 or 8 give level 3.
    QTest::newRow("top") << "1002" << 1;
    QTest::newRow("six") << "100201" << 2;
    QTest::newRow("five") << "10020" << 2;
    QTest::newRow("eight") << "22210101" << 3;
    QTest::newRow("seven") << "2221010" << 3;
  }
  void levels() {
    QFETCH(QString, code);
    QFETCH(int, level);
    QCOMPARE(ledgerLevel(code), level);
  }

  // A sub-account row, its parent above it, and the footer that sums top-level rows only.
  void trialBalanceRows() {
    const auto s = marchBook();
    const LedgerPageData d = page(*s, ledgerTab::trial);
    const TrialRow* bank = trialRow(d, "100201");
    const TrialRow* parent = trialRow(d, "1002");
    QVERIFY(bank && parent);
    // Both pointers point into one list, so comparing them shows the parent is listed above its
    // sub-account.
    QVERIFY(parent < bank);
    // A sub-account's name is indented four spaces per level below the top, and joined to its
    // parent's name with ·. The parent flag is set on 1002, which has children, and not on 100201.
    QCOMPARE(bank->name, QStringLiteral("    银行存款 · 基本户"));
    QVERIFY(!bank->parent);
    QCOMPARE(parent->name, QStringLiteral("银行存款"));
    QVERIFY(parent->parent);
    // The six columns are opening debit and credit, period debit and credit, and closing debit and
    // credit, with zero left blank. The bank closes at 0, so both closing cells are blank, and
    // 1002 equals its only child.
    const std::array<QString, 6> bankAmounts{"1,200.00", "", "113.00", "1,313.00", "", ""};
    QCOMPARE(bank->amounts, bankAmounts);
    QCOMPARE(parent->amounts, bankAmounts);
    const TrialRow* vat = trialRow(d, "22210101");
    QVERIFY(vat);
    QCOMPARE(vat->name, QStringLiteral("        应交增值税 · 销项税额"));
    QVERIFY(!trialRow(d, "1001")); // the draft moved it, nothing posted did
    // Opening nets: bank 1,200.00 dr, capital 1,000.00 cr, February's revenue 200.00 cr.
    const std::array<QString, 4> footer{"1,200.00", "1,200.00", "1,426.00", "1,426.00"};
    // Each period column is the sale's 113.00 plus the purchase's 1,313.00, taken from top-level
    // rows only so that sub-accounts are not counted twice.
    QCOMPARE(d.trialFooter, footer);
  }

  // An empty store gives no trial rows and a zero footer, and the detail has no candidates and
  // keeps the default account. Even so, one general row is listed per four-digit code, each with a
  // dash and no balance.
  void emptyMonth() {
    AppStore s;
    const LedgerPageData trial = page(s, ledgerTab::trial);
    QVERIFY(trial.trialRows.isEmpty());
    const std::array<QString, 4> zeros{"0.00", "0.00", "0.00", "0.00"};
    QCOMPARE(trial.trialFooter, zeros);

    const LedgerPageData detail = page(s, ledgerTab::detail);
    QVERIFY(detail.candidates.isEmpty());
    QCOMPARE(detail.account, kDefaultLedgerAccount);

    const LedgerPageData general = page(s, ledgerTab::general);
    QVERIFY(!general.generalRows.isEmpty());
    for (const GeneralRow& r : general.generalRows) {
      QVERIFY2(r.code.size() == 4, qPrintable(r.code));
      QCOMPARE(r.openDirection, QStringLiteral("—"));
      QCOMPARE(r.openBalance, QString());
      QCOMPARE(r.closeDirection, QStringLiteral("—"));
      QCOMPARE(r.closeBalance, QString());
    }
  }

  // The running balance from the opening, a late-day voucher counted, the draft not, and a
  // balance of exactly 0 read as a debit.
  void detailRunningBalance() {
    const auto s = marchBook();
    const LedgerPageData d = page(*s, ledgerTab::detail);
    QCOMPARE(d.account, QStringLiteral("100201"));
    QCOMPARE(d.accountTitle, QStringLiteral("100201 银行存款 · 基本户"));
    // 120000 is the 1,000.00 opening plus February's 200.00. after runs 120000 + 11300 = 131300,
    // then 131300 − 131300 = 0.
    QCOMPARE(d.opening, 120000);
    QCOMPARE(d.openingText, QStringLiteral("期初 1,200.00"));
    QCOMPARE(d.entries.size(), 2);
    const DetailEntryText first = detailEntryText(d, 0);
    const DetailEntryText last = detailEntryText(d, 1);
    QCOMPARE(first.date, QStringLiteral("2026-03-05"));
    QCOMPARE(first.summary, QStringLiteral("销售软件"));
    QCOMPARE(first.debit, QStringLiteral("113.00"));
    QCOMPARE(first.credit, QString());
    QCOMPARE(d.entries[0].after, 131300);
    QCOMPARE(first.direction, QStringLiteral("借"));
    // The purchase at 15:00 on the 31st still falls in March, so the period covers all of its last
    // day.
    QCOMPARE(last.date, QStringLiteral("2026-03-31"));
    QCOMPARE(last.credit, QStringLiteral("1,313.00"));
    QCOMPARE(last.summary, QStringLiteral("采购办公用品")); // the line has none: the voucher's
    QCOMPARE(d.entries[1].after, 0);
    // A balance of exactly zero is labelled 借, with 0.00 shown.
    QCOMPARE(last.direction, QStringLiteral("借"));
    QCOMPARE(last.balance, QStringLiteral("0.00"));
    QCOMPARE(d.closing, 0);
  }

  // A credit balance is signed in the header and shown as 贷 with its size in the table.
  void detailCreditBalance() {
    // 2001 is credited 50.00 with no opening. Its balance of −5000 is shown signed in the header
    // and as 贷 50.00 in the row.
    const auto s = BookBuilder()
                       .voucher(VoucherBuilder("2026-03-02")
                                    .line("100201", 5000)
                                    .line("2001", 0, 5000, "短期借款")
                                    .posted())
                       .store();
    const LedgerPageData d = page(*s, ledgerTab::detail, kMarch, "2001");
    QCOMPARE(d.account, QStringLiteral("2001"));
    QCOMPARE(d.entries.size(), 1);
    QCOMPARE(detailEntryText(d, 0).direction, QStringLiteral("贷"));
    QCOMPARE(detailEntryText(d, 0).balance, QStringLiteral("50.00"));
    QCOMPARE(detailEntryText(d, 1).date, QString()); // out of range
    QCOMPARE(d.closingText, QStringLiteral("期末 -50.00"));
  }

  // The candidates, and what happens to a selection that is not among them.
  void detailCandidates_data() {
    // The expected candidates are listed in code order. 1001 moved only through the draft and 1002
    // is a parent, so neither is listed. An unknown code, or a code that is no candidate, falls
    // back to the first candidate.
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("shown");
    QTest::newRow("a candidate stays") << "560202"
                                       << "560202";
    QTest::newRow("no movement: first candidate") << "1001"
                                                  << "100201";
    QTest::newRow("a parent is no candidate") << "1002"
                                              << "100201";
    QTest::newRow("unknown code") << "9999"
                                  << "100201";
  }
  void detailCandidates() {
    QFETCH(QString, selected);
    QFETCH(QString, shown);
    const auto s = marchBook();
    const LedgerPageData d = page(*s, ledgerTab::detail, kMarch, selected);
    QStringList codes;
    for (const DetailAccount& a : d.candidates)
      codes << a.code;
    QCOMPARE(codes, (QStringList{"100201", "22210101", "3001", "5001", "560202"}));
    QCOMPARE(d.account, shown);
  }

  // Opening balances alone make a candidate without entries, its closing equal to its opening.
  void detailOpeningOnly() {
    // With only an opening and no vouchers, 1001 is the only candidate, so the view falls to it.
    const auto s = BookBuilder().opening("1001", 4200).store();
    const LedgerPageData d = page(*s, ledgerTab::detail);
    QCOMPARE(d.account, QStringLiteral("1001"));
    QVERIFY(d.entries.isEmpty());
    QCOMPARE(d.opening, 4200);
    QCOMPARE(d.closing, 4200);
  }

  void generalRows() {
    const auto s = marchBook();
    const LedgerPageData d = page(*s, ledgerTab::general);
    // Returns a default GeneralRow with an empty code when the code is not listed.
    const auto row = [&](const QString& code) {
      for (const GeneralRow& r : d.generalRows)
        if (r.code == code)
          return r;
      return GeneralRow{};
    };
    const GeneralRow bank = row("1002");
    QCOMPARE(bank.openDirection, QStringLiteral("借"));
    QCOMPARE(bank.openBalance, QStringLiteral("1,200.00"));
    QCOMPARE(bank.periodDr, QStringLiteral("113.00"));
    QCOMPARE(bank.periodCr, QStringLiteral("1,313.00"));
    // The bank closes at exactly 0, which the general ledger shows as a dash with no amount, while
    // the detail page shows 借 0.00.
    QCOMPARE(bank.closeDirection, QStringLiteral("—"));
    QCOMPARE(bank.closeBalance, QString());
    const GeneralRow capital = row("3001");
    QCOMPARE(capital.openDirection, QStringLiteral("贷"));
    QCOMPARE(capital.openBalance, QStringLiteral("1,000.00"));
    QCOMPARE(capital.periodDr, QString());
    QVERIFY(row("100201").code.isEmpty()); // sub-accounts are not listed
    // 1001 moved only through the unposted draft, so it shows a dash.
    QCOMPARE(row("1001").openDirection, QStringLiteral("—"));
  }

  void balanceSheetColumns() {
    const auto s = marchBook();
    // showTag and tagOk report whether assets balance against liabilities plus equity. The left
    // column has 12 lines and ends with the asset total.
    const ReportsPageData d = reportsPage(*s, ReportsView{reportTab::balanceSheet, kMarch});
    QVERIFY(d.showTag);
    QCOMPARE(d.tagText, QStringLiteral("试算平衡"));
    QVERIFY(d.tagOk);
    QCOMPARE(d.left.size(), 12);
    QCOMPARE(d.left.last().label, QStringLiteral("资产总计"));
    QVERIFY(d.left.last().total && d.left.last().strong);
    QCOMPARE(d.right.first().label, QStringLiteral("负债"));
    QCOMPARE(d.right.last().label, QStringLiteral("负债和所有者权益总计"));
    QCOMPARE(d.left[0].amount, QStringLiteral("—"));     // the section head
    QCOMPARE(d.left.last().amount, QStringLiteral("—")); // the bank ends the month at 0
    // amount2 is 1,000.00, the bank's opening without February's 200.00, so the second column is
    // taken at the opening and not at the start of March.
    QCOMPARE(d.left.last().amount2, QStringLiteral("1,000.00"));
    QCOMPARE(d.right.last().amount, d.left.last().amount);
    QCOMPARE(d.periodKey, QStringLiteral("2026-03"));
  }

  void unbalancedSheet() {
    // A 50.00 cash opening with no matching credit leaves the sheet out of balance.
    const auto s = BookBuilder().opening("1001", 5000).store();
    const ReportsPageData d = reportsPage(*s, ReportsView{reportTab::balanceSheet, kMarch});
    QCOMPARE(d.tagText, QStringLiteral("不平衡"));
    QVERIFY(!d.tagOk);
  }

  void flatStatements_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("second");
    QTest::addColumn<int>("rows");
    // Income has a second amount column and 13 lines; cash flow has one column and 6 lines.
    QTest::newRow("income") << reportTab::income << "利润表" << true << 13;
    QTest::newRow("cash flow") << reportTab::cashFlow << "现金流量表" << false << 6;
  }
  void flatStatements() {
    QFETCH(int, tab);
    QFETCH(QString, title);
    QFETCH(bool, second);
    QFETCH(int, rows);
    const auto s = marchBook();
    const ReportsPageData d = reportsPage(*s, ReportsView{tab, kMarch});
    QVERIFY(!d.showTag);
    QCOMPARE(d.statement.title, title);
    QCOMPARE(d.secondAmount, second);
    QCOMPARE(d.rows.size(), rows);
    // Flat statements fill rows and leave the balance sheet's two columns empty.
    QCOMPARE(d.header, d.statement.header);
    QVERIFY(d.left.isEmpty() && d.right.isEmpty());
  }

  void emptyBooksShowDashes() {
    // With no data, every amount in every statement shows a dash, never 0.00.
    AppStore s;
    for (int tab : {reportTab::balanceSheet, reportTab::income, reportTab::cashFlow}) {
      const ReportsPageData d = reportsPage(s, ReportsView{tab, kMarch});
      for (const auto* list : {&d.left, &d.right, &d.rows})
        for (const StatementLine& l : *list) {
          QCOMPARE(l.amount, QStringLiteral("—"));
          QCOMPARE(l.amount2, QStringLiteral("—"));
        }
    }
  }

  void income() {
    const auto s = marchBook();
    const ReportsPageData d = reportsPage(*s, ReportsView{reportTab::income, kMarch});
    QCOMPARE(d.rows[0].label, QStringLiteral("一、营业收入"));
    // March revenue is the sale's 100.00 net of tax, and amount2 adds February's 200.00 to give
    // 300.00. Row 12 is 100.00 less the 1,313.00 purchase expense, which is −1,213.00.
    QCOMPARE(d.rows[0].amount, QStringLiteral("100.00"));
    QCOMPARE(d.rows[0].amount2, QStringLiteral("300.00"));
    QCOMPARE(d.rows[12].amount, QStringLiteral("-1,213.00"));
    QVERIFY(d.rows[12].total);
    // A total that is not bold keeps a regular label in the flat view.
    const ReportsPageData cash = reportsPage(*s, ReportsView{reportTab::cashFlow, kMarch});
    QVERIFY(cash.rows[3].total && !cash.rows[3].bold && cash.rows[3].strong);
  }
};

QTEST_APPLESS_MAIN(TstLedgerPages)
#include "tst_ledger_pages.moc"
