#pragma once
// What the statements page shows for one month: the balance sheet in two columns, or the income
// or cash-flow statement as one table, with the tag that says whether the balance sheet
// balances. The statement comes from the accounting engine as it is.

#include "core/base/datetime.h"
#include "core/figures/accounting.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qj {

class AppStore;

namespace reportTab {
inline constexpr int balanceSheet = 0;
inline constexpr int income = 1;
inline constexpr int cashFlow = 2;
} // namespace reportTab

struct ReportsView {
  int tab = reportTab::balanceSheet;
  DateTime month; // first day of the shown month
};

struct StatementLine {
  QString label;
  int indent = 0;
  bool bold = false;   // the flat view sets only these labels semi-bold
  bool strong = false; // bold or total: the balance sheet sets these labels semi-bold
  bool total = false;  // the amount bold
  QString amount;      // "—" for 0
  QString amount2;
};

struct ReportsPageData {
  QString monthLabel; // 2026年3月
  QString periodKey;  // 2026-03, the export's period
  Statement statement;

  // Balance sheet: the tag, and the rows up to 资产总计 on the left, the rest on the right.
  bool showTag = false;
  QString tagText; // 试算平衡 or 不平衡
  bool tagOk = true;
  QList<StatementLine> left;
  QList<StatementLine> right;

  // Income and cash-flow statements.
  QStringList header;
  bool secondAmount = false; // more than two captions
  QList<StatementLine> rows;
};

// The statement of a tab for the month: the balance sheet at its last day, the other two over
// the whole month.
Statement statementOf(const AppStore& store, const ReportsView& view);
// money without sign, 0 as "—".
QString statementAmount(qint64 cents);

ReportsPageData reportsPage(const AppStore& store, const ReportsView& view);

} // namespace qj
