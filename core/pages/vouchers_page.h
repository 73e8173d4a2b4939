#pragma once
// What the voucher list shows for one month and search text: the matching vouchers, one row per
// line, the footer sums and whether they agree.

#include "core/base/datetime.h"
#include "core/books/models.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace qj {

class AppStore;

struct VouchersView {
  DateTime month; // first day of the shown month
  QString query;  // as typed
};

// One table row: a line of a listed voucher. A month may list thousands, so the texts of a row
// are made only for the rows in view (voucherRowText).
struct VoucherRow {
  std::shared_ptr<Voucher> voucher;
  int line = 0;       // index into the voucher's lines
  bool first = false; // the voucher's first line: date, code and status show on it
};

struct VoucherRowText {
  QString date;    // 3-05, first line only
  QString code;    // 记-3, first line only
  QString summary; // the line's, else the voucher's
  QString account; // the account's name, else the line's code
  QString debit;   // "" for 0
  QString credit;
  bool first = false;
  bool posted = false;
};

struct VouchersPageData {
  QString monthLabel;                   // 2026年3月
  QList<std::shared_ptr<Voucher>> list; // the month's matching vouchers, by date then number
  QList<VoucherRow> rows;
  qint64 debitSum = 0; // over the list, drafts included
  qint64 creditSum = 0;
  bool balanced = true; // debitSum equals creditSum
  QString count;        // "3 张凭证"
  QString debitTotal;   // "¥1,000.00"
  QString creditTotal;
  QString emptyTitle;                   // "2026年3月还没有凭证"
  QHash<QString, QString> accountNames; // code to name, as the chart held them at the build
};

// Year, "年", month without a leading zero, "月".
QString yearMonthLabel(const DateTime& month);
// The month the list opens on: the latest month of any voucher (drafts too), else now's.
DateTime initialVoucherMonth(const AppStore& store, const DateTime& now);
// Date of a new voucher: now when `month` is now's month, else now's day of the month in
// `month` (capped at its last day) at midnight.
DateTime defaultVoucherDate(const DateTime& month, const DateTime& now);

VouchersPageData vouchersPage(const AppStore& store, const VouchersView& view);
// The texts of row `index` of a page (empty for an index out of range).
VoucherRowText voucherRowText(const VouchersPageData& page, qsizetype index);

} // namespace qj
