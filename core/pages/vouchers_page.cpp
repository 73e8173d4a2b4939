/*
 * Builds the voucher list for one month. vouchersPage filters the store's vouchers by month and
 * search text, sorts them by date and number, adds up both sides and lays out one row per line.
 * voucherRowText formats a single row on demand from that page data. The code-to-name table is
 * built once per page and serves both the search and each row's account cell, so rows must be read
 * from the page they were built with.
 */
#include "core/pages/vouchers_page.h"

#include "core/base/checked_sum.h"
#include "core/base/tokens.h"
#include "core/store/store.h"

#include <QHash>

#include <algorithm>

namespace qj {

namespace {

bool sameMonth(const DateTime& a, const DateTime& b) {
  return a.year() == b.year() && a.month() == b.month();
}

// Julian days of a month, [first, end): comparing day numbers is much cheaper than asking each
// of a hundred thousand dates for its year and month.
struct DayRange {
  qint64 first, end;
  bool contains(const DateTime& d) const {
    const qint64 day = d.date().toJulianDay();
    // Compares whole days, so any time on the month's last day falls inside and the next month's
    // first day does not.
    return d.isValid() && day >= first && day < end;
  }
};
DayRange monthDays(const DateTime& month) {
  const QDate first(month.year(), month.month(), 1);
  // addMonths carries into the next year, so December ends at January's first day.
  return {first.toJulianDay(), first.addMonths(1).toJulianDay()};
}

// Code to name, the first account of the chart winning as in AppStore::account.
QHash<QString, QString> accountNames(const AppStore& store) {
  QHash<QString, QString> names;
  names.reserve(store.accounts.size());
  for (const auto& a : store.accounts) {
    // A repeated code keeps the name it was first given.
    if (!names.contains(a->code)) {
      names.insert(a->code, a->name);
    }
  }
  return names;
}

bool matches(const Voucher& v, const QString& lowerQuery, const QHash<QString, QString>& names) {
  // The query arrives lowered and only the summary is lowered to meet it; the code and account
  // names are compared as they are.
  if (v.summary().toLower().contains(lowerQuery) || v.code().contains(lowerQuery)) {
    return true;
  }
  return std::any_of(v.lines.cbegin(), v.lines.cend(), [&](const VoucherLine& l) {
    return names.value(l.accountCode).contains(lowerQuery);
  });
}

// Zero shows an empty cell rather than 0.00.
QString amountCell(qint64 cents) { return cents == 0 ? QString() : money(cents); }

} // namespace

QString yearMonthLabel(const DateTime& month) {
  return QStringLiteral("%1年%2月").arg(month.year()).arg(month.month());
}

DateTime initialVoucherMonth(const AppStore& store, const DateTime& now) {
  const Voucher* latest = nullptr;
  for (const auto& v : store.vouchers) {
    // Only a strictly later date replaces the latest, so among equal dates the first in store
    // order wins; with no vouchers, now's month is used.
    if (!latest || v->date > latest->date) {
      latest = v.get();
    }
  }
  return monthStart(latest ? latest->date : now);
}

DateTime defaultVoucherDate(const DateTime& month, const DateTime& now) {
  // The current month opens on now itself. Any other month opens on now's day, held to the month's
  // length, so day 31 in a 28-day month gives day 28.
  if (sameMonth(month, now)) {
    return now;
  }
  const QDate first(month.year(), month.month(), 1);
  return DateTime(QDate(first.year(), first.month(), std::min(now.day(), first.daysInMonth())));
}

VouchersPageData vouchersPage(const AppStore& store, const VouchersView& view) {
  VouchersPageData out;
  out.monthLabel = yearMonthLabel(view.month);
  out.emptyTitle = out.monthLabel + QStringLiteral("还没有凭证");

  out.accountNames = accountNames(store);
  const QString lowerQuery = view.query.toLower();
  const DayRange days = monthDays(view.month);
  for (const auto& v : store.vouchers) {
    if (days.contains(v->date) &&
        (lowerQuery.isEmpty() || matches(*v, lowerQuery, out.accountNames))) {
      out.list.append(v);
    }
  }
  // The store keeps this order already; a list read from elsewhere may not.
  std::stable_sort(out.list.begin(), out.list.end(), [](const auto& a, const auto& b) {
    // Equal dates fall back to the number, and stable_sort keeps the store's order when both are
    // equal.
    return a->date != b->date ? a->date < b->date : a->no < b->no;
  });

  qsizetype lineCount = 0;
  for (const auto& v : out.list) {
    lineCount += v->lines.size();
  }
  // Reserves one row per line across the listed vouchers before filling.
  out.rows.reserve(lineCount);
  for (const auto& v : out.list) {
    out.debitSum = addCents(out.debitSum, v->debitTotal());
    out.creditSum = addCents(out.creditSum, v->creditTotal());
    for (int i = 0; i < v->lines.size(); ++i) {
      // Only a voucher's first line is flagged, and each row keeps the voucher and a line index
      // rather than texts.
      out.rows.append(VoucherRow{v, i, i == 0});
    }
  }
  // Compares the two totals over all listed vouchers, not each voucher on its own.
  out.balanced = out.debitSum == out.creditSum;
  out.count = QString::number(out.list.size()) + QStringLiteral(" 张凭证");
  out.debitTotal = money(out.debitSum, true);
  out.creditTotal = money(out.creditSum, true);
  return out;
}

VoucherRowText voucherRowText(const VouchersPageData& page, qsizetype index) {
  VoucherRowText out;
  // An index out of range, or a line index past the voucher's lines, gives an empty row text.
  if (index < 0 || index >= page.rows.size()) {
    return out;
  }
  const VoucherRow& row = page.rows[index];
  const Voucher& v = *row.voucher;
  if (row.line < 0 || row.line >= v.lines.size()) {
    return out;
  }
  const VoucherLine& l = v.lines[row.line];
  out.first = row.first;
  out.posted = v.status == VoucherStatus::posted;
  if (row.first) {
    // The date and code appear only on a voucher's first row: the month, a dash and a two-digit
    // day, such as 3-05.
    out.date = QString::number(v.date.month()) + u'-' + two(v.date.day());
    out.code = v.code();
  }
  // A line without its own summary shows the voucher's summary.
  out.summary = l.summary.isEmpty() ? v.summary() : l.summary;
  const auto name = page.accountNames.constFind(l.accountCode);
  // A code with no name in the table shows the code itself.
  out.account = name != page.accountNames.cend() ? *name : l.accountCode;
  out.debit = amountCell(l.debit);
  out.credit = amountCell(l.credit);
  return out;
}

} // namespace qj
