#pragma once
// What the personal income-tax page shows for the current year: income and tax of the four taxed
// kinds, the annual settlement of comprehensive income with its balance, and the rules applied.

#include "core/base/datetime.h"
#include "core/books/enums.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qj {

class AppStore;
struct PersonalBook;

struct TaxKindCard {
  QString title;
  QString hint;
  qint64 income = 0;
  qint64 tax = 0;
};

struct SettleLine {
  enum class Kind { amount, strong, rule };
  Kind kind = Kind::amount;
  QString label;
  qint64 cents = 0;
  QString amount; // money, no sign
};

struct PersonalTaxData {
  int year = 0;
  QString heading; // 2026 年度
  QList<TaxKindCard> cards;
  QList<SettleLine> settle;
  qint64 balance = 0; // tax + business tax - withheld
  bool refund = false;
  QString resultLabel;  // 预计应退税 / 预计应补税
  QString resultAmount; // the refund or the payment, never negative
  QStringList rules;
};

// The withholding of the year's income entries of `kind`, payment by payment (labour
// remuneration or royalties; 0 for the other kinds).
qint64 sumWithhold(const PersonalBook& book, int year, IncomeKind kind);

PersonalTaxData personalTaxPage(const AppStore& store, const DateTime& today);

} // namespace qj
