/*
 * Derives the deadline views from a task list and today's date: the sidebar due card, the short
 * due list, and the tax-schedule panel. Tasks are grouped by label in order of first appearance,
 * and each group yields at most one list entry and exactly one schedule row. Days left are whole
 * days from today to the due day. `isOverdue` is the shared rule: a past deadline counts as
 * overdue only while the task is not paid. Nothing is cached; every call rebuilds from the tasks
 * passed in.
 */
#include "core/pages/due_schedule.h"

#include "core/base/tokens.h"
#include "core/pages/page_index.h"
#include "core/store/store.h"
#include "core/tax/personal_planner.h"
#include "core/tax/tax_planner.h"

#include <algorithm>

namespace qj {

namespace {

// `kRingDays` is the card ring's span. `kNearDays` marks a deadline as near. `kHorizonDays` bounds
// the to-file count.
constexpr int kRingDays = 21;
constexpr int kNearDays = 3;
constexpr int kHorizonDays = 30;
// Uploaded tasks get this fixed colour rather than one from the skin.
constexpr Argb kUploaded = 0xFF9660DC;

int daysLeft(const DateTime& today, const DateTime& due) { return int(daysBetween(today, due)); }

// Tasks without a pointer or a valid due date are dropped by the grouping, so code after it can
// dereference freely.
bool usable(const std::shared_ptr<TaxTask>& t) { return t && t->due.isValid(); }

// Groups keyed by the task's label, in the order their first tasks stand in the list.
QList<TaskList> groupByLabel(const TaskList& tasks) {
  // `keys[i]` labels `groups[i]`. The linear `indexOf` keeps first-seen order at a cost that grows
  // with the number of labels.
  QList<QString> keys;
  QList<TaskList> groups;
  for (const auto& t : tasks) {
    if (!usable(t)) {
      continue;
    }
    const QString key = t->label();
    const qsizetype at = keys.indexOf(key);
    if (at < 0) {
      keys.append(key);
      groups.append(TaskList{t});
    } else {
      groups[at].append(t);
    }
  }
  return groups;
}

// Compares days only, so two tasks due the same day tie. With `stable_sort`, ties keep their list
// order.
bool dueBefore(const std::shared_ptr<TaxTask>& a, const std::shared_ptr<TaxTask>& b) {
  return dayOnly(a->due) < dayOnly(b->due);
}

// Month and day with no year and no zero padding.
QString slashDate(const DateTime& d) {
  return QString::number(d.month()) + QLatin1Char('/') + QString::number(d.day());
}

ScheduleRow scheduleRow(const TaxTask& t, const DateTime& today) {
  ScheduleRow r;
  r.due = t.due;
  r.kind = t.kind;
  r.label = t.label();
  r.left = daysLeft(today, t.due);
  r.period = t.period;
  r.status = t.status;
  r.overdue = isOverdue(r.left, r.status);
  // Near excludes overdue rows and settled past deadlines. Left 0 to 3 is near; left 4 is not.
  r.near = !r.overdue && r.left >= 0 && r.left <= kNearDays;
  r.cadence = cadenceText(t.kind) + QStringLiteral(" · 所属期 ") + t.period;
  r.dueText = cnDate(t.due);
  // A settled past deadline matches none of the branches and keeps an empty day text.
  if (r.overdue) {
    r.daysText = QStringLiteral("逾期 %1 天").arg(-r.left);
  } else if (r.left == 0) {
    r.daysText = QStringLiteral("今天截止");
  } else if (r.left > 0) {
    r.daysText = QStringLiteral("剩 %1 天").arg(r.left);
  }
  r.statusText = TaskStatusX::label(t.status);
  return r;
}

// Overdue shows the days late. A settled past deadline shows its status text. Otherwise it shows
// the days left.
KpiView nearestFigure(const ScheduleRow& first) {
  KpiView k;
  k.label = QStringLiteral("最近截止");
  if (first.overdue) {
    k.value = QStringLiteral("已逾期 %1 天").arg(-first.left);
  } else if (first.left < 0) {
    k.value = first.statusText; // settled after its deadline
  } else {
    k.value = QStringLiteral("%1 天").arg(first.left);
  }
  k.caption = first.label + QLatin1Char(' ') + first.dueText;
  // The figure turns red when overdue or due within three days; a settled past deadline does not.
  k.danger = first.overdue || (first.left >= 0 && first.left <= kNearDays);
  return k;
}

} // namespace

const TaskList& bookTasks(const AppStore& store) {
  return store.mode == BookMode::personal ? store.personalTasks : store.tasks;
}

// Only paid settles a task. An accepted task two days past its deadline (left −2) is still
// overdue.
bool isOverdue(int left, TaskStatus status) { return left < 0 && status != TaskStatus::paid; }

DueCardView dueCardFor(const TaxTask& task, const DateTime& now) {
  DueCardView c;
  c.label = task.label();
  c.left = daysLeft(dayOnly(now), task.due);
  // Seven days left gives 1 − 7/21 ≈ 0.67. Twenty-one or more clamp to 0, and any negative count
  // clamps to 1.
  c.ring = std::clamp(1.0 - qreal(c.left) / kRingDays, 0.0, 1.0);
  const bool overdue = isOverdue(c.left, task.status);
  const bool settledPast = c.left < 0 && !overdue;
  // Hot covers overdue tasks and those due within three days, but not a settled past deadline.
  c.hot = !settledPast && c.left <= kNearDays;
  // The ring number keeps its sign, unlike the dashboard's ring.
  c.number = QString::number(c.left);
  if (overdue) {
    c.daysText = QStringLiteral("已逾期 %1 天").arg(-c.left);
  } else if (settledPast) {
    c.daysText = TaskStatusX::label(task.status);
  } else {
    c.daysText = QStringLiteral("%1 天后截止").arg(c.left);
  }
  return c;
}

std::optional<DueCardView> dueCard(const AppStore& store, const DateTime& now) {
  // The personal book asks `nextPersonalDue` for its personal tasks. The company book asks the
  // planner for the primary due task.
  const std::shared_ptr<TaxTask> task = store.mode == BookMode::personal
                                            ? nextPersonalDue(store.personalTasks, now)
                                            : TaxPlanner::primaryDue(store);
  if (!usable(task)) {
    return std::nullopt;
  }
  return dueCardFor(*task, now);
}

DueListView dueList(const TaskList& tasks, const DateTime& now) {
  const DateTime today = dayOnly(now);
  DueListView v;
  for (const TaskList& group : groupByLabel(tasks)) {
    std::shared_ptr<TaxTask> next;
    for (const auto& t : group) {
      // Paid tasks and past due days are skipped. Every entry therefore has `left` of 0 or more,
      // so its day text always reads 剩.
      if (t->status == TaskStatus::paid || dayOnly(t->due) < today) {
        continue;
      }
      if (!next || dueBefore(t, next)) {
        next = t;
      }
    }
    // A group whose tasks are all paid or past gives no entry.
    if (!next) {
      continue;
    }
    DueEntry e;
    e.due = next->due;
    e.label = next->label();
    e.left = daysLeft(today, next->due);
    e.date = slashDate(next->due);
    e.daysText = QStringLiteral("剩 %1 天").arg(e.left);
    e.hot = e.left <= kNearDays;
    v.entries.append(e);
  }
  // The sort is stable, so groups with the same days left keep their first-seen order.
  std::stable_sort(v.entries.begin(), v.entries.end(),
                   [](const DueEntry& a, const DueEntry& b) { return a.left < b.left; });
  // `mid` stops at the list's end, so fewer than four entries are all shown.
  v.shown = v.entries.mid(0, DueListView::kShown);
  if (v.entries.isEmpty()) {
    v.emptyText = QStringLiteral("暂无临近期限");
  }
  // Six entries show four, with "还有 2 项".
  if (v.entries.size() > DueListView::kShown) {
    v.moreText = QStringLiteral("还有 %1 项").arg(v.entries.size() - DueListView::kShown);
  }
  return v;
}

TaxScheduleView taxSchedule(const TaskList& tasks, BookMode book, const DateTime& now) {
  const DateTime today = dayOnly(now);
  const DateTime horizon = today.addDays(kHorizonDays);
  const bool personal = book == BookMode::personal;
  TaxScheduleView v;
  v.title = QStringLiteral("税种与申报期限");
  v.subtitle = personal ? QStringLiteral("个人账 · 代扣代缴与经营所得")
                        : QStringLiteral("企业账 · 按已识别税种汇总");
  v.footer = personal ? QStringLiteral("个人账按月扣缴，年度汇算 3–6 月")
                      : QStringLiteral("小规模纳税人按季申报，次月 15 日前");
  v.filingPage = filingPage(book);

  // Each group holds at least one task, so `last()` is safe. The pick is the earliest deadline
  // from today on; if every deadline has passed, it is the latest past one.
  for (TaskList group : groupByLabel(tasks)) {
    std::stable_sort(group.begin(), group.end(), dueBefore);
    auto pick = std::find_if(group.begin(), group.end(),
                             [&today](const auto& t) { return dayOnly(t->due) >= today; });
    const TaxTask& t = pick != group.end() ? **pick : *group.last();
    v.rows.append(scheduleRow(t, today));
  }
  // Past deadlines have negative `left` and sort first. Settled ones sort among the overdue rows.
  std::stable_sort(v.rows.begin(), v.rows.end(),
                   [](const ScheduleRow& a, const ScheduleRow& b) { return a.left < b.left; });

  // Counts tasks, not rows: several to-do or generated tasks of one label due within thirty days
  // each count once.
  for (const auto& t : tasks) {
    if (!usable(t) || (t->status != TaskStatus::todo && t->status != TaskStatus::generated)) {
      continue;
    }
    const DateTime day = dayOnly(t->due);
    if (day >= today && day <= horizon) {
      ++v.toFile;
    }
  }
  v.overdue = int(
      std::count_if(v.rows.begin(), v.rows.end(), [](const ScheduleRow& r) { return r.overdue; }));

  if (!v.rows.isEmpty()) {
    // A deadline met and paid is no longer the nearest one; the first open or coming one is.
    const auto nearest = std::find_if(v.rows.begin(), v.rows.end(), [](const ScheduleRow& r) {
      return r.left >= 0 || r.overdue;
    });
    v.figures.append(nearestFigure(nearest != v.rows.end() ? *nearest : v.rows.first()));
    v.figures.append({QStringLiteral("待申报"), QStringLiteral("%1 项").arg(v.toFile),
                      QStringLiteral("近 30 天到期"), false});
    v.figures.append({QStringLiteral("已逾期"), QStringLiteral("%1 项").arg(v.overdue),
                      v.overdue > 0 ? QStringLiteral("尽快处理") : QStringLiteral("当前无逾期"),
                      v.overdue > 0});
  }
  return v;
}

QString cadenceText(TaxKind kind) {
  switch (kind) {
  case TaxKind::vat:
    return QStringLiteral("按季 / 按月");
  case TaxKind::surtax:
    return QStringLiteral("随增值税");
  case TaxKind::cit:
    return QStringLiteral("按季预缴 · 年汇算");
  case TaxKind::iit:
    return QStringLiteral("按月");
  case TaxKind::stamp:
    return QStringLiteral("按季");
  case TaxKind::annual:
    return QStringLiteral("按年");
  case TaxKind::other:
    return QStringLiteral("按季登记");
  }
  // Reached only for a value outside the listed kinds.
  return QString();
}

Argb statusColor(TaskStatus status, const Skin& skin) {
  switch (status) {
  case TaskStatus::todo:
    return skin.amber;
  case TaskStatus::generated:
    return skin.blue;
  case TaskStatus::uploaded:
    return kUploaded;
  case TaskStatus::accepted:
  // Accepted and paid share green. Any other value falls through to muted.
  case TaskStatus::paid:
    return skin.green;
  }
  return skin.muted;
}

} // namespace qj
