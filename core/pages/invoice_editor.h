#pragma once
// The invoice editor's form and arithmetic: the typed price-plus-tax total split at the chosen
// rate into the amount without tax and the tax, and what saving stores. The editor changes the
// store's record only when it saves.

#include "core/base/datetime.h"
#include "core/books/models.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace qj {

class AppStore;

// The rates of the chips, in their order.
inline constexpr double kInvoiceRates[] = {0.13, 0.09, 0.06, 0.03, 0.01, 0.0};

// The first and last day the date picker offers.
inline const DateTime kInvoiceDateFirst = DateTime::of(2020, 1, 1);
inline const DateTime kInvoiceDateLast = DateTime::of(2035, 1, 1);

struct InvoiceForm {
  QString number;
  QString party;
  QString total; // yuan as typed
  QString memo;
  DateTime date;
  double rate = 0;
  int kindIndex = 0;   // special, normal, electronic, receipt
  int statusIndex = 0; // pending, verified, deducted, voided
};

// The form of an existing invoice, or of a new one of direction `dir` dated `now`.
InvoiceForm invoiceForm(const Invoice* existing, InvoiceDir dir, const DateTime& now);

// The cents of the total field: "," removed, 0 for text that does not read as a number, none
// for a number whose cents do not fit.
std::optional<qint64> invoiceTotalCents(const QString& text);
// The amount without tax of `total` at `rate`, rounded half away from zero; the whole total
// when the rate cannot split it (1 + rate not above 0, or a result past the 64-bit range).
qint64 amountWithoutTax(qint64 total, double rate);

struct InvoiceFigures {
  qint64 total = 0;
  qint64 amount = 0;
  qint64 tax = 0;
};
// None while the total does not fit.
std::optional<InvoiceFigures> invoiceFigures(const InvoiceForm& form);

// The form's error while the total holds a number whose cents do not fit.
inline const QString kInvoiceTotalTooLarge = QStringLiteral("价税合计超出范围，请改小");

struct RateOption {
  QString label; // 13%
  double rate = 0;
  bool selected = false;
};

struct InvoiceEditorData {
  QString title;    // 新增销项发票 / 新增进项发票 / 发票详情
  QString subtitle; // 价税合计录入，自动价税分离
  QString date;     // 2026-03-05
  QList<RateOption> chips;
  QString amount; // ¥1,000.00; "—" while the total does not fit
  QString tax;
  QString total;
  std::optional<QString> totalError; // the total field's error
  QStringList kinds;                 // the three kinds with a segment
  int kindSegment = -1;              // -1: a receipt, no segment chosen
  QStringList statuses;              // by direction
  bool deletable = false;
};

InvoiceEditorData invoiceEditor(const InvoiceForm& form, InvoiceDir dir, bool isNew);

// Why the form cannot be saved, or none. Only a form without one is applied or stored.
std::optional<QString> invoiceSaveProblem(const InvoiceForm& form);

// `nowMicros`, or the next microsecond that no stored invoice's id "inv<micros>" uses yet (two
// saves within one microsecond, or a clock held still, must not share an id).
qint64 unusedInvoiceMicros(const AppStore& store, qint64 nowMicros);
// A new invoice from the form, with the id "inv" and `nowMicros`.
Invoice newInvoice(const InvoiceForm& form, InvoiceDir dir, qint64 nowMicros);
// Writes the form into an existing invoice; id, direction and linked voucher stay.
void applyInvoiceForm(Invoice& invoice, const InvoiceForm& form);

// The day the date picker opens on: the form's date, kept inside the picker's range.
DateTime invoicePickerStart(const DateTime& date);
// Whether a picked day lies inside the picker's range.
bool invoiceDatePickable(const DateTime& day);

} // namespace qj
