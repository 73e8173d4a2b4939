/*
 * Computes what the company dashboard shows for one focus month, reading everything from the store
 * on each call and keeping no state. `dashboardFocus` picks the month first. `dashboard` then
 * fills revenue, cost, expense and profit; the filing card from the planner's primary due task;
 * the to-do counts; the tax estimate from the tax calculators; the month's newest vouchers; and
 * the month's invoice totals. `addFeesFromList` is a separate write path that adds other-fee tasks
 * to the store.
 */
#include "core/pages/dashboard.h"

#include "core/base/checked_sum.h"
#include "core/base/tokens.h"
#include "core/figures/accounting.h"
#include "core/figures/ledger_summary.h"
#include "core/pages/add_tax.h"
#include "core/pages/filing_page.h"
#include "core/pages/page_index.h"
#include "core/store/store.h"
#include "core/tax/planning.h"
#include "core/tax/tax.h"
#include "core/tax/tax_planner.h"

#include <algorithm>
#include <cmath>

namespace qj {

namespace {
// A deadline this many days away or further leaves the ring empty.
constexpr qreal kRingDays = 30;
// Deadlines this many days away or fewer, including past ones, turn the ring red.
constexpr qint64 kNearDays = 3;
} // namespace

DateTime dashboardFocus(const AppStore& store, const DateTime& now) {
  const DateTime current = monthStart(now);
  // One voucher dated this month or later settles it; the list is kept in date order, so
  // such a voucher is usually the last one and the walk from the end stops at once.
  std::optional<DateTime> latest;
  // Null vouchers and invalid dates are skipped. `latest` keeps the greatest valid date seen, so
  // the result does not depend on the list really being sorted.
  for (auto it = store.vouchers.crbegin(); it != store.vouchers.crend(); ++it) {
    const auto& v = *it;
    if (v && v->date.isValid() && (!latest || v->date > *latest)) {
      latest = v->date;
      if (*latest >= current)
        return current;
    }
  }
  if (!latest)
    return current;
  // Reached only when every valid voucher predates the current month, so the focus is the first
  // day of the newest voucher's month.
  return std::min(monthStart(*latest), current);
}

// The change is a ratio of the previous value, so before 800 and now 900 give 0.125 and "+12.5%
// 环比" with `up` true. A drop carries its own minus sign from `QString::number`. When the tag is
// empty, `*up` is not written.
QString revenueChangeTag(qint64 before, qint64 now, bool* up) {
  if (before == 0)
    return {};
  const double r = (double(now) - double(before)) / double(before);
  if (r == 0)
    return {};
  if (up)
    *up = r > 0;
  return (r > 0 ? QStringLiteral("+") : QString()) + QString::number(100 * r, 'f', 1) +
         QStringLiteral("% 环比");
}

// Nine days out gives 1 − 9/30 = 0.7. Thirty days or more clamp to 0, and a past due day clamps to
// 1.
qreal deadlineFill(qint64 days) { return std::clamp(1.0 - double(days) / kRingDays, 0.0, 1.0); }

DashboardData dashboard(const AppStore& store, const DateTime& now) {
  DashboardData out;
  const DateTime m = dashboardFocus(store, now);
  const DateTime end = monthEnd(m);
  const DateTime prev = addMonths(m, -1);
  const DateTime today = dayOnly(now);
  out.focus = m;
  out.monthLabel = QStringLiteral("%1年%2月").arg(m.year()).arg(m.month());

  out.revenue = revenueOf(store, m, end);
  const qint64 before = revenueOf(store, prev, monthEnd(prev));
  out.changeTag = revenueChangeTag(before, out.revenue, &out.changeUp);
  out.cost = costOf(store, m, end);
  out.expense = expenseOf(store, m, end);
  // Profit is revenue minus cost minus expense, each over the focus month.
  out.profit = subCents(subCents(out.revenue, out.cost), out.expense);
  for (const MonthRevenue& r : revenueSeries(store))
    out.series.append(r.second);

  // The filing card.
  out.due = TaxPlanner::primaryDue(store);
  // `primaryDue` can return none. The card then shows placeholder texts and `days` stays 0.
  if (out.due) {
    out.days = daysBetween(now, out.due->due);
    out.ringFill = deadlineFill(out.days);
    out.period = periodLabel(out.due->period);
    out.dueTitle = out.due->label();
    out.dueLine = QStringLiteral("截止 ") + cnDate(out.due->due);
  } else {
    out.period = QStringLiteral("—");
    out.dueTitle = QStringLiteral("暂无任务");
    out.dueLine = QStringLiteral("刷新申报日历后可查看");
  }
  out.ringRed = out.days <= kNearDays;
  // A negative day count means the due day has passed. The ring shows the number without its sign
  // and switches the caption, so −2 shows "2" with 逾期天数.
  out.ringNumber = QString::number(out.days < 0 ? -out.days : out.days);
  out.ringCaption = out.days < 0 ? QStringLiteral("逾期天数") : QStringLiteral("天");
  // At most four open tasks are listed. Each task's overdue flag compares its due day with today,
  // not with the focus month.
  for (const auto& t : TaxPlanner::openTasks(store, 4)) {
    out.open.append(
        {t->label(), dateStr(t->due), TaskStatusX::label(t->status), dayOnly(t->due) < today});
  }

  // The to-do list.
  const int drafts = int(ledger::Summary::of(store)->drafts());
  int pendingInput = 0;
  // Only input invoices still pending certification are counted; null entries are skipped.
  for (const auto& i : store.invoices)
    if (i && i->dir == InvoiceDir::input && i->status == InvoiceStatus::pending)
      ++pendingInput;
  // Each row links to the company page that clears it. The tax-number row counts 1 while the
  // company has no tax number and 0 otherwise.
  out.todos = {
      {QStringLiteral("待过账凭证"), QStringLiteral("note_edit"), drafts, companyPage::vouchers},
      {QStringLiteral("待认证进项发票"), QStringLiteral("badge_check"), pendingInput,
       companyPage::invoices},
      {QStringLiteral("待申报税种"), QStringLiteral("clipboard_check"),
       int(TaxPlanner::openTasks(store, 99).size()), companyPage::filing},
      {QStringLiteral("税号待完善"), QStringLiteral("id_card"),
       store.company.taxNo.isEmpty() ? 1 : 0, companyPage::settings},
  };
  // Counts rows with a count above zero, out of the four.
  out.todoActive = int(std::count_if(out.todos.cbegin(), out.todos.cend(),
                                     [](const DashboardTodo& t) { return t.count > 0; }));

  // The tax estimate.
  const VatResult vat = calcVat(store, vatStartOf(store, m), end);
  const CitResult cit = calcCit(store, end);
  CentsSum iit;
  for (const IitRow& row : calcIit(store, m.month()))
    iit += row.amount;
  const StampResult stamp = calcStamp(store, m, end);
  out.generalVat = vat.general;
  out.taxes = {{QStringLiteral("增值税"), vat.payable, fixed::pink},
               {QStringLiteral("附加税费"), vat.surtaxes(), fixed::purple},
               {QStringLiteral("企业所得税"), cit.payable, fixed::blue},
               {QStringLiteral("个人所得税"), iit.value(), fixed::orange},
               {QStringLiteral("印花税"), stamp.tax, 0}};
  CentsSum total;
  qint64 top = 0;
  for (const DashboardTax& t : out.taxes) {
    total += t.amount;
    top = std::max(top, t.amount);
  }
  out.taxTotal = total.value();
  // Shares are relative to the largest amount, not to the total. Amounts 300, 150 and 0 give 1,
  // 0.5 and 0. When the largest is 1 or less, the scale is 1, which avoids dividing by zero, and
  // negative amounts clamp to 0.
  const double scale = top <= 1 ? 1.0 : double(top);
  for (DashboardTax& t : out.taxes)
    t.share = std::clamp(double(t.amount) / scale, 0.0, 1.0);

  // The month's latest vouchers; the list is kept by date, so the month is one stretch.
  for (auto it = store.vouchers.crbegin(); it != store.vouchers.crend() && out.recent.size() < 5;
       ++it) {
    const Voucher& v = **it;
    if (v.date.year() != m.year() || v.date.month() != m.month()) {
      if (v.date.isValid() && v.date < m)
        break;
      continue;
    }
    // The shown amount is the larger of the debit and credit totals.
    out.recent.append({v.code(), v.summary(),
                       money(std::max(v.debitTotal(), v.creditTotal()), true),
                       v.status == VoucherStatus::posted});
  }

  // The month's days by number: telling a date's year and month apart costs more than the
  // rest of a pass over many invoices.
  const qint64 firstDay = m.date().toJulianDay();
  const qint64 lastDay = end.date().toJulianDay();
  CentsSum sales, purchases, salesTax;
  for (const auto& i : store.invoices) {
    if (!i || !i->date.date().isValid() || i->date.date().toJulianDay() < firstDay ||
        i->date.date().toJulianDay() > lastDay)
      continue;
    // Every invoice that is not an output invoice counts as a purchase.
    if (i->dir == InvoiceDir::output) {
      ++out.salesCount;
      sales += i->total;
      salesTax += i->tax;
    } else {
      ++out.purchaseCount;
      purchases += i->total;
    }
  }
  out.salesTotal = sales.value();
  out.purchaseTotal = purchases.value();
  out.salesTax = salesTax.value();
  return out;
}

int addFeesFromList(AppStore& store, const QString& list, const DateTime& now) {
  // `split` keeps empty pieces, so each piece, including an empty one, is handed to `addOtherFees`
  // as it stands.
  const int added = addOtherFees(store, list.split(u','), now);
  // The store's tasks are sorted by due date whether or not anything was added.
  sortByDue(store.tasks);
  return added;
}

} // namespace qj
