#pragma once
// What the voucher editor's two pickers show: a month grid whose weeks start on Sunday, and the
// leaf accounts grouped by category and narrowed by a search text.

#include "core/base/datetime.h"
#include "core/books/enums.h"

#include <QList>
#include <QString>

namespace qj {

class AppStore;

struct DateGrid {
  QString label;    // 2026年3月
  int leading = 0;  // empty cells before the 1st: 0 when the month starts on a Sunday
  int days = 0;     // days in the month
  int selected = 0; // the day of the given date when it lies in this month, else 0
};

DateGrid dateGrid(const DateTime& month, const DateTime& selected);
// Day `day` of `month`'s month at 00:00.
DateTime pickedDate(const DateTime& month, int day);

struct AccountChoice {
  QString code;
  QString name;
  bool current = false; // the code the picker was opened with
};

struct AccountGroup {
  AcctCat cat = AcctCat::asset;
  QString heading; // 资产, 负债, ...
  QList<AccountChoice> accounts;
};

QString acctCatHeading(AcctCat cat);
// Leaf accounts whose code or name contains `query` as typed (all with an empty query), in
// groups ordered by the first occurrence of their category, each in chart order.
QList<AccountGroup> accountGroups(const AppStore& store, const QString& query,
                                  const QString& current);

} // namespace qj
