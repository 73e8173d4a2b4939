#pragma once
// What the personal filing calendar shows for one year and selected month: twelve month cells
// with their deadlines and task dots, the selected month's tasks, and the banner of the year's
// annual settlement. Also the task panel's texts and the two marks it sets.

#include "core/base/datetime.h"
#include "core/books/enums.h"
#include "core/books/models.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>
#include <optional>

namespace qj {

class AppStore;

struct PersonalFilingView {
  int year = 0;
  DateTime sel; // first day of the selected month, in any year
};

struct PersonalMonthCell {
  int month = 0;      // 1 to 12
  QString monthLabel; // 4月
  QString dueDay;     // 20
  QString dueText;    // 5月20日
  bool selected = false;
  bool alert = false; // past its deadline with an open task, and not selected
  QList<bool> dots;   // the first three tasks: true while still to do
};

struct PersonalTaskRow {
  QString id;
  QString label;
  QString detail;      // "凭证 <receipt>" or "截止 2026-04-20"
  QString statusLabel; // 待申报 ...
  bool todo = false;   // amber bar and tag; else green
};

struct PersonalSettleBanner {
  QString title;    // 2026 年度综合所得汇算
  QString subtitle; // 办理期 2027年3月1日 – 6月30日 · 待申报
  qint64 days = 0;  // to the deadline, negative once passed
  qreal ring = 0;   // 0..1
  bool refund = false;
  QString caption;             // 预计应退税 / 预计应补税
  QString amount;              // without "¥"
  std::optional<QString> task; // the settlement task's id, when there is one
};

struct PersonalFilingData {
  QString yearLabel; // 2026 年
  int openCount = 0;
  QString openTag; // 待办 3
  QList<PersonalMonthCell> cells;
  QString monthTitle; // 2026年3月事项
  QString monthHint;  // 3月截止 2026年4月20日
  QList<PersonalTaskRow> rows;
  PersonalSettleBanner banner;
};

// 待申报 for todo, 待上传 for generated, else the status's own label.
QString personalStatusLabel(TaskStatus status);
// A task counts as open while it is todo or generated.
bool isOpenTask(const TaxTask& task);

// The month the page opens on: the latest month of the current year, not after now's, that a
// monthly or quarterly task belongs to; else now's month.
DateTime initialPersonalSel(const AppStore& store, const DateTime& now);

PersonalFilingData personalFilingPage(const AppStore& store, const PersonalFilingView& view,
                                      const DateTime& now);

// The task panel.
struct PersonalTaskSheetData {
  QString title;
  QString subtitle;                    // 2026-03 · 截止 2026年4月20日
  QList<QPair<QString, QString>> rows; // label, value
  bool paid = false;                   // offers "撤销标记" instead of "标记已申报"
};
PersonalTaskSheetData personalTaskSheet(const TaxTask& task);

// What a mark changes, so that a failed write can put it back.
struct TaskMark {
  TaskStatus status = TaskStatus::todo;
  std::optional<DateTime> filedAt;
  friend bool operator==(const TaskMark&, const TaskMark&) = default;
};
TaskMark markOf(const TaxTask& task);
void applyMark(TaxTask& task, const TaskMark& mark);
// Filed now: paid with the time. Undone: back to todo without a time; the receipt stays.
TaskMark filedMark(const DateTime& now);
TaskMark undoneMark();

} // namespace qj
