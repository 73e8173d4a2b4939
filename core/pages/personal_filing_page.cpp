#include "core/pages/personal_filing_page.h"

#include "core/base/tokens.h"
#include "core/store/store.h"
#include "core/tax/personal_tax.h"
#include "core/tax/tax.h"

#include <algorithm>

namespace qj {

namespace {

using Tasks = QList<std::shared_ptr<TaxTask>>;

// Days over which the settlement ring fills, from empty to full.
constexpr qreal kRingDays = 210;
// At most three dots per month cell; a dot is true for a task still to be filed.
constexpr int kMaxDots = 3;

// Null tasks are skipped; the match is by prefix, so "2026" takes every period that starts with
// 2026, the settlement included.
Tasks withPrefix(const Tasks& all, const QString& prefix) {
  Tasks out;
  for (const auto& t : all) {
    if (t && t->period.startsWith(prefix)) {
      out.append(t);
    }
  }
  return out;
}

// Being stable, tasks with the same due date keep the store's order.
void byDue(Tasks& tasks) {
  std::stable_sort(tasks.begin(), tasks.end(),
                   [](const auto& a, const auto& b) { return a->due < b->due; });
}

PersonalMonthCell monthCell(const AppStore& store, const PersonalFilingView& view, int month,
                            const DateTime& now) {
  const DateTime first = DateTime::of(view.year, month, 1);
  const DateTime due = filingDue(first);
  PersonalMonthCell c;
  c.month = month;
  c.monthLabel = QString::number(month) + u'月';
  c.dueDay = QString::number(due.day());
  c.dueText = QStringLiteral("%1月%2日").arg(due.month()).arg(due.day());
  // Selected only when the selection falls in the shown year.
  c.selected = view.sel.isValid() && view.sel.year() == view.year && view.sel.month() == month;
  int open = 0;
  // Every task counts toward open, but only the first three give dots.
  for (const auto& t : withPrefix(store.personalTasks, monthStr(first))) {
    open += isOpenTask(*t) ? 1 : 0;
    if (c.dots.size() < kMaxDots) {
      c.dots.append(t->status == TaskStatus::todo);
    }
  }
  // The deadline is midnight, so the deadline day itself already counts as late.
  c.alert = !c.selected && open > 0 && now > due;
  return c;
}

PersonalSettleBanner settleBanner(const AppStore& store, const Tasks& yearTasks, int year,
                                  const DateTime& now) {
  PersonalSettleBanner b;
  const QString key = QString::number(year) + QStringLiteral("-汇算");
  std::shared_ptr<TaxTask> task;
  for (const auto& t : yearTasks) {
    if (t->period == key) {
      task = t;
      break;
    }
  }
  // Without a settlement task, the target is 30 June of the next year.
  const DateTime target = task ? task->due : DateTime::of(year + 1, 6, 30);
  b.days = daysBetween(now, target);
  // 210 days out or more leaves the ring empty, 105 days fills half, and a passed target clamps it
  // full.
  b.ring = 1 - std::clamp(qreal(b.days) / kRingDays, qreal(0), qreal(1));
  b.title = QString::number(year) + QStringLiteral(" 年度综合所得汇算");
  b.subtitle = QStringLiteral("办理期 %1年3月1日 – 6月30日 · ").arg(year + 1) +
               (task ? personalStatusLabel(task->status) : QStringLiteral("未生成"));
  const AnnualSettle s = annualSettle(store, year);
  // Each figure is far below the 64-bit range; the difference cannot overflow.
  const qint64 due = s.tax + s.bizTax - s.withheld;
  // A negative due means tax is refunded; the amount is shown without sign.
  b.refund = due < 0;
  b.caption = b.refund ? QStringLiteral("预计应退税") : QStringLiteral("预计应补税");
  b.amount = money(b.refund ? -due : due);
  if (task) {
    b.task = task->id;
  }
  return b;
}

} // namespace

QString personalStatusLabel(TaskStatus status) {
  switch (status) {
  case TaskStatus::todo:
    return QStringLiteral("待申报");
  case TaskStatus::generated:
    return QStringLiteral("待上传");
  default:
    return TaskStatusX::label(status);
  }
}

// To-do and generated tasks are open; every other status is not.
bool isOpenTask(const TaxTask& task) {
  return task.status == TaskStatus::todo || task.status == TaskStatus::generated;
}

// The latest month task of the current year not after this month, else the start of this month;
// with "2026-01" and "2026-03" and now in May 2026 it is 2026-03-01.
DateTime initialPersonalSel(const AppStore& store, const DateTime& now) {
  std::optional<DateTime> latest;
  for (const auto& t : store.personalTasks) {
    if (!t || t->period.endsWith(QStringLiteral("汇算")) || t->period.size() < 7) {
      continue;
    }
    // The first seven characters plus "-01" are read as that month's first day; periods ending in
    // 汇算 or shorter than seven are skipped above.
    const auto date = DateTime::parseIso(QStringView(t->period).left(7).toString() + "-01");
    if (!date || date->year() != now.year() || date->month() > now.month()) {
      continue;
    }
    if (!latest || *date > *latest) {
      latest = *date;
    }
  }
  return latest ? dayOnly(*latest) : monthStart(now);
}

PersonalFilingData personalFilingPage(const AppStore& store, const PersonalFilingView& view,
                                      const DateTime& now) {
  PersonalFilingData out;
  // The year's tasks by due date, shared by the open count and the banner.
  Tasks yearTasks = withPrefix(store.personalTasks, QString::number(view.year));
  byDue(yearTasks);
  out.yearLabel = QString::number(view.year) + QStringLiteral(" 年");
  out.openCount = int(std::count_if(yearTasks.cbegin(), yearTasks.cend(),
                                    [](const auto& t) { return isOpenTask(*t); }));
  out.openTag = QStringLiteral("待办 ") + QString::number(out.openCount);
  for (int m = 1; m <= 12; ++m) {
    out.cells.append(monthCell(store, view, m, now));
  }

  // The month title and its tasks follow the selection, not view.year.
  out.monthTitle = QStringLiteral("%1年%2月事项").arg(view.sel.year()).arg(view.sel.month());
  out.monthHint = QStringLiteral("%1月截止 ").arg(view.sel.month()) + cnDate(filingDue(view.sel));
  Tasks monthTasks = withPrefix(store.personalTasks, monthStr(view.sel));
  byDue(monthTasks);
  for (const auto& t : monthTasks) {
    PersonalTaskRow r;
    r.id = t->id;
    r.label = t->label();
    // A task with a receipt shows it in place of its deadline.
    r.detail = t->receipt.isEmpty() ? QStringLiteral("截止 ") + dateStr(t->due)
                                    : QStringLiteral("凭证 ") + t->receipt;
    r.statusLabel = personalStatusLabel(t->status);
    r.todo = t->status == TaskStatus::todo;
    out.rows.append(r);
  }
  out.banner = settleBanner(store, yearTasks, view.year, now);
  return out;
}

PersonalTaskSheetData personalTaskSheet(const TaxTask& task) {
  PersonalTaskSheetData d;
  d.title = task.label();
  d.subtitle = task.period + QStringLiteral(" · 截止 ") + cnDate(task.due);
  d.rows = {{QStringLiteral("所属期"), task.period},
            {QStringLiteral("申报期限"), dateStr(task.due)},
            {QStringLiteral("当前状态"), personalStatusLabel(task.status)}};
  // A line for the estimate only from one cent up.
  if (task.amount >= 1) {
    d.rows.append({QStringLiteral("应纳（估）"), money(task.amount)});
  }
  d.paid = task.status == TaskStatus::paid;
  return d;
}

// A mark is the pair of status and filing time, so taking one before a change and applying it
// afterwards restores the task.
TaskMark markOf(const TaxTask& task) { return {task.status, task.filedAt}; }

void applyMark(TaxTask& task, const TaskMark& mark) {
  task.status = mark.status;
  task.filedAt = mark.filedAt;
}

// Filing sets paid and stamps the time given.
TaskMark filedMark(const DateTime& now) { return {TaskStatus::paid, now}; }

// Undoing returns to to-do and clears the filing time.
TaskMark undoneMark() { return {TaskStatus::todo, std::nullopt}; }

} // namespace qj
