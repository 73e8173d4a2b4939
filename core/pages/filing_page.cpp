/*
 * Builds the filing calendar page's data from the store's tax tasks and the current time.
 * filingPage walks the twelve months of the view's year. Each month gets a deadline from
 * filingDue, a day count from today, status dots and an open-task count. It then fills the
 * selected month's card from monthTasks, the six-row tax-kind table through kindRow and
 * nextDeadline, and the year's annual chips. initialFilingView seeds the selection with
 * initialVoucherMonth. Every function here reads the store and returns new values; none changes
 * it.
 */
#include "core/pages/filing_page.h"

#include "core/base/tokens.h"
#include "core/pages/vouchers_page.h"
#include "core/store/store.h"
#include "core/tax/tax.h"

#include <algorithm>

namespace qj {

namespace {

constexpr qint64 kTintDays = 15; // an overdue month keeps its warning this long
// A deadline this many days away or fewer counts as near: the cell turns urgent and the month tag
// turns amber instead of blue. For example, d = 3 gives amber and d = 4 gives blue.
constexpr qint64 kNearDays = 3;

// Turns the days left, d, into a status text. A negative d is past and 0 is today; otherwise it
// shows the count, so d = 5 gives "剩 5 天".
QString cellStatus(qint64 d) {
  if (d < 0)
    return QStringLiteral("已截止");
  if (d == 0)
    return QStringLiteral("今天截止");
  return QStringLiteral("剩 %1 天").arg(d);
}

// Builds one row of the tax-kind table for `which` in 0..5; any other index falls to the last row.
// Only the VAT row changes its wording with `quarterly`. The two rows without a TaxKind pass
// nullopt, so their next cell is the fixed text nextDeadline returns for none.
FilingKindRow kindRow(const AppStore& store, bool quarterly, int which, const DateTime& now) {
  switch (which) {
  case 0:
    return {QStringLiteral("增值税及附加"),
            quarterly ? QStringLiteral("按季") : QStringLiteral("按月"),
            quarterly ? QStringLiteral("季度终了次月申报期内") : QStringLiteral("次月申报期内"),
            quarterly ? QStringLiteral("小规模季度 30 万以下免征，1% 征收率执行至 2027-12-31")
                      : QStringLiteral("一般纳税人销项减进项"),
            nextDeadline(store, TaxKind::vat, now)};
  case 1:
    return {QStringLiteral("企业所得税"), QStringLiteral("按季预缴"),
            QStringLiteral("季度终了次月申报期内；年度汇算次年 5/31"),
            QStringLiteral("小型微利 ≤300 万实际税负 5%"), nextDeadline(store, TaxKind::cit, now)};
  case 2:
    return {QStringLiteral("个人所得税"), QStringLiteral("按月"),
            QStringLiteral("次月 15 日内（节假日顺延）"),
            QStringLiteral("工资薪金代扣代缴，累计预扣，5000 元/月减除"),
            nextDeadline(store, TaxKind::iit, now)};
  case 3:
    return {QStringLiteral("印花税"), QStringLiteral("按季"),
            QStringLiteral("季度终了次月申报期内"),
            QStringLiteral("买卖合同 0.3‰、租赁 1‰、账簿 0.25‰，小微减半"),
            nextDeadline(store, TaxKind::stamp, now)};
  case 4:
    return {QStringLiteral("社会保险费"), QStringLiteral("按月"),
            QStringLiteral("随当月申报期一并缴纳"),
            QStringLiteral("养老 / 医疗 / 失业 / 工伤 / 生育，基数由社保经办机构核定"),
            nextDeadline(store, std::nullopt, now)};
  default:
    return {QStringLiteral("残疾人就业保障金"), QStringLiteral("按年"),
            QStringLiteral("湖南通常 7–9 月，以税局通知为准"),
            QStringLiteral("按上年平均工资与安置比例计算，30 人以下免征"),
            nextDeadline(store, std::nullopt, now)};
  }
}

} // namespace

bool isOpenTask(TaskStatus s) { return s == TaskStatus::todo || s == TaskStatus::generated; }

// Accepted and paid share green. A value outside the listed cases falls through to the muted
// colour.
Argb taskStatusColor(TaskStatus s, const Skin& k) {
  switch (s) {
  case TaskStatus::todo:
    return k.amber;
  case TaskStatus::generated:
    return k.blue;
  case TaskStatus::uploaded:
    return fixed::purple;
  case TaskStatus::accepted:
  case TaskStatus::paid:
    return k.green;
  }
  return k.muted;
}

FilingView initialFilingView(const AppStore& store, const DateTime& now) {
  FilingView v;
  v.sel = initialVoucherMonth(store, now);
  v.year = v.sel.year();
  return v;
}

// Tasks match only when their period string equals monthStr of `month`, and null entries are
// skipped. stable_sort keeps store order among tasks of the same kind.
QList<std::shared_ptr<TaxTask>> monthTasks(const AppStore& store, const DateTime& month) {
  const QString key = monthStr(month);
  QList<std::shared_ptr<TaxTask>> out;
  for (const auto& t : store.tasks)
    if (t && t->period == key)
      out.append(t);
  std::stable_sort(out.begin(), out.end(),
                   [](const auto& a, const auto& b) { return a->kind < b->kind; });
  return out;
}

QString nextDeadline(const AppStore& store, std::optional<TaxKind> kind, const DateTime& now) {
  if (!kind)
    return QStringLiteral("按税局通知");
  const DateTime today = dayOnly(now);
  const TaxTask* next = nullptr;
  bool any = false;
  for (const auto& t : store.tasks) {
    if (!t || t->kind != *kind)
      continue;
    any = true;
    if (t->status != TaskStatus::paid && dayOnly(t->due) >= today && (!next || t->due < next->due))
      next = t.get();
  }
  if (next)
    return dateStr(next->due);
  return any ? QStringLiteral("本期已报") : QStringLiteral("待生成");
}

FilingPageData filingPage(const AppStore& store, const FilingView& view, const DateTime& now) {
  FilingPageData out;
  const DateTime today = dayOnly(now);
  out.yearTitle = QString::number(view.year) + QStringLiteral(" 征期");

  // Each month's deadline comes from filingDue of its first day. For example, with today 4/18 and
  // a deadline of 4/20, days is 2, the status reads 剩 2 天 and urgent holds.
  for (int m = 1; m <= 12; ++m) {
    FilingMonthCell c;
    c.month = m;
    c.first = DateTime::of(view.year, m, 1);
    const DateTime due = filingDue(c.first);
    const QString key = monthStr(c.first);
    c.label = QString::number(m) + u'月';
    c.deadline = QStringLiteral("%1/%2").arg(due.month()).arg(due.day());
    c.days = daysBetween(today, due);
    c.status = cellStatus(c.days);
    // A cell is selected only while the calendar shows the selected month's year, so paging to
    // another year leaves no cell selected.
    c.selected = view.sel.isValid() && view.year == view.sel.year() && m == view.sel.month();
    for (const auto& t : store.tasks) {
      if (!t || t->period != key)
        continue;
      // Dots show at most four task statuses, in store order, but openCount counts every open task
      // of the month.
      if (c.dots.size() < 4)
        c.dots.append(t->status);
      if (isOpenTask(t->status))
        ++c.openCount;
    }
    // A cell is tinted only while it is overdue by 1..15 days and has open work. Urgent needs no
    // open task and also covers the three days before the deadline. So days = -16 is neither, -5
    // with an open task is both, and 2 is only urgent.
    c.tinted = c.days < 0 && c.days >= -kTintDays && c.openCount > 0;
    c.urgent = c.days >= -kTintDays && c.days <= kNearDays;
    out.cells.append(c);
  }

  // The month card follows sel, not year, so it can describe a month outside the calendar's shown
  // year.
  out.monthTitle = periodLabel(monthStr(view.sel));
  out.due = filingDue(view.sel);
  const qint64 d = daysBetween(today, out.due);
  // The month counts as overdue once its deadline day is behind today. The deadline day itself
  // reads 0 天后截止, in amber.
  if (d < 0) {
    out.dueTag = QStringLiteral("已逾期");
    out.dueTone = DueTone::red;
  } else {
    out.dueTag = QString::number(d) + QStringLiteral(" 天后截止");
    out.dueTone = d > kNearDays ? DueTone::blue : DueTone::amber;
  }
  out.dueLine = QStringLiteral("截止 ") + cnDate(out.due);

  for (const auto& t : monthTasks(store, view.sel)) {
    FilingTaskRow r;
    r.task = t;
    r.label = t->label();
    // Once a receipt number is recorded, it replaces the deadline in the row's second line.
    r.sub = t->receipt.isEmpty() ? QStringLiteral("截止 ") + dateStr(t->due)
                                 : QStringLiteral("回执 ") + t->receipt;
    r.amount = money(t->amount);
    r.status = t->status;
    r.statusLabel = TaskStatusX::label(t->status);
    out.rows.append(r);
  }
  const bool quarterly = quarterlyFiler(store.company);
  // The quarter note shows only when three things hold: the month has tasks, the company files
  // quarterly, and the selected month closes no quarter.
  out.quarterNote = !out.rows.isEmpty() && quarterly && !isQuarterEnd(view.sel.month());

  out.kindHint =
      quarterly ? QStringLiteral("小规模 · 按季申报") : QStringLiteral("一般纳税人 · 按月申报");
  // Indices 0..5 give six rows; the sixth comes from kindRow's default branch.
  for (int i = 0; i < 6; ++i)
    out.kinds.append(kindRow(store, quarterly, i, now));

  // Annual items are tasks whose period starts with "<year>-" and contains 汇算 or 工商. A period
  // holding both counts as the settlement. Chips keep store order.
  const QString yearPrefix = QString::number(view.year) + u'-';
  for (const auto& t : store.tasks) {
    if (!t || !t->period.startsWith(yearPrefix))
      continue;
    const bool settle = t->period.contains(QStringLiteral("汇算"));
    if (!settle && !t->period.contains(QStringLiteral("工商")))
      continue;
    out.annualChips.append(
        (settle ? QStringLiteral("企业所得税汇算清缴") : QStringLiteral("工商年报")) +
        QStringLiteral(" · ") + dateStr(t->due));
  }
  return out;
}

} // namespace qj
