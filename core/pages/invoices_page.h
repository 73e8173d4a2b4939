#pragma once
// What the invoices page shows for one tab and search text: the matching invoices of the tab's
// direction, newest first, the four summary cards over them, and the texts of each row.

#include "core/base/datetime.h"
#include "core/base/theme.h"
#include "core/books/models.h"

#include <QList>
#include <QString>

#include <memory>

namespace qj {

class AppStore;

struct InvoicesView {
  int tab = 0;   // 0 sales, 1 purchases
  QString query; // as typed
};

struct InvoiceRowText {
  QString date;   // 2026-03-05
  QString number; // as stored
  QString party;
  QString amount; // 1,000.00
  QString rate;   // 13%
  QString tax;
  QString total;
  QString status; // 待处理, 已认证, 已抵扣, 作废
  Argb statusColour = 0;
  bool linked = false;       // a voucher was made from it: the tick shows
  bool makesVoucher = false; // "生成凭证" is offered
};

struct InvoicesPageData {
  InvoiceDir dir = InvoiceDir::output;
  QList<std::shared_ptr<Invoice>> list; // matching, newest first
  qint64 totalSum = 0;
  qint64 amountSum = 0;
  qint64 taxSum = 0;
  qsizetype pending = 0;
  QString totalText;  // ¥1,130.00
  QString count;      // 12 张
  QString amountText; // ¥1,000.00
  QString taxText;
  QString taxCaption; // 销项税额 / 进项税额
  QString pendingText;
  QString pendingCaption; // 未关联凭证 / 未认证
  QString emptyTitle;     // 还没有销项发票
  QString note;           // the line under the table
};

// 100 times the rate without decimals, then "%": 0.13 gives 13%, 0.03 gives 3%.
QString rateLabel(double rate);
// The status's label and its mark colour.
QString invoiceStatusLabel(InvoiceStatus status);
Argb invoiceStatusColour(InvoiceStatus status);
// "生成凭证" is offered while no voucher was made from the invoice and it is not voided: a
// voided invoice would book revenue or cost that does not count.
bool offersVoucher(const Invoice& invoice);

InvoicesPageData invoicesPage(const AppStore& store, const InvoicesView& view);
// The texts of listed invoice `index` (empty for an index out of range).
InvoiceRowText invoiceRowText(const InvoicesPageData& page, qsizetype index);

// The range of the invoice book export: 1 January of the books' start year up to now.
struct InvoiceBookRange {
  DateTime from;
  DateTime to;
};
InvoiceBookRange invoiceBookRange(const AppStore& store, const DateTime& now);

} // namespace qj
