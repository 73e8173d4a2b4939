#pragma once
// What the personal entries page shows for one month: the month's entries, newest first, with
// the month's income, expense and balance.

#include "core/base/datetime.h"
#include "core/books/models.h"

#include <QList>
#include <QString>

#include <memory>

namespace qj {

class AppStore;

struct PersonalFlowRow {
  std::shared_ptr<PersonalEntry> entry;
  QString date;     // 2026-03-05
  QString category; // income: the kind's label; expense: the category, else "支出"
  QString note;     // the note, else "—"
  bool income = true;
  QString type;   // 收入 / 支出
  QString amount; // +1,200.00 / -300.00
};

struct PersonalFlowData {
  QString monthLabel; // 2026年3月
  QString incomeTag;  // 收入 1,200.00
  QString expenseTag; // 支出 300.00
  QList<PersonalFlowRow> rows;
  QString count;   // "2 笔"
  QString balance; // "结余 900.00", negative with "-"
  qint64 net = 0;
};

// The month the page opens on: today's without entries or when the latest entry lies in
// another year, else the first day of the latest entry's month.
DateTime initialFlowMonth(const AppStore& store, const DateTime& today);

PersonalFlowData personalFlowPage(const AppStore& store, const DateTime& month);

} // namespace qj
