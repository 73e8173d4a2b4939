/*
 * Checks the accounting engine's figures: the income statement, balance sheet, cash flow, trial
 * balance, period moves, balances and the revenue series. They are compared against the demo book
 * and against small books built by hand. Helpers make stores (the default chart alone, the demo
 * records, or random books of odd vouchers), add vouchers through insertVoucher, and flatten
 * statements into lists of cents for the data tables. Later tests check that the ledger::Summary
 * kept between calls follows every way the voucher list can change. They compare it with a summary
 * built afresh, with a copied store that keeps none, and with a store sent onto the line-by-line
 * walk by an opening balance at qint64's maximum. Some tests fix the Clock, and cleanup resets it
 * after each one.
 */
#include "core/base/clock.h"
#include "core/books/find_by_id.h"
#include "core/figures/accounting.h"
#include "core/figures/code_index.h"
#include "core/figures/ledger_summary.h"
#include "core/figures/ledger_walk.h"
#include "core/figures/prefix_buckets.h"
#include "core/store/store.h"
#include "tests/support/books.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

using namespace qj;

namespace {

using Cents = QList<qint64>;
// One voucher line as a test writes it: a Latin-1 account code with its debit and credit in cents.
struct Line {
  const char* code;
  qint64 debit;
  qint64 credit;
};

// Hour and minute default to midnight, and several tests rely on a midnight end bound still taking
// in that whole day.
DateTime at(int y, int m, int d, int h = 0, int min = 0) { return DateTime::of(y, m, d, h, min); }

// The default chart and no records.
std::unique_ptr<AppStore> chartStore() { return std::make_unique<AppStore>(); }

// The demo book's records, without a filing plan.
std::unique_ptr<AppStore> demoBook() { return BookBuilder().demoRecords().store(); }

// Adds a voucher where the store keeps it.
std::shared_ptr<Voucher> add(AppStore& store, const DateTime& date,
                             std::initializer_list<Line> lines,
                             VoucherStatus status = VoucherStatus::posted) {
  // Lines are added in the order listed. Only a posted status calls posted(), so the default gives
  // a posted voucher and a draft stays a draft. The stored pointer is returned, so a test can
  // later change or save that same object.
  VoucherBuilder v(date);
  for (const Line& l : lines) {
    v.line(QString::fromLatin1(l.code), l.debit, l.credit);
  }
  if (status == VoucherStatus::posted) {
    v.posted();
  }
  return insertVoucher(store, v);
}

// Collects the first column of each row in statement order. amounts2 below does the same for the
// second column, which is the year to date in the income statement and the year start in the
// balance sheet.
Cents amounts(const Statement& s) {
  Cents out;
  for (const FinRow& r : s.rows) {
    out.append(r.amount);
  }
  return out;
}

Cents amounts2(const Statement& s) {
  Cents out;
  for (const FinRow& r : s.rows) {
    out.append(r.amount2);
  }
  return out;
}

// Returns the first row carrying this label, or nullptr. amountOf turns a missing row into -1.
const FinRow* row(const Statement& s, const QString& label) {
  for (const FinRow& r : s.rows) {
    if (r.label == label) {
      return &r;
    }
  }
  return nullptr;
}

qint64 amountOf(const Statement& s, const QString& label) {
  const FinRow* r = row(s, label);
  return r ? r->amount : -1;
}

// Finds a trial balance row by account code, or returns nullptr. Codes outside the chart get no
// row at all.
const BalanceRow* tbRow(const QList<BalanceRow>& rows, const QString& code) {
  for (const BalanceRow& r : rows) {
    if (r.account.code == code) {
      return &r;
    }
  }
  return nullptr;
}

// Gives the six amounts in the same order as the trial balance data tables.
Cents tbFields(const BalanceRow& r) {
  return {r.openDr, r.openCr, r.periodDr, r.periodCr, r.closeDr, r.closeCr};
}

// Every figure of the engine over one range, to compare two states of a book.
struct Figures {
  Statement income, sheet, cash;
  QList<BalanceRow> trial;
  qint64 move, balance, profit;
  QList<MonthRevenue> series;
  // The defaulted comparison checks every member, so a single cent of difference anywhere fails
  // the whole comparison.
  friend bool operator==(const Figures&, const Figures&) = default;
};

// move and balance are taken over the prefix "1", so any line under a code starting with 1 shows
// in them. revenueSeries ignores the range and follows the Clock.
Figures figures(const AppStore& s, const DateTime& from, const DateTime& to) {
  return {incomeStatement(s, from, to),
          balanceSheet(s, to),
          cashFlow(s, from, to),
          trialBalance(s, from, to),
          periodMove(s, {QStringLiteral("1")}, from, to),
          balanceAsOf(s, {QStringLiteral("1")}, to),
          netProfit(s, from, to),
          revenueSeries(s)};
}

// Points APPDATA at a folder of its own while it lives, so a store can boot and write there.
struct ScratchAppData {
  QTemporaryDir dir;
  // old is read after dir is made and before the constructor body sets the variable. The
  // destructor's body puts the old value back before dir is destroyed.
  QByteArray old = qgetenv("APPDATA");
  ScratchAppData() { qputenv("APPDATA", dir.path().toUtf8()); }
  ~ScratchAppData() { qputenv("APPDATA", old); }
};

// A store of its own with copies of the records: its figures come from nothing kept before.
std::unique_ptr<AppStore> copyOf(const AppStore& s) {
  // Clears the default chart, then copies each account and each voucher into new objects. The copy
  // therefore shares no record with the source and starts with no kept summary. Only the accounts,
  // vouchers and opening balances are carried over.
  auto out = chartStore();
  out->accounts.clear();
  for (const auto& a : s.accounts) {
    out->accounts.append(std::make_shared<Account>(*a));
  }
  for (const auto& v : s.vouchers) {
    out->vouchers.append(std::make_shared<Voucher>(*v));
  }
  out->opening = s.opening;
  return out;
}

// The sums of two summaries, code by code, on each day and month of the store's vouchers and
// over all of them.
bool sameSums(const ledger::Summary& a, const ledger::Summary& b, const AppStore& store) {
  using Sums = QMap<QString, std::pair<qint64, qint64>>;
  // c.code indexes into s.codes(), so sums are keyed by the code's text. Two summaries that number
  // their codes differently still compare equal when their texts and amounts match.
  const auto sums = [](const ledger::Summary& s, qint64 lo, qint64 hi) {
    Sums out;
    s.forEach(lo, hi, [&](const ledger::CodeSums& c) {
      auto& [dr, cr] = out[s.codes()[c.code]];
      dr += c.dr;
      cr += c.cr;
    });
    return out;
  };
  // Besides the full range, each voucher's own day and the month around it are checked, so sums
  // are compared at both day and month bounds.
  QList<std::pair<qint64, qint64>> ranges = {{ledger::kFirstDay, ledger::kLastDay}};
  for (const auto& v : store.vouchers) {
    const qint64 day = ledger::dayOf(v->date);
    ranges.append({day, day});
    ranges.append(ledger::monthAround(day));
  }
  for (const auto& [lo, hi] : ranges) {
    // Compares both the sums per code and the flows. The first mismatch is logged with its day
    // bounds and ends the comparison.
    if (sums(a, lo, hi) != sums(b, lo, hi) || a.flows(lo, hi) != b.flows(lo, hi)) {
      qWarning() << "differ on days" << lo << hi;
      return false;
    }
  }
  return true;
}

// A book of odd vouchers on the chart and beyond it: drafts, undated and lineless vouchers,
// negative and zero amounts, codes that are no account's, several vouchers a day.
std::unique_ptr<AppStore> randomBook(quint32 seed) {
  // The same seed always gives the same book. The code pool holds every chart code plus five more:
  // an unknown code, a deeper sub-code, the empty string, letters and a leading zero.
  QRandomGenerator rng(seed);
  auto store = chartStore();
  QStringList codes;
  for (const auto& a : store->accounts) {
    codes.append(a->code);
  }
  codes << "9999"
        << "100299"
        << ""
        << "abc"
        << "01";
  // One amount in ten is zero, one in ten is negative and below 100000, and the rest lie under
  // 2^30.
  const auto amount = [&] {
    const int kind = rng.bounded(10);
    return kind == 0 ? 0 : kind == 1 ? -qint64(rng.bounded(100000)) : qint64(rng.bounded(1 << 30));
  };
  const QDate first(2024, 6, 1);
  // This makes 150 to 399 vouchers. One in 40 has an invalid date and one in 8 is a draft. Each
  // has 0 to 5 lines, and the dates fall within 1000 days of 2024-06-01, at a random second of the
  // day scaled by 1000000.
  for (int i = 0, n = 150 + rng.bounded(250); i < n; ++i) {
    auto v = std::make_shared<Voucher>();
    v->id = QStringLiteral("r%1").arg(i);
    v->date = rng.bounded(40) == 0 ? DateTime()
                                   : DateTime(first.addDays(rng.bounded(1000)),
                                              qint64(rng.bounded(86400)) * 1000000);
    v->status = rng.bounded(8) == 0 ? VoucherStatus::draft : VoucherStatus::posted;
    for (int l = 0, lines = rng.bounded(6); l < lines; ++l) {
      v->lines.append({codes[rng.bounded(int(codes.size()))], {}, amount(), amount()});
    }
    store->vouchers.append(v);
  }
  // The sort is stable, so vouchers on equal dates keep the order in which they were made.
  if (seed % 3 != 0) { // else left in the order made
    std::stable_sort(store->vouchers.begin(), store->vouchers.end(),
                     [](const auto& a, const auto& b) { return a->date < b->date; });
  }
  // There are six draws, but insert replaces on a repeated code, so fewer opening balances may
  // remain.
  for (int i = 0; i < 6; ++i) {
    store->opening.insert(codes[rng.bounded(int(codes.size()))], amount());
  }
  return store;
}

} // namespace

