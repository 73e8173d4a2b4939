#pragma once
// The deadlines of the current book as the frame shows them: the due-date card in the sidebar,
// the short due list under it, and the tax-schedule panel with its figures and one row per tax
// kind. Recomputed from the task list at every build; nothing here is stored.
//
// A paid task is settled: its deadline can lie in the past without it being overdue.

#include "core/base/datetime.h"
#include "core/base/theme.h"
#include "core/books/enums.h"
#include "core/books/models.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace qj {

class AppStore;

using TaskList = QList<std::shared_ptr<TaxTask>>;

// `tasks` in the company book, `personalTasks` in the personal one.
const TaskList& bookTasks(const AppStore& store);

// Overdue: the deadline has passed and the task is not settled.
bool isOverdue(int left, TaskStatus status);

struct DueCardView {
  QString label;
  int left = 0;     // days from today to the due day; negative once passed
  qreal ring = 0;   // 1 - left / 21, within 0..1
  bool hot = false; // red ring, number and days text (3 days or less, or overdue)
  QString number;   // in the ring
  QString daysText; // "5 天后截止", "已逾期 2 天"
  friend bool operator==(const DueCardView&, const DueCardView&) = default;
};

// The card of one task as of `now`.
DueCardView dueCardFor(const TaxTask& task, const DateTime& now);
// The card of the current book's most pressing task; none when there is none.
std::optional<DueCardView> dueCard(const AppStore& store, const DateTime& now);

struct DueEntry {
  DateTime due;
  QString label;
  int left = 0;
  QString date;     // 4/15
  QString daysText; // 剩 5 天
  bool hot = false; // 3 days or less
};

struct DueListView {
  static constexpr int kShown = 4;
  QList<DueEntry> entries; // every group with an open deadline, nearest first
  QList<DueEntry> shown;   // the first kShown
  QString emptyText;       // "暂无临近期限" when there is no entry, else ""
  QString moreText;        // "还有 N 项" past kShown, else ""
};

// One entry per tax kind (grouped by label): its nearest unpaid deadline from today on.
DueListView dueList(const TaskList& tasks, const DateTime& now);

struct ScheduleRow {
  DateTime due;
  TaxKind kind = TaxKind::vat;
  QString label;
  int left = 0;
  QString period;
  TaskStatus status = TaskStatus::todo;
  bool overdue = false;
  bool near = false; // not overdue and 3 days or less
  QString cadence;   // "按季 / 按月 · 所属期 2026-03"
  QString dueText;   // 2026年4月15日
  QString daysText;  // "逾期 2 天", "今天截止", "剩 5 天"; "" for a settled past deadline
  QString statusText;
};

struct KpiView {
  QString label;
  QString value;
  QString caption;
  bool danger = false;
};

struct TaxScheduleView {
  QString title;
  QString subtitle;
  QList<ScheduleRow> rows; // overdue first, then nearest first
  int toFile = 0;          // tasks to do or generated, due from today to 30 days on
  int overdue = 0;         // rows overdue
  QList<KpiView> figures;  // 最近截止, 待申报, 已逾期; empty without rows
  QString footer;
  int filingPage = 0;
};

TaxScheduleView taxSchedule(const TaskList& tasks, BookMode book, const DateTime& now);

// The filing cadence of a tax kind, as the schedule shows it.
QString cadenceText(TaxKind kind);
// The status colours of the schedule, from `skin`.
Argb statusColor(TaskStatus status, const Skin& skin);

} // namespace qj
