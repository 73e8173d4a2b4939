/*
 * Turns an accounting Statement into the statements page's rows. statementOf picks the report by
 * tab and treats any tab other than income or cash flow as the balance sheet. reportsPage then
 * either splits the balance sheet into two columns at 资产总计, or copies the header and rows of the
 * other statements into one table.
 */
#include "core/pages/reports_page.h"

#include "core/base/tokens.h"
#include "core/pages/vouchers_page.h"

namespace qj {

namespace {

StatementLine lineOf(const FinRow& r) {
  StatementLine l;
  l.label = r.label;
  l.indent = r.indent;
  l.bold = r.bold;
  // Strong is derived from bold or total, so the balance sheet marks total rows semi-bold even
  // when the flat view does not.
  l.strong = r.bold || r.total;
  l.total = r.total;
  l.amount = statementAmount(r.amount);
  l.amount2 = statementAmount(r.amount2);
  return l;
}

} // namespace

QString statementAmount(qint64 cents) { return cents == 0 ? QStringLiteral("—") : money(cents); }

Statement statementOf(const AppStore& store, const ReportsView& view) {
  const DateTime last = monthEnd(view.month);
  switch (view.tab) {
  case reportTab::income:
    return incomeStatement(store, view.month, last);
  case reportTab::cashFlow:
    return cashFlow(store, view.month, last);
  // This covers balanceSheet and any unknown tab index.
  default:
    return balanceSheet(store, last);
  }
}

ReportsPageData reportsPage(const AppStore& store, const ReportsView& view) {
  ReportsPageData out;
  out.monthLabel = yearMonthLabel(view.month);
  out.periodKey = monthStr(view.month);
  out.statement = statementOf(store, view);
  const Statement& s = out.statement;

  if (view.tab != reportTab::income && view.tab != reportTab::cashFlow) {
    out.showTag = true;
    out.tagOk = s.balanced;
    out.tagText = s.balanced ? QStringLiteral("试算平衡") : QStringLiteral("不平衡");
    bool split = false;
    for (const FinRow& r : s.rows) {
      (split ? out.right : out.left).append(lineOf(r));
      // The 资产总计 row itself stays on the left; if no row carries that label, every row goes left
      // and the right column stays empty.
      if (!split && r.label == QStringLiteral("资产总计")) {
        split = true;
      }
    }
    return out;
  }

  out.header = s.header;
  // Three or more captions mean a second amount column.
  out.secondAmount = s.header.size() > 2;
  out.rows.reserve(s.rows.size());
  for (const FinRow& r : s.rows) {
    out.rows.append(lineOf(r));
  }
  return out;
}

} // namespace qj
