/*
 * Builds the data for the editor's date and account pickers. dateGrid lays out one month for a
 * grid that starts on Sunday, and pickedDate turns a clicked cell back into a date. accountGroups
 * filters the store's leaf accounts and sorts them under category headings.
 */
#include "core/pages/voucher_pickers.h"

#include "core/base/tokens.h"
#include "core/pages/vouchers_page.h"
#include "core/store/store.h"

namespace qj {

DateGrid dateGrid(const DateTime& month, const DateTime& selected) {
  DateGrid out;
  const QDate first(month.year(), month.month(), 1);
  out.label = yearMonthLabel(month);
  // Monday 1 through Saturday 6 stay as they are and Sunday 7 becomes 0, so a month that starts on
  // a Wednesday gets three empty cells.
  out.leading = first.dayOfWeek() % 7; // Monday 1 ... Sunday 7
  out.days = first.daysInMonth();
  if (selected.isValid() && selected.year() == first.year() && selected.month() == first.month()) {
    out.selected = selected.day();
  }
  return out;
}

DateTime pickedDate(const DateTime& month, int day) {
  // The day is not clamped, so a day past the month's end gives an invalid QDate.
  return DateTime(QDate(month.year(), month.month(), day));
}

QString acctCatHeading(AcctCat cat) {
  switch (cat) {
  case AcctCat::asset:
    return QStringLiteral("资产");
  case AcctCat::liability:
    return QStringLiteral("负债");
  case AcctCat::equity:
    return QStringLiteral("权益");
  case AcctCat::cost:
    return QStringLiteral("成本");
  case AcctCat::income:
    return QStringLiteral("收入");
  case AcctCat::expense:
    return QStringLiteral("费用");
  }
  return QString();
}

QList<AccountGroup> accountGroups(const AppStore& store, const QString& query,
                                  const QString& current) {
  QList<AccountGroup> groups;
  for (const auto& a : store.leafAccounts()) {
    // The match is case-sensitive and tests the code and the name separately.
    if (!query.isEmpty() && !a->code.contains(query) && !a->name.contains(query)) {
      continue;
    }
    // Groups are searched one by one, and there is at most one group per category.
    auto group = std::find_if(groups.begin(), groups.end(),
                              [&](const AccountGroup& g) { return g.cat == a->cat; });
    if (group == groups.end()) {
      groups.append(AccountGroup{a->cat, acctCatHeading(a->cat), {}});
      group = groups.end() - 1;
    }
    // An empty current marks nothing, even for an account with an empty code.
    group->accounts.append(
        AccountChoice{a->code, a->name, !current.isEmpty() && a->code == current});
  }
  return groups;
}

} // namespace qj
