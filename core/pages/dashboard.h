#pragma once
// What the company dashboard shows for its focus month: revenue with its change and trend,
// profit, the filing task due next, the to-do counts, the tax estimate, the latest vouchers
// and the invoice totals.

#include "core/base/datetime.h"
#include "core/base/theme.h"
#include "core/books/models.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace qj {

class AppStore;

struct DashboardOpenLine {
  QString label;
  QString date; // 2026-04-20
  QString status;
  bool overdue = false; // due before today
};

struct DashboardTodo {
  QString label;
  QString icon;
  int count = 0;
  int page = 0; // shell page index
};

struct DashboardTax {
  QString label;
  qint64 amount = 0;
  Argb color = 0;  // 0: Skin muted
  qreal share = 0; // amount over the largest, 0 to 1
};

struct DashboardVoucher {
  QString code;
  QString summary;
  QString amount; // ¥...
  bool posted = false;
};

struct DashboardData {
  DateTime focus;
  QString monthLabel;
  QString changeTag; // +12.5% 环比; empty: none
  bool changeUp = false;
  qint64 revenue = 0, cost = 0, expense = 0, profit = 0;
  QList<qint64> series; // six months ending with the current one

  // The filing card.
  std::shared_ptr<TaxTask> due; // none without tasks
  qint64 days = 0;
  qreal ringFill = 0;
  bool ringRed = false;
  QString ringNumber;  // days without sign
  QString ringCaption; // 天, 逾期天数
  QString period;      // 2026年3月, the key unchanged, — without a task
  QString dueTitle;    // the task's label, 暂无任务
  QString dueLine;     // 截止 2026年4月20日, 刷新申报日历后可查看
  QList<DashboardOpenLine> open;

  QList<DashboardTodo> todos;
  int todoActive = 0; // rows with a count above 0

  QList<DashboardTax> taxes;
  qint64 taxTotal = 0;
  bool generalVat = false;

  QList<DashboardVoucher> recent;

  int salesCount = 0, purchaseCount = 0;
  qint64 salesTotal = 0, purchaseTotal = 0, salesTax = 0;
};

// The latest month of any voucher, capped at now's month; now's month without vouchers.
DateTime dashboardFocus(const AppStore& store, const DateTime& now);
// "+12.5% 环比", "-20.0% 环比", or empty when the change is 0 or the month before had none.
QString revenueChangeTag(qint64 before, qint64 now, bool* up = nullptr);
// Fill of the deadline ring for `days` to the due day: empty from 30 ahead, full on the day.
qreal deadlineFill(qint64 days);
DashboardData dashboard(const AppStore& store, const DateTime& now);

// The hook QJ_TAXADD: one other-fee task per comma-separated piece (taken as it stands) for
// the quarter of `now`; returns how many were added.
int addFeesFromList(AppStore& store, const QString& list, const DateTime& now);

} // namespace qj
