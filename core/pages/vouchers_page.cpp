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

// Code to name, the first account of the chart winning as in AppStore::account.
QHash<QString, QString> accountNames(const AppStore& store) {
  QHash<QString, QString> names;
  names.reserve(store.accounts.size());
  for (const auto& a : store.accounts) {
    if (!names.contains(a->code)) {
      names.insert(a->code, a->name);
    }
  }
  return names;
}

bool matches(const Voucher& v, const QString& lowerQuery, const QHash<QString, QString>& names) {
  if (v.summary().toLower().contains(lowerQuery) || v.code().contains(lowerQuery)) {
    return true;
  }
  return std::any_of(v.lines.cbegin(), v.lines.cend(), [&](const VoucherLine& l) {
    return names.value(l.accountCode).contains(lowerQuery);
  });
}

QString amountCell(qint64 cents) { return cents == 0 ? QString() : money(cents); }

} // namespace

QString yearMonthLabel(const DateTime& month) {
  return QStringLiteral("%1年%2月").arg(month.year()).arg(month.month());
}

DateTime initialVoucherMonth(const AppStore& store, const DateTime& now) {
  const Voucher* latest = nullptr;
  for (const auto& v : store.vouchers) {
    if (!latest || v->date > latest->date) {
      latest = v.get();
    }
  }
  return monthStart(latest ? latest->date : now);
}

DateTime defaultVoucherDate(const DateTime& month, const DateTime& now) {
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

  const QHash<QString, QString> names = accountNames(store);
  const QString lowerQuery = view.query.toLower();
  for (const auto& v : store.vouchers) {
    if (sameMonth(v->date, view.month) &&
        (lowerQuery.isEmpty() || matches(*v, lowerQuery, names))) {
      out.list.append(v);
    }
  }
  // The store keeps this order already; a list read from elsewhere may not.
  std::stable_sort(out.list.begin(), out.list.end(), [](const auto& a, const auto& b) {
    return a->date != b->date ? a->date < b->date : a->no < b->no;
  });

  qsizetype lineCount = 0;
  for (const auto& v : out.list) {
    lineCount += v->lines.size();
  }
  out.rows.reserve(lineCount);
  for (const auto& v : out.list) {
    out.debitSum = addCents(out.debitSum, v->debitTotal());
    out.creditSum = addCents(out.creditSum, v->creditTotal());
    const QString summary = v->summary();
    for (int i = 0; i < v->lines.size(); ++i) {
      const VoucherLine& l = v->lines[i];
      VoucherRow row;
      row.voucher = v;
      row.line = i;
      row.first = i == 0;
      if (row.first) {
        row.date = QString::number(v->date.month()) + u'-' + two(v->date.day());
        row.code = v->code();
      }
      row.summary = l.summary.isEmpty() ? summary : l.summary;
      const auto name = names.constFind(l.accountCode);
      row.account = name != names.cend() ? *name : l.accountCode;
      row.debit = amountCell(l.debit);
      row.credit = amountCell(l.credit);
      row.posted = v->status == VoucherStatus::posted;
      out.rows.append(std::move(row));
    }
  }
  out.balanced = out.debitSum == out.creditSum;
  out.count = QString::number(out.list.size()) + QStringLiteral(" 张凭证");
  out.debitTotal = money(out.debitSum, true);
  out.creditTotal = money(out.creditSum, true);
  return out;
}

} // namespace qj