class TstAccounting : public QObject {
  Q_OBJECT
private slots:
  // Runs after every test function and every data row, so a fixed clock never carries into the
  // next case.
  void cleanup() { Clock::reset(); }

  void incomeStatementOfDemo_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("label");
    QTest::addColumn<qint64>("october");
    QTest::addColumn<qint64>("yearToDate");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("total");
    QTest::addColumn<int>("indent");
    int index = 0;
    // index counts up as rows are added, so each row checks the statement line at its own
    // position.
    const auto r = [&](const char* label, qint64 a, qint64 b, bool bold, bool total, int indent) {
      QTest::newRow(label) << index++ << QString(label) << a << b << bold << total << indent;
    };
    r("一、营业收入", 9702970, 21584158, false, false, 0);
    r("减：营业成本", 2500000, 4300000, false, false, 1);
    r("　　税金及附加", 5822, 12951, false, false, 1);
    r("　　销售费用", 0, 0, false, false, 1);
    r("　　管理费用", 2720000, 5350000, false, false, 1);
    r("　　财务费用", 12000, -36000, false, false, 1);
    r("加：投资收益", 0, 0, false, false, 1);
    // Operating profit is revenue less cost, tax, selling, admin and finance, plus investment
    // income. For October: 9702970 − 2500000 − 5822 − 0 − 2720000 − 12000 = 4465148. For the year:
    // 21584158 − 4300000 − 12951 − 5350000 + 36000 = 11957207, where the negative finance cost
    // adds.
    r("二、营业利润", 4465148, 11957207, true, false, 0);
    r("加：营业外收入", 0, 0, false, false, 1);
    r("减：营业外支出", 0, 0, false, false, 1);
    r("三、利润总额", 4465148, 11957207, true, false, 0);
    r("减：所得税费用", 0, 0, false, false, 1);
    r("四、净利润", 4465148, 11957207, true, true, 0);
  }
  void incomeStatementOfDemo() {
    QFETCH(int, index);
    const auto store = demoBook();
    const Statement s = incomeStatement(*store, at(2026, 10, 1), at(2026, 10, 31));
    QCOMPARE(s.title, QStringLiteral("利润表"));
    QCOMPARE(s.header, QStringList({"项目", "本期金额", "本年累计"}));
    QVERIFY(s.balanced);
    QCOMPARE(s.rows.size(), 13);
    const FinRow& r = s.rows[index];
    QTEST(r.label, "label");
    QTEST(r.amount, "october");
    QTEST(r.amount2, "yearToDate");
    QTEST(r.bold, "bold");
    QTEST(r.total, "total");
    QTEST(r.indent, "indent");
  }

  // expenseOf covers tax, admin and finance but not cost of sales. netProfit equals total profit,
  // the line before income tax. From January 1, the period and the year to date cover the same
  // days.
  void profitSumsMatchTheIncomeStatement() {
    const auto store = demoBook();
    const DateTime from = at(2026, 1, 1), to = at(2026, 10, 31);
    const Statement s = incomeStatement(*store, from, to);
    QCOMPARE(revenueOf(*store, from, to), 21584158);
    QCOMPARE(costOf(*store, from, to), 4300000);
    QCOMPARE(expenseOf(*store, from, to), 12951 + 5350000 - 36000);
    QCOMPARE(netProfit(*store, from, to), amountOf(s, QStringLiteral("三、利润总额")));
    QCOMPARE(amounts(s), amounts2(s)); // the period is the year to date
  }

  // Worked for 2026-09-30: assets are 26148000 + 12000000 − 200000 = 37948000. Liabilities are
  // 300000 + 155941 = 455941, and equity is 30000000 + 7492059 = 37492059. Together they give
  // 37948000 again.
  void balanceSheetOfDemo_data() {
    QTest::addColumn<DateTime>("date");
    QTest::addColumn<Cents>("end");
    // 流动资产, the ten asset lines, 资产总计; 负债, seven lines, 负债合计; 所有者权益, three
    // lines, 所有者权益合计, 负债和所有者权益总计.
    QTest::newRow("2026-09-30") << at(2026, 9, 30)
                                << Cents{0,        26148000, 0,       0, 0,        0,
                                         12000000, -200000,  0,       0, 0,        37948000,
                                         0,        0,        0,       0, 300000,   155941,
                                         0,        0,        455941,  0, 30000000, 0,
                                         7492059,  37492059, 37948000};
    QTest::newRow("2026-11-30") << at(2026, 11, 30)
                                << Cents{0,        35084000, 6000000, 0, 0,        0,
                                         12000000, -600000,  0,       0, 0,        52484000,
                                         0,        0,        0,       0, 900000,   460476,
                                         0,        0,        1360476, 0, 30000000, 0,
                                         21123524, 51123524, 52484000};
  }
  void balanceSheetOfDemo() {
    QFETCH(DateTime, date);
    const auto store = demoBook();
    const Statement s = balanceSheet(*store, date);
    QTEST(amounts(s), "end");
    QCOMPARE(amounts2(s), Cents(27, 0)); // nothing before 2026
    QVERIFY(s.balanced);
  }

  // Each row becomes one character: 'b' for bold section heads, 't' for totals, or else its indent
  // digit. A chart with no records still gives all 27 labels.
  void balanceSheetLayout() {
    const auto store = chartStore();
    const Statement s = balanceSheet(*store, at(2026, 6, 30));
    QCOMPARE(s.title, QStringLiteral("资产负债表"));
    QCOMPARE(s.header, QStringList({"项目", "期末余额", "年初余额"}));
    QStringList labels;
    QString heads;
    for (const FinRow& r : s.rows) {
      labels.append(r.label);
      heads += r.bold ? QChar(u'b') : r.total ? QChar(u't') : QChar(char16_t(u'0' + r.indent));
    }
    QCOMPARE(labels, QStringList({"流动资产",     "货币资金",       "应收账款",
                                  "预付账款",     "其他应收款",     "存货",
                                  "固定资产原价", "减：累计折旧",   "无形资产",
                                  "减：累计摊销", "长期待摊费用",   "资产总计",
                                  "负债",         "短期借款",       "应付账款",
                                  "预收账款",     "应付职工薪酬",   "应交税费",
                                  "其他应付款",   "长期借款",       "负债合计",
                                  "所有者权益",   "实收资本",       "盈余公积",
                                  "未分配利润",   "所有者权益合计", "负债和所有者权益总计"}));
    QCOMPARE(heads, QStringLiteral("b1111111111tb1111111tb111tt"));
    for (const FinRow& r : s.rows) {
      QCOMPARE(r.indent, r.bold || r.total ? 0 : 1);
    }
  }

  // The three class lines sum to the net increase, and adding the opening cash gives the closing
  // cash. For September: 8148000 + 18000000 = 26148000, the same as the sheet's cash on
  // 2026-09-30. For the year: 17084000 − 12000000 + 30000000 = 35084000 from zero.
  void cashFlowOfDemo_data() {
    QTest::addColumn<DateTime>("from");
    QTest::addColumn<DateTime>("to");
    QTest::addColumn<Cents>("expected");
    QTest::newRow("september") << at(2026, 9, 1) << at(2026, 9, 30)
                               << Cents{8148000, 0, 0, 8148000, 18000000, 26148000};
    QTest::newRow("year") << at(2026, 1, 1) << at(2026, 12, 31)
                          << Cents{17084000, -12000000, 30000000, 35084000, 0, 35084000};
  }
  // The statement has one amount column, so every second column is zero. The marks mean three bold
  // class lines, a total for the net increase, a plain opening line and a total for the closing
  // line, all at indent 0.
  void cashFlowOfDemo() {
    QFETCH(DateTime, from);
    QFETCH(DateTime, to);
    const auto store = demoBook();
    const Statement s = cashFlow(*store, from, to);
    QCOMPARE(s.title, QStringLiteral("现金流量表"));
    QCOMPARE(s.header, QStringList({"项目", "本期金额"}));
    QTEST(amounts(s), "expected");
    QCOMPARE(amounts2(s), Cents(6, 0));
    QStringList labels;
    QString marks;
    for (const FinRow& r : s.rows) {
      labels.append(r.label);
      marks += r.bold ? QChar(u'b') : r.total ? QChar(u't') : QChar(u'-');
      QCOMPARE(r.indent, 0);
    }
    QCOMPARE(labels,
             QStringList({"一、经营活动产生的现金流量净额", "二、投资活动产生的现金流量净额",
                          "三、筹资活动产生的现金流量净额", "四、现金及现金等价物净增加额",
                          "加：期初现金及现金等价物余额", "五、期末现金及现金等价物余额"}));
    QCOMPARE(marks, QStringLiteral("bbbt-t"));
  }

  // Closing equals opening plus the period's net on the same side. For 1002: 31246000 + 7500000 −
  // 3662000 = 35084000 debit. For 2211: 600000 + 1700000 − 1400000 = 900000 credit. For 5603:
  // 36000 − 12000 = 24000 credit. Each parent carries its children, as 2211's debit shows from
  // 221101.
  void trialBalanceOfDemoMonth_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<Cents>("fields"); // openDr, openCr, periodDr, periodCr, closeDr, closeCr
    const auto r = [](const char* code, Cents f) { QTest::newRow(code) << QString(code) << f; };
    r("1002", {31246000, 0, 7500000, 3662000, 35084000, 0});
    r("100201", {31246000, 0, 7500000, 3662000, 35084000, 0});
    r("100202", {0, 0, 0, 0, 0, 0});
    r("1122", {0, 0, 6000000, 0, 6000000, 0});
    r("1602", {0, 400000, 0, 200000, 0, 600000});
    r("2211", {0, 600000, 1400000, 1700000, 0, 900000});
    r("221101", {0, 0, 1400000, 1400000, 0, 0});
    r("2221", {0, 288793, 0, 171683, 0, 460476});
    r("222101", {0, 215842, 0, 133663, 0, 349505});
    r("22210101", {0, 215842, 0, 133663, 0, 349505});
    r("3001", {0, 30000000, 0, 0, 0, 30000000});
    r("5001", {0, 21584158, 0, 13366337, 0, 34950495});
    r("5602", {5350000, 0, 2580000, 0, 7930000, 0});
    r("560201", {3200000, 0, 1600000, 0, 4800000, 0});
    r("5603", {0, 36000, 12000, 0, 0, 24000});
  }
  // Every one of the 57 chart accounts gets a row, including 100202 with all zeros.
  void trialBalanceOfDemoMonth() {
    QFETCH(QString, code);
    const auto store = demoBook();
    const auto rows = trialBalance(*store, at(2026, 11, 1), at(2026, 11, 30));
    QCOMPARE(rows.size(), 57);
    const BalanceRow* r = tbRow(rows, code);
    QVERIFY(r);
    QCOMPARE(r->account.code, code);
    QTEST(tbFields(*r), "fields");
  }

  // A parent comes straight before its sub-accounts, in code order. Period and closing columns
  // balance separately, so their sums match too.
  void trialBalanceOrderAndTotals() {
    const auto store = demoBook();
    const auto rows = trialBalance(*store, at(2026, 11, 1), at(2026, 11, 30));
    QStringList head;
    for (qsizetype i = 0; i < 6; ++i) {
      head.append(rows[i].account.code);
    }
    QCOMPARE(head, QStringList({"1001", "1002", "100201", "100202", "1012", "1122"}));
    QCOMPARE(rows.last().account.code, QStringLiteral("5801"));
    // Top-level rows alone balance, as every voucher does.
    qint64 dr = 0, cr = 0;
    for (const BalanceRow& r : rows) {
      if (!r.account.parent) {
        dr += r.periodDr + r.closeDr;
        cr += r.periodCr + r.closeCr;
      }
    }
    QCOMPARE(dr, cr);
  }

  void revenueSeriesAcrossYearEnd_data() {
    QTest::addColumn<DateTime>("today");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<Cents>("revenue");
    // The series covers the six months ending with the Clock's month, and its labels cross the
    // year end. The demo records have revenue only in September, October and November.
    QTest::newRow("february") << at(2027, 2, 10, 9)
                              << QStringList({"9月", "10月", "11月", "12月", "1月", "2月"})
                              << Cents{11881188, 9702970, 13366337, 0, 0, 0};
    QTest::newRow("november") << at(2026, 11, 30, 23, 59)
                              << QStringList({"6月", "7月", "8月", "9月", "10月", "11月"})
                              << Cents{0, 0, 0, 11881188, 9702970, 13366337};
  }
  void revenueSeriesAcrossYearEnd() {
    QFETCH(DateTime, today);
    Clock::setFixed(today);
    const auto store = demoBook();
    QStringList labels;
    Cents revenue;
    for (const auto& [label, cents] : revenueSeries(*store)) {
      labels.append(label);
      revenue.append(cents);
    }
    QTEST(labels, "labels");
    QTEST(revenue, "revenue");
  }

  // The draft's figures must leave every figure unchanged. A falsy result from saveVoucher means
  // the voucher was saved. Posting adds 800000 of revenue: profit rises by 800000, and the move
  // under prefix "1" rises by 500000 of bank plus 300000 of receivables. The series rises in its
  // last month, October, with the clock on the 20th, and operating cash rises only by the 500000
  // received into the bank.
  void draftsChangeNothingUntilPosted() {
    Clock::setFixed(at(2026, 10, 20));
    const auto store = demoBook();
    const DateTime from = at(2026, 10, 1), to = at(2026, 10, 31);
    const Figures before = figures(*store, from, to);
    const auto draft = add(*store, at(2026, 10, 12),
                           {{"100201", 500000, 0}, {"1122", 300000, 0}, {"5001", 0, 800000}},
                           VoucherStatus::draft);
    QVERIFY(figures(*store, from, to) == before);
    QVERIFY(!store->saveVoucher(draft)); // posts it
    const Figures after = figures(*store, from, to);
    QCOMPARE(after.profit, before.profit + 800000);
    QCOMPARE(after.move, before.move + 800000);
    QCOMPARE(after.series.last().second, before.series.last().second + 800000);
    QCOMPARE(amountOf(after.cash, QStringLiteral("一、经营活动产生的现金流量净额")) -
                 amountOf(before.cash, QStringLiteral("一、经营活动产生的现金流量净额")),
             500000);
    QVERIFY(after.sheet.balanced);
  }

  // A voucher made at 15:00 on the last day belongs to that day, whatever the bounds' times.
  void timeOfDayDoesNotMatter() {
    const auto store = chartStore();
    add(*store, at(2026, 3, 31, 15), {{"100201", 70000, 0}, {"5001", 0, 70000}});
    Clock::setFixed(at(2026, 3, 31, 8));
    const DateTime from = at(2026, 3, 1, 12), to = at(2026, 3, 31); // to at 00:00
    // 5001 is credited, so its move, taken as debit minus credit, is −70000.
    QCOMPARE(periodMove(*store, {QStringLiteral("5001")}, from, to), -70000);
    // Here from is later in time than to, yet both fall on March 31, so the voucher still counts.
    QCOMPARE(periodMove(*store, {QStringLiteral("5001")}, at(2026, 3, 31, 23, 59), to), -70000);
    QCOMPARE(periodMove(*store, {QStringLiteral("5001")}, at(2026, 4, 1), at(2026, 4, 30)), 0);
    QCOMPARE(balanceAsOf(*store, {QStringLiteral("1002")}, to), 70000);
    // At 23:59 on the day before, the voucher is not yet in the balance.
    QCOMPARE(balanceAsOf(*store, {QStringLiteral("1002")}, at(2026, 3, 30, 23, 59)), 0);
    QCOMPARE(revenueOf(*store, from, to), 70000);
    QCOMPARE(revenueSeries(*store).last().second, 70000);
    QCOMPARE(amountOf(incomeStatement(*store, from, to), QStringLiteral("一、营业收入")), 70000);
    QCOMPARE(amountOf(balanceSheet(*store, to), QStringLiteral("货币资金")), 70000);
    QCOMPARE(amountOf(cashFlow(*store, from, to), QStringLiteral("五、期末现金及现金等价物余额")),
             70000);
    QCOMPARE(tbRow(trialBalance(*store, from, to), QStringLiteral("1002"))->periodDr, 70000);
    // The next month sees it as opening.
    QCOMPARE(tbRow(trialBalance(*store, at(2026, 4, 1), at(2026, 4, 30)), "1002")->openDr, 70000);
  }

  // Opening amounts on leaf codes appear on every ancestor. A negative opening appears as a
  // credit. Two ranges years apart give the same rows, and even a date in 2000 includes the
  // opening, so opening balances count before any date.
  void openingRollsUpToParents() {
    const auto store = chartStore();
    store->opening.insert(QStringLiteral("100201"), 100000);
    store->opening.insert(QStringLiteral("22210101"), -5000);
    for (const auto& [from, to] :
         {std::pair{at(2026, 1, 1), at(2026, 1, 31)}, std::pair{at(2030, 6, 1), at(2030, 6, 30)}}) {
      const auto rows = trialBalance(*store, from, to);
      for (const char* code : {"100201", "1002"}) {
        QCOMPARE(tbFields(*tbRow(rows, code)), Cents({100000, 0, 0, 0, 100000, 0}));
      }
      for (const char* code : {"22210101", "222101", "2221"}) {
        QCOMPARE(tbFields(*tbRow(rows, code)), Cents({0, 5000, 0, 0, 0, 5000}));
      }
      QCOMPARE(tbFields(*tbRow(rows, "100202")), Cents(6, 0));
    }
    QCOMPARE(balanceAsOf(*store, {QStringLiteral("1002")}, at(2000, 1, 1)), 100000);
  }

  // The 100201 line matches both "1002" and "100201" but is counted once. Under "1", "10" and
  // "1001", the voucher's debit on 100201 and credit on 1001 both fall in, so they cancel to 0.
  void lineMatchedTwiceCountsOnce() {
    const auto store = chartStore();
    add(*store, at(2026, 5, 6), {{"100201", 2500, 0}, {"1001", 0, 2500}});
    const QStringList both = {QStringLiteral("1002"), QStringLiteral("100201")};
    QCOMPARE(periodMove(*store, both, at(2026, 5, 1), at(2026, 5, 31)), 2500);
    QCOMPARE(balanceAsOf(*store, both, at(2026, 5, 31)), 2500);
    const QStringList overlapping = {QStringLiteral("1"), QStringLiteral("10"),
                                     QStringLiteral("1001")};
    QCOMPARE(periodMove(*store, overlapping, at(2026, 5, 1), at(2026, 5, 31)), 0);
    QCOMPARE(periodMove(*store, {QStringLiteral("100201")}, at(2026, 5, 1), at(2026, 5, 31)), 2500);
    QCOMPARE(periodMove(*store, {QStringLiteral("100202")}, at(2026, 5, 1), at(2026, 5, 31)), 0);
    QCOMPARE(periodMove(*store, {QString()}, at(2026, 5, 1), at(2026, 5, 31)), 0);
  }

  // The first group with a matching prefix takes the code, however the prefixes nest.
  void prefixBuckets_data() {
    QTest::addColumn<QList<QStringList>>("groups");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("bucket");
    const QList<QStringList> subFirst = {{"100201"}, {"1002"}, {"1"}};
    QTest::newRow("sub-account first") << subFirst << "100201" << 0;
    QTest::newRow("sibling under it") << subFirst << "100202" << 1;
    QTest::newRow("short prefix") << subFirst << "1122" << 2;
    QTest::newRow("no match") << subFirst << "2202" << -1;
    QTest::newRow("shorter than four") << subFirst << "10" << 2;
    const QList<QStringList> topFirst = {{"1002"}, {"100201"}};
    QTest::newRow("top first keeps it") << topFirst << "100201" << 0;
    QTest::newRow("letters") << QList<QStringList>{{"A1"}, {""}} << "A100" << 0;
    QTest::newRow("empty prefix") << QList<QStringList>{{"5"}, {""}} << "2202" << 1;
    QTest::newRow("empty code") << QList<QStringList>{{"1"}} << "" << -1;
    QTest::newRow("wide digits") << QList<QStringList>{{"1002"}} << "１００２" << -1;
  }
  void prefixBuckets() {
    QFETCH(QList<QStringList>, groups);
    QFETCH(QString, code);
    QTEST(PrefixBuckets(groups).bucket(code), "bucket");
  }

  // Only exact codes are found: "1" is at 4, while "9" and "100203" are absent. The duplicate
  // "100201" reports its first position, and a code of 21 characters is still found.
  void codeIndex_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("index");
    QTest::newRow("top") << "1002" << 0;
    QTest::newRow("sub-account") << "100202" << 2;
    QTest::newRow("leading zero") << "01" << 3;
    QTest::newRow("short") << "1" << 4;
    QTest::newRow("repeat keeps first") << "100201" << 1;
    QTest::newRow("letters") << "X-1" << 6;
    QTest::newRow("longer than a key") << "123456789012345678901" << 7;
    QTest::newRow("absent under a top") << "100203" << -1;
    QTest::newRow("absent") << "9" << -1;
    QTest::newRow("empty") << "" << -1;
  }
  void codeIndex() {
    QFETCH(QString, code);
    const CodeIndex index(
        {"1002", "100201", "100202", "01", "1", "100201", "X-1", "123456789012345678901"});
    QTEST(index.indexOf(code), "index");
  }

  void incomeTaxLowersOnlyNetProfit_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<qint64>("beforeTax"); // change of netProfit
    QTest::addColumn<qint64>("net");       // change of 四、净利润
    // The accrual of income tax, and a non-operating gain received in cash.
    QTest::newRow("5801") << "5801" << qint64(0) << qint64(-40000);
    QTest::newRow("5301") << "5301" << qint64(40000) << qint64(40000);
  }
  // The tax code is accrued against 222103, while the gain code is received into the bank.
  // netProfit stops before income tax, so the accrual moves only 净利润 and leaves total profit equal
  // to netProfit. The sheet must still balance after either voucher.
  void incomeTaxLowersOnlyNetProfit() {
    QFETCH(QString, code);
    const auto store = demoBook();
    const DateTime from = at(2026, 11, 1), to = at(2026, 11, 30);
    const qint64 profit = netProfit(*store, from, to);
    const qint64 net = amountOf(incomeStatement(*store, from, to), QStringLiteral("四、净利润"));
    const QByteArray c = code.toLatin1();
    if (code == QLatin1String("5801")) {
      add(*store, at(2026, 11, 30), {{c.constData(), 40000, 0}, {"222103", 0, 40000}});
    } else {
      add(*store, at(2026, 11, 30), {{"100201", 40000, 0}, {c.constData(), 0, 40000}});
    }
    const Statement s = incomeStatement(*store, from, to);
    QTEST(netProfit(*store, from, to) - profit, "beforeTax");
    QTEST(amountOf(s, QStringLiteral("四、净利润")) - net, "net");
    QCOMPARE(netProfit(*store, from, to), amountOf(s, QStringLiteral("三、利润总额")));
    QVERIFY(balanceSheet(*store, to).balanced);
  }

  // Production costs and overheads are stock; a voucher on either keeps the sheet balanced.
  void productionAccountsAreStock_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("4001") << "4001";
    QTest::newRow("4101") << "4101";
    QTest::newRow("1405") << "1405";
  }
  void productionAccountsAreStock() {
    QFETCH(QString, code);
    const auto store = demoBook();
    const QByteArray c = code.toLatin1();
    add(*store, at(2026, 11, 20), {{c.constData(), 50000, 0}, {"100201", 0, 50000}});
    const Statement s = balanceSheet(*store, at(2026, 11, 30));
    QCOMPARE(amountOf(s, QStringLiteral("存货")), 50000);
    // Total assets match the 2026-11-30 demo figure because the 50000 only moves from the bank to
    // stock.
    QCOMPARE(amountOf(s, QStringLiteral("资产总计")), 52484000);
    QVERIFY(s.balanced);
  }

  // The opening books hold 100000 of bank against 100000 of capital. Buying a fixed asset for
  // 30000 on 2025-12-31 leaves a year-start cash of 70000 and a fixed asset of 30000. The January
  // 1 depreciation of 1000 is a 2026 entry, so its year-start figure is zero. It makes accumulated
  // depreciation −1000, total assets 100000 − 1000 = 99000 and undistributed profit −1000.
  void sheetBalanceAndYearStart() {
    const auto store = chartStore();
    store->opening.insert(QStringLiteral("100201"), 100000);
    store->opening.insert(QStringLiteral("3001"), -100000);
    // On the last day of the year before: in the start column of every 2026 sheet.
    add(*store, at(2025, 12, 31, 15), {{"1601", 30000, 0}, {"100201", 0, 30000}});
    add(*store, at(2026, 1, 1), {{"1602", 0, 1000}, {"560204", 1000, 0}});
    const Statement s = balanceSheet(*store, at(2026, 6, 30));
    QVERIFY(s.balanced);
    QCOMPARE(row(s, "货币资金")->amount2, 70000);
    QCOMPARE(row(s, "固定资产原价")->amount2, 30000);
    QCOMPARE(row(s, "减：累计折旧")->amount2, 0);
    QCOMPARE(row(s, "减：累计折旧")->amount, -1000); // contra asset keeps its sign
    QCOMPARE(row(s, "资产总计")->amount, 99000);
    QCOMPARE(row(s, "未分配利润")->amount, -1000);
    QCOMPARE(row(s, "实收资本")->amount2, 100000);

    // A stray opening of 1 cent still counts as balanced, while 2 cents either way does not.
    store->opening.insert(QStringLiteral("1001"), 1);
    QVERIFY(balanceSheet(*store, at(2026, 6, 30)).balanced); // within a cent
    store->opening.insert(QStringLiteral("1001"), 2);
    QVERIFY(!balanceSheet(*store, at(2026, 6, 30)).balanced);
    store->opening.insert(QStringLiteral("1001"), -2);
    QVERIFY(!balanceSheet(*store, at(2026, 6, 30)).balanced);
  }

  // Profit of an earlier year that no closing entry carried to 3103/3104 still belongs to
  // the owners: without it every sheet after the first year would fail to balance.
  void laterYearSheetBalances_data() {
    QTest::addColumn<bool>("closed");
    QTest::newRow("no closing entry") << false;
    QTest::newRow("closed into 3104") << true;
  }
  // The January sheet's year-start column must equal the December sheet's closing column, both for
  // undistributed profit and for total assets.
  void laterYearSheetBalances() {
    QFETCH(bool, closed);
    const auto store = demoBook();
    if (closed) {
      // The year's profit moved from 3103 to 3104 without touching profit-and-loss codes:
      // the sheet must not count it twice.
      add(*store, at(2026, 12, 31), {{"3103", 10000, 0}, {"3104", 0, 10000}});
    }
    const Statement dec = balanceSheet(*store, at(2026, 12, 31));
    const Statement jan = balanceSheet(*store, at(2027, 1, 31));
    QVERIFY(dec.balanced);
    QVERIFY(jan.balanced);
    QCOMPARE(row(jan, "未分配利润")->amount2, row(dec, "未分配利润")->amount);
    QCOMPARE(row(jan, "资产总计")->amount2, row(dec, "资产总计")->amount);
  }

  void cashFlowClasses_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // The non-cash lines decide the class. An investing or financing code wins in the order given,
    // so with 5602 before 1701 the flow is investing. A voucher of expenses alone is operating. A
    // move between the cash codes 100202 and 1001 nets to zero in every class.
    QTest::addColumn<Cents>("sums"); // operating, investing, financing
    QTest::newRow("asset then loan") << "1601"
                                     << "2001" << Cents{0, -9000, 0};
    QTest::newRow("loan then asset") << "2001"
                                     << "1601" << Cents{0, 0, -9000};
    QTest::newRow("expense then asset") << "5602"
                                        << "1701" << Cents{0, -9000, 0};
    QTest::newRow("expenses only") << "5602"
                                   << "5603" << Cents{-9000, 0, 0};
    QTest::newRow("cash transfer") << "100202"
                                   << "1001" << Cents{0, 0, 0};
  }
  void cashFlowClasses() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    const auto store = chartStore();
    store->opening.insert(QStringLiteral("100201"), 100000);
    const QByteArray a = first.toLatin1(), b = second.toLatin1();
    // The cash line comes first: it takes no part in the classing.
    add(*store, at(2026, 4, 30, 15),
        {{"100201", 0, 9000}, {a.constData(), 5000, 0}, {b.constData(), 4000, 0}});
    const Statement s = cashFlow(*store, at(2026, 4, 1), at(2026, 4, 30));
    QTEST(amounts(s).mid(0, 3), "sums");
    const qint64 start = amountOf(s, QStringLiteral("加：期初现金及现金等价物余额"));
    const qint64 end = amountOf(s, QStringLiteral("五、期末现金及现金等价物余额"));
    QCOMPARE(start, 100000);
    QCOMPARE(amountOf(s, QStringLiteral("四、现金及现金等价物净增加额")), end - start);
  }

  // A voucher with no lines changes nothing. The off-chart 9999 gets no trial balance row, yet the
  // prefix "99" still finds its 800 debit, and adding the opening 5 on "99" gives 805. Opening
  // balances on codes outside the chart count in these sums.
  void oddDataGivesFigures() {
    Clock::setFixed(at(2026, 7, 15));
    const auto store = chartStore();
    add(*store, at(2026, 7, 2), {});                                     // no lines
    add(*store, at(2026, 7, 3), {{"9999", 800, 0}, {"100201", 0, 800}}); // outside the chart
    store->opening.insert(QStringLiteral("99"), 5);
    const DateTime from = at(2026, 7, 1), to = at(2026, 7, 31);
    const auto rows = trialBalance(*store, from, to);
    QCOMPARE(rows.size(), 57);
    QVERIFY(!tbRow(rows, "9999"));
    QCOMPARE(tbRow(rows, "1002")->periodCr, 800);
    QCOMPARE(periodMove(*store, {QStringLiteral("99")}, from, to), 800);
    QCOMPARE(balanceAsOf(*store, {QStringLiteral("99")}, to), 805);

    // From after to: no period figures, balances as of their own days.
    QCOMPARE(periodMove(*store, {QStringLiteral("1002")}, to, from), 0);
    QCOMPARE(amounts(incomeStatement(*store, to, from)), Cents(13, 0));
    const Statement reversed = cashFlow(*store, to, from);
    QCOMPARE(amounts(reversed).mid(0, 4), Cents(4, 0));
    QCOMPARE(amountOf(reversed, QStringLiteral("加：期初现金及现金等价物余额")), -800);
    const auto backwards = trialBalance(*store, to, from);
    QCOMPARE(tbFields(*tbRow(backwards, "1002")), Cents({0, 800, 0, 0, 0, 800}));

    // An empty chart and an empty book.
    AppStore empty;
    empty.accounts.clear();
    empty.vouchers.clear();
    empty.opening.clear();
    QVERIFY(trialBalance(empty, from, to).isEmpty());
    QCOMPARE(amounts(balanceSheet(empty, to)), Cents(27, 0));
    QVERIFY(balanceSheet(empty, to).balanced);
    QCOMPARE(amounts(cashFlow(empty, from, to)), Cents(6, 0));
    QCOMPARE(revenueSeries(empty).size(), 6);
  }

  // Figures are taken from a summary kept between calls; after each way the books can change,
  // they are those of a store that never kept one.
  void summaryFollowsEveryChange_data() {
    QTest::addColumn<int>("change");
    QTest::newRow("edited in place, then changed()") << 0;
    QTest::newRow("posted in place, then _touch()") << 1;
    QTest::newRow("moved in place, then write()") << 2;
    QTest::newRow("appended to the list") << 3;
    QTest::newRow("replaced in the list") << 4;
    QTest::newRow("removed from the list") << 5;
    QTest::newRow("list assigned") << 6;
    QTest::newRow("saved by the store") << 7;
    QTest::newRow("moved in place, then written to the file") << 8;
  }
  // The draft is dated June, before the range, so only cases that post it or move it into the
  // range change it. Case 8 boots the store in a scratch folder so a real write can run. Whatever
  // the case, the figures must change and must equal those of a fresh copy that never kept a
  // summary.
  void summaryFollowsEveryChange() {
    QFETCH(int, change);
    Clock::setFixed(at(2026, 12, 20));
    const auto store = demoStore();
    const auto draft =
        add(*store, at(2026, 6, 3), {{"100201", 7000, 0}, {"5001", 0, 7000}}, VoucherStatus::draft);
    const DateTime from = at(2026, 7, 1), to = at(2026, 12, 31);
    std::optional<ScratchAppData> appData;
    if (change == 8) {
      appData.emplace();
      // With no data file in the scratch folder, booting keeps the books already in the store.
      store->boot(); // no data file there: the books stay, and writes go to the folder
      QVERIFY(store->write().result().ok());
    }
    const Figures before = figures(*store, from, to);
    // Taken without touching the list, as an editor holds its record.
    const std::shared_ptr<Voucher> held = std::as_const(store->vouchers).constLast();
    switch (change) {
    case 0:
      held->lines[0].debit += 300;
      held->lines[1].credit += 300;
      emit store->changed();
      break;
    case 1:
      draft->date = at(2026, 8, 3);
      draft->status = VoucherStatus::posted;
      store->_touch();
      break;
    case 2:
      held->date = at(2026, 6, 30);
      store->write().waitForFinished(); // before boot: nothing is written, yet it counts
      break;
    case 3: {
      auto v = std::make_shared<Voucher>(*held);
      v->id = QStringLiteral("appended");
      store->vouchers.append(v);
      break;
    }
    case 4: {
      auto v = std::make_shared<Voucher>(*held);
      // Both the debit and the credit become 1, so the copy stays balanced with new amounts.
      v->lines[0].debit = v->lines[1].credit = 1;
      store->vouchers.last() = v;
      break;
    }
    case 5:
      store->vouchers.removeLast();
      break;
    case 6:
      store->vouchers = {std::make_shared<Voucher>(*held)};
      break;
    case 8:
      held->date = at(2026, 6, 30);
      QVERIFY(store->write().result().ok());
      break;
    case 7: {
      auto v = store->createDraft(at(2026, 9, 9));
      v->lines = {{"1122", {}, 4400, 0}, {"5001", {}, 0, 4400}};
      QVERIFY(!store->saveVoucher(v));
      break;
    }
    }
    // Stops the store's save timer, so nothing further runs from it while the figures are
    // compared.
    store->saveTimer.stop();
    const Figures after = figures(*store, from, to);
    QVERIFY(after != before);
    QVERIFY(after == figures(*copyOf(*store), from, to));
  }

  // Reading the books detaches nothing: a record whose lines a write's copy shares stays the
  // very same, or every write after a figure would copy the whole book again.
  void figuresLeaveTheRecordsShared() {
    // The held lists share each voucher's line data through Qt's implicit sharing. Any non-const
    // access during the figures would detach a list and change its constData pointer.
    const auto store = demoStore();
    QList<const VoucherLine*> lines;
    QList<QList<VoucherLine>> held; // as a write's copies hold them
    for (const auto& v : std::as_const(store->vouchers)) {
      held.append(v->lines);
      lines.append(v->lines.constData());
    }
    figures(*store, at(2026, 1, 1), at(2026, 12, 31));
    for (qsizetype i = 0; i < lines.size(); ++i) {
      QCOMPARE(std::as_const(store->vouchers)[i]->lines.constData(), lines[i]);
    }
  }

  // One summary serves every call until the books change.
  void summaryIsKeptUntilAChange() {
    // Summary::of hands back a pointer-like handle, and these checks compare the handles
    // themselves, so they pass only when the same summary object is returned.
    const ScratchAppData appData;
    const auto store = demoStore();
    store->boot();
    const auto kept = ledger::Summary::of(*store);
    incomeStatement(*store, at(2026, 1, 1), at(2026, 3, 31));
    QCOMPARE(ledger::Summary::of(*store), kept);
    QVERIFY(store->write().result().ok()); // nothing changed since boot
    QCOMPARE(ledger::Summary::of(*store), kept);
    // A change that touches no voucher keeps it too.
    store->company.name = QStringLiteral("改名");
    store->_touch();
    emit store->changed();
    QCOMPARE(ledger::Summary::of(*store), kept);
    store->saveTimer.stop();
    const std::shared_ptr<Voucher> held = std::as_const(store->vouchers).constFirst();
    held->lines[0].debit += 1;
    held->lines[1].credit += 1;
    emit store->changed();
    QVERIFY(ledger::Summary::of(*store) != kept);
  }

  // A summary made ahead on a thread of its own is the one the figures take, and it follows
  // what the store did meanwhile.
  void summaryBuiltAhead_data() {
    QTest::addColumn<int>("change");
    QTest::newRow("nothing changed") << 0;
    QTest::newRow("an editor's copy saved") << 1;
    QTest::newRow("the stored voucher posted as a draft") << 2;
    QTest::newRow("a voucher removed from the list") << 3;
  }
  void summaryBuiltAhead() {
    QFETCH(int, change);
    // The copy starts with no summary, so buildAhead is the first build, and summarySlot().ahead
    // must hold a pending result afterwards.
    const auto store = copyOf(*demoStore()); // no summary made yet
    const auto first = std::as_const(store->vouchers).constFirst();
    ledger::Summary::buildAhead(*store);
    QVERIFY(store->summarySlot().ahead.valid());
    if (change == 1) {
      auto copy = std::make_shared<Voucher>(*first);
      copy->lines[0].debit += 500;
      copy->lines[1].credit += 500;
      QVERIFY(!store->saveVoucher(copy, true));
    } else if (change == 2) {
      QVERIFY(!store->saveVoucher(first, false));
    } else if (change == 3) {
      store->vouchers.removeLast();
    }
    store->saveTimer.stop();
    const auto kept = ledger::Summary::of(*store);
    const ledger::Summary fresh(store->vouchers);
    // Whatever happened while it was built, the summary taken must match one built from the list
    // as it now stands, including its draft count. A second call must return the same one.
    QVERIFY(sameSums(*kept, fresh, *store));
    QCOMPARE(kept->drafts(), fresh.drafts());
    QCOMPARE(ledger::Summary::of(*store), kept);
    if (change == 0) {
      // Made ahead once: a second call keeps it.
      ledger::Summary::buildAhead(*store);
      QCOMPARE(ledger::Summary::of(*store), kept);
    }
  }

  // After each of many random changes, made every way the books change, the kept summary that
  // follows them equals one built afresh, and its figures equal those of the walk.
  void summaryFollowsRandomChanges_data() {
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 6; ++seed) {
      QTest::newRow(qPrintable(QStringLiteral("book %1").arg(seed))) << seed;
    }
  }
  // The change generator is seeded from seed * 7919, apart from the book's own seed. Each step
  // picks one of twelve kinds of change. When the list is empty, some() gives nullptr and the step
  // falls to case 4, adding a voucher.
  void summaryFollowsRandomChanges() {
    QFETCH(quint32, seed);
    Clock::setFixed(at(2026, 12, 20));
    const auto store = randomBook(seed);
    QRandomGenerator rng(seed * 7919);
    const QStringList codes = {"1002", "100201", "1122", "2221", "5001", "6602", "9999", "abc"};
    const auto someDate = [&] {
      return rng.bounded(30) == 0 ? DateTime()
                                  : DateTime(QDate(2024, 6, 1).addDays(rng.bounded(1000)),
                                             qint64(rng.bounded(86400)) * 1000000);
    };
    const auto someLines = [&] {
      QList<VoucherLine> lines;
      for (int l = 0, n = rng.bounded(5); l < n; ++l) {
        lines.append({codes[rng.bounded(int(codes.size()))],
                      {},
                      qint64(rng.bounded(1 << 20)),
                      qint64(rng.bounded(1 << 20)) - 1000});
      }
      return lines;
    };
    const auto some = [&]() -> std::shared_ptr<Voucher> {
      if (store->vouchers.isEmpty()) {
        return nullptr;
      }
      return std::as_const(store->vouchers)[rng.bounded(int(store->vouchers.size()))];
    };
    (void)ledger::Summary::of(*store);
    for (int step = 0; step < 150; ++step) {
      const int change = rng.bounded(12);
      const auto v = some();
      const auto before = ledger::Summary::of(*store);
      bool touchesVouchers = true;
      switch (v ? change : 4) {
      case 0: // a line edited in place
        if (!v->lines.isEmpty()) {
          v->lines[rng.bounded(int(v->lines.size()))].debit += rng.bounded(500);
        }
        emit store->changed();
        break;
      case 1: // lines replaced and saved by the store
        v->lines = someLines();
        if (store->saveVoucher(v, rng.bounded(4) != 0)) {
          emit store->changed(); // refused as unbalanced: the lines stay edited in place
        }
        break;
      case 2: // moved to another day, in place
        v->date = someDate();
        store->_touch();
        break;
      case 3: // posted or made a draft in place
        v->status =
            v->status == VoucherStatus::posted ? VoucherStatus::draft : VoucherStatus::posted;
        emit store->changed();
        break;
      case 4: { // a new voucher saved
        auto made = store->createDraft(someDate());
        made->lines = someLines();
        (void)store->saveVoucher(made, rng.bounded(5) != 0); // an unbalanced one is refused
        break;
      }
      case 5: // removed from the list
        store->vouchers.removeAt(rng.bounded(int(store->vouchers.size())));
        break;
      case 6: { // replaced in the list by a copy with other lines
        auto copy = std::make_shared<Voucher>(*v);
        copy->lines = someLines();
        store->vouchers[indexOfId(store->vouchers, v->id)] = copy;
        break;
      }
      case 7: // inserted anywhere, out of order
        store->vouchers.insert(rng.bounded(int(store->vouchers.size()) + 1),
                               std::make_shared<Voucher>(*v));
        break;
      case 8: // edited in place and named: moved, posted or given other lines
        if (rng.bounded(3) == 0) {
          v->date = someDate();
        } else if (rng.bounded(2) == 0) {
          v->status =
              v->status == VoucherStatus::posted ? VoucherStatus::draft : VoucherStatus::posted;
        } else {
          v->lines = someLines();
        }
        store->noteEdited(*v);
        break;
      case 10: // editors' copies with other lines, or moved, saved by the store, one or more
        touchesVouchers = false;
        // Up to three copies are saved, and the last is always v's own. Any save that is not
        // refused marks the step as touching vouchers.
        for (int saves = rng.bounded(1, 4); saves > 0; --saves) {
          auto copy = std::make_shared<Voucher>(*(saves == 1 ? v : some()));
          if (rng.bounded(3) == 0) {
            copy->date = someDate();
          } else {
            copy->lines = someLines();
          }
          // Refused as unbalanced: nothing changes.
          touchesVouchers = !store->saveVoucher(copy, rng.bounded(4) != 0) || touchesVouchers;
        }
        break;
      case 9: // the company edited and named: no voucher changed
        store->company.name = QString::number(step);
        store->noteEdited(store->company);
        touchesVouchers = false;
        break;
      default: // the company edited: no voucher changed
        store->company.shortName = QString::number(step);
        store->_touch();
        touchesVouchers = false;
        break;
      }
      store->saveTimer.stop();
      const auto kept = ledger::Summary::of(*store);
      // An edit that leaves every voucher alone must return the very same summary.
      if (!touchesVouchers) {
        QCOMPARE(kept, before);
      }
      const ledger::Summary fresh(store->vouchers);
      // The amounts are small enough for the kept summary to stay exact with the opening balances.
      // On every tenth step, its figures are also checked against a copy sent onto the walk.
      QVERIFY(kept->exactWith(store->opening));
      QVERIFY2(sameSums(*kept, fresh, *store), qPrintable(QStringLiteral("step %1").arg(step)));
      QCOMPARE(kept->drafts(), fresh.drafts());
      QCOMPARE(kept->drafts(),
               std::count_if(store->vouchers.cbegin(), store->vouchers.cend(),
                             [](const auto& d) { return d->status == VoucherStatus::draft; }));
      if (step % 10 == 0) {
        const auto walked = copyOf(*store);
        walked->opening.insert(QStringLiteral("8888"), std::numeric_limits<qint64>::max());
        QVERIFY(figures(*store, at(2025, 1, 1), at(2026, 6, 30)) ==
                figures(*walked, at(2025, 1, 1), at(2026, 6, 30)));
      }
    }
  }

  // The figures from the summary are those of the walk through every voucher line, which the
  // engines take when the amounts are too large to be summed in any order: an opening balance
  // at the limit, on a code that nothing here asks for, sends them that way.
  void summaryMatchesTheWalk_data() {
    QTest::addColumn<quint32>("seed");
    for (quint32 seed = 1; seed <= 12; ++seed) {
      QTest::newRow(qPrintable(QStringLiteral("book %1").arg(seed))) << seed;
    }
  }
  // The copy's opening on "8888" makes its summary inexact, so its figures come from the walk. The
  // ranges include a reversed range, an invalid start, an invalid end and a start later in the
  // same day as the end.
  void summaryMatchesTheWalk() {
    QFETCH(quint32, seed);
    const auto summed = randomBook(seed);
    const auto walked = copyOf(*summed);
    walked->opening.insert(QStringLiteral("8888"), std::numeric_limits<qint64>::max());
    QVERIFY(ledger::Summary::of(*summed)->exactWith(summed->opening));
    QVERIFY(!ledger::Summary::of(*walked)->exactWith(walked->opening));
    QList<std::pair<DateTime, DateTime>> ranges = {
        {at(2025, 1, 1), at(2025, 1, 31)},   {at(2025, 3, 15, 9), at(2025, 7, 10)},
        {at(2026, 12, 1), at(2026, 12, 31)}, {at(2024, 1, 1), at(2027, 12, 31)},
        {at(2026, 6, 1), at(2026, 5, 1)},    {DateTime(), at(2026, 6, 30)},
        {at(2026, 1, 1), DateTime()},        {at(2025, 12, 31, 23), at(2025, 12, 31)},
    };
    // Ranges that begin and end on days with vouchers, mostly inside months.
    QRandomGenerator rng(seed);
    const auto someDay = [&] {
      // A voucher's date may be invalid, and min and max order each random pair before it is used
      // as a range.
      return summed->vouchers[rng.bounded(int(summed->vouchers.size()))]->date;
    };
    for (int i = 0; i < 12; ++i) {
      const DateTime a = someDay(), b = someDay();
      ranges.append({std::min(a, b), std::max(a, b)});
    }
    for (const auto& [from, to] : ranges) {
      // Setting the Clock to the end of each range keeps the revenue series comparable. A fixed
      // day stands in when the end is invalid.
      Clock::setFixed(to.isValid() ? to : at(2026, 2, 10));
      QVERIFY2(figures(*summed, from, to) == figures(*walked, from, to),
               qPrintable(from.toIso() + QStringLiteral(" .. ") + to.toIso()));
    }
  }

  // The walk narrows by binary search only while the list is in date order.
  void unsortedVouchersStillCount() {
    // Reversing the list puts it out of date order, yet September's figures must equal those from
    // the sorted list.
    const auto store = demoBook();
    const auto expected = figures(*store, at(2026, 9, 1), at(2026, 9, 30));
    std::reverse(store->vouchers.begin(), store->vouchers.end());
    QVERIFY(figures(*store, at(2026, 9, 1), at(2026, 9, 30)) == expected);
  }
};

// Runs the tests under a QCoreApplication, without a GUI application.
QTEST_GUILESS_MAIN(TstAccounting)
#include "tst_accounting.moc"
