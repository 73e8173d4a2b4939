#pragma once
// What the filing calendar shows: the twelve month cells of a year, the selected month's tasks,
// the table of tax kinds with their next deadlines, and the year's annual items.

#include "core/base/datetime.h"
#include "core/base/theme.h"
#include "core/books/models.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace qj {

class AppStore;

struct FilingView {
  DateTime sel; // first day of the selected month
  int year = 0; // the year the calendar shows; independent of sel after creation
};

// A task is open while it is still to do or its package was generated.
bool isOpenTask(TaskStatus s);
// The colour that marks a status in the task rows and tags.
Argb taskStatusColor(TaskStatus s, const Skin& k);

struct FilingMonthCell {
  int month = 1;
  DateTime first;
  QString label;    // 3月
  QString deadline; // 3/16
  QString status;   // 已截止, 今天截止, 剩 5 天
  qint64 days = 0;  // from today to the deadline
  int openCount = 0;
  bool selected = false;
  bool tinted = false;    // overdue by at most 15 days with an open task
  bool urgent = false;    // status text in red: -15 <= days <= 3
  QList<TaskStatus> dots; // of the first four tasks
};

struct FilingTaskRow {
  std::shared_ptr<TaxTask> task;
  QString label;
  QString sub; // 回执 <no>, else 截止 <date>
  QString amount;
  QString statusLabel;
  TaskStatus status = TaskStatus::todo;
};

enum class DueTone { red, blue, amber };

struct FilingKindRow {
  QString name, freq, deadline, basis, next;
};

struct FilingPageData {
  QString yearTitle; // 2026 征期
  QList<FilingMonthCell> cells;
  // The month card.
  QString monthTitle; // 2026年3月
  QString dueTag;     // 已逾期, 5 天后截止
  DueTone dueTone = DueTone::blue;
  QString dueLine; // 截止 2026年4月20日
  DateTime due;
  QList<FilingTaskRow> rows;
  bool quarterNote = false; // quarterly filer in a month that closes no quarter
  // The tax-kind table.
  QString kindHint;
  QList<FilingKindRow> kinds;
  // The annual items of the shown year.
  QStringList annualChips;
};

inline const QString kQuarterNote = QStringLiteral(
    "小规模按季申报：本月只做工资薪金的个税代扣，增值税与企业所得税在季末次月一并申报。");

FilingView initialFilingView(const AppStore& store, const DateTime& now);
FilingPageData filingPage(const AppStore& store, const FilingView& view, const DateTime& now);
// The month card's tasks: the tasks of `month`'s key, in the order of their kinds.
QList<std::shared_ptr<TaxTask>> monthTasks(const AppStore& store, const DateTime& month);
// The 最近期限 cell of a kind; none: the kinds set by the tax office.
QString nextDeadline(const AppStore& store, std::optional<TaxKind> kind, const DateTime& now);

} // namespace qj
