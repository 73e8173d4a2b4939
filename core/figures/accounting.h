#pragma once
// The accounting engine of the company book: sums of posted voucher lines by account-code
// prefix, balances at a date, the trial balance and the three statements. Every function reads
// the store's chart, vouchers and opening balances, changes nothing and returns a new record.
//
// Only posted vouchers count. Ranges are inclusive and taken by calendar day: a voucher dated
// 15:00 on the 31st belongs to [1st, 31st] whatever the times of the bounds. A code matches a
// prefix list when it starts with any of them, and then counts once. Odd data (codes outside
// the chart, vouchers without lines, an empty chart, from after to) gives figures, never errors.

#include "core/base/datetime.h"
#include "core/books/models.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace qj {

class AppStore;

struct FinRow {
  QString label;      // shown as stored; some begin with two ideographic spaces
  qint64 amount = 0;  // period (income statement, cash flow) or end balance (balance sheet)
  qint64 amount2 = 0; // year to date, or start-of-year balance; 0 in the cash flow
  bool bold = false;  // section or subtotal line
  bool total = false; // highlighted total line
  int indent = 0;     // 0 or 1

  friend bool operator==(const FinRow&, const FinRow&) = default;
};

struct Statement {
  QString title; // "资产负债表", "利润表" or "现金流量表"
  QList<FinRow> rows;
  QStringList header;   // column captions, the label column's first
  bool balanced = true; // balance sheet: assets equal liabilities plus equity within 1 cent

  friend bool operator==(const Statement&, const Statement&) = default;
};

// One trial-balance line. Each field is 0 or positive; of each pair at most one is not 0.
struct BalanceRow {
  Account account;
  qint64 openDr = 0;
  qint64 openCr = 0;
  qint64 periodDr = 0;
  qint64 periodCr = 0;
  qint64 closeDr = 0;
  qint64 closeCr = 0;

  friend bool operator==(const BalanceRow&, const BalanceRow&) = default;
};

// Month label ("3月") and revenue in cents.
using MonthRevenue = std::pair<QString, qint64>;

// Debit minus credit of the matching posted lines dated from the day of `from` to that of `to`.
qint64 periodMove(const AppStore& store, const QStringList& prefixes, const DateTime& from,
                  const DateTime& to);

qint64 revenueOf(const AppStore& store, const DateTime& from, const DateTime& to);
qint64 costOf(const AppStore& store, const DateTime& from, const DateTime& to);
qint64 expenseOf(const AppStore& store, const DateTime& from, const DateTime& to);
// Total profit before income tax ("三、利润总额"), the profit that the tax rules take.
qint64 netProfit(const AppStore& store, const DateTime& from, const DateTime& to);

// Revenue of the current month and the five before it, oldest first.
QList<MonthRevenue> revenueSeries(const AppStore& store);

// Opening entries plus debit minus credit of matching posted lines up to the end of that day.
qint64 balanceAsOf(const AppStore& store, const QStringList& prefixes, const DateTime& date);

// One row per code of the chart, sub-accounts rolled up into their parents, sorted by code.
QList<BalanceRow> trialBalance(const AppStore& store, const DateTime& from, const DateTime& to);

Statement incomeStatement(const AppStore& store, const DateTime& from, const DateTime& to);
Statement balanceSheet(const AppStore& store, const DateTime& date);
Statement cashFlow(const AppStore& store, const DateTime& from, const DateTime& to);

} // namespace qj
