#pragma once
// What the personal home shows: the current year's income, expense and balance with a six-month
// trend, the next personal deadline, the estimated settlement, income by kind and the latest
// entries.

#include "core/base/datetime.h"
#include "core/books/enums.h"

#include <QList>
#include <QString>

namespace qj {

class AppStore;

struct HomeKindRow {
  IncomeKind kind = IncomeKind::salary;
  QString label;
  qint64 cents = 0;
  QString amount;  // money, no sign
  qreal share = 0; // of the largest kind, 0..1
};

struct HomeRecentRow {
  QString date;  // 3-05
  QString title; // the category, else the kind's label
  bool income = true;
  QString amount; // +1,200.00 / -300.00
};

struct PersonalHomeData {
  int year = 0;
  QString heading; // 2026年 · 个人账
  QString person;  // the profile's name
  qint64 income = 0;
  qint64 expense = 0;
  qint64 net = 0;
  qint64 taxableIncome = 0;
  QString netTag;      // 本年结余 ¥1,200.00
  QList<qint64> trend; // six monthly nets, oldest first, ending with today's month

  bool hasTask = false;
  QString taskLabel; // the kind's label, else 暂无待办
  QString dueLine;   // 截止 2026年4月15日, else 本年事项已完成
  qint64 daysLeft = 0;
  qreal ring = 0; // a deadline today fills it, 60 days or more leave it empty

  qint64 settlement = 0; // tax + business tax - withheld; below 0 a refund
  QString settleCaption; // 预计退税 / 预计补税

  QList<HomeKindRow> kinds;    // salary, service, royalty, business, other
  QList<HomeRecentRow> recent; // the last six entries, newest first, of any year
};

PersonalHomeData personalHome(const AppStore& store, const DateTime& today);

} // namespace qj
