/*
 * Turns an invoice record into editable form texts and back again. The total typed in yuan is
 * parsed to cents and split at the chosen rate into amount and tax by invoiceFigures. Those
 * figures feed both the editor's display and applyInvoiceForm. invoiceSaveProblem gates saving.
 * newInvoice takes the micros from unusedInvoiceMicros for its id and fills the rest through
 * applyInvoiceForm.
 */
#include "core/pages/invoice_editor.h"

#include "core/base/amount_parse.h"
#include "core/base/tokens.h"
#include "core/store/store.h"

#include <QSet>

#include <cmath>
#include <limits>

namespace qj {

namespace {

// These arrays fix the meaning of every kindIndex and statusIndex. invoiceForm and
// applyInvoiceForm both map through them, so reordering them changes what each index means.
constexpr InvoiceKind kKinds[] = {InvoiceKind::special, InvoiceKind::normal,
                                  InvoiceKind::electronic, InvoiceKind::receipt};
constexpr InvoiceStatus kStatuses[] = {InvoiceStatus::pending, InvoiceStatus::verified,
                                       InvoiceStatus::deducted, InvoiceStatus::voided};

// An out-of-range index falls back to the first entry; for example, kindIndex 7 stores special.
template <class T, std::size_t N> T pick(const T (&values)[N], int index) {
  return index >= 0 && index < int(N) ? values[index] : values[0];
}

// A value not found in the array maps to index 0.
template <class T, std::size_t N> int indexOf(const T (&values)[N], T value) {
  for (int i = 0; i < int(N); ++i) {
    if (values[i] == value) {
      return i;
    }
  }
  return 0;
}

// 2^63 as a double: every finite value below it and above -2^63 converts to qint64.
constexpr double kCentsLimit = 9223372036854775808.0;

} // namespace

InvoiceForm invoiceForm(const Invoice* existing, InvoiceDir dir, const DateTime& now) {
  InvoiceForm f;
  if (existing) {
    f.number = existing->number;
    f.party = existing->party;
    // Thousands separators are removed so the text reads back through the parser; for example,
    // 12,345.60 becomes 12345.60.
    f.total = money(existing->total).remove(u',');
    f.memo = existing->memo;
    f.date = existing->date;
    f.rate = existing->rate;
    f.kindIndex = indexOf(kKinds, existing->kind);
    f.statusIndex = indexOf(kStatuses, existing->status);
    return f;
  }
  // New sales invoices default to 1% and index 2 (electronic). Purchase invoices default to 6% and
  // index 1 (normal). Both start as pending.
  const bool sales = dir == InvoiceDir::output;
  f.date = now;
  f.rate = sales ? 0.01 : 0.06;
  f.kindIndex = sales ? 2 : 1;
  f.statusIndex = 0;
  return f;
}

std::optional<qint64> invoiceTotalCents(const QString& text) {
  // fault starts as syntax, and only a syntax fault becomes 0. So blank or non-numeric text shows
  // zero figures, while a total too large to fit stays none.
  AmountFault fault = AmountFault::syntax;
  const std::optional<qint64> cents = parseCents(text, kTypedAmount, &fault);
  if (!cents && fault == AmountFault::syntax) {
    return 0;
  }
  return cents;
}

// Divides in double and rounds with llround; for example, 11300 cents at 0.13 gives 11300 / 1.13 =
// 10000. If 1 + rate is not a positive finite number, or the quotient falls outside the 64-bit
// range, the total comes back unchanged, so the tax is 0.
qint64 amountWithoutTax(qint64 total, double rate) {
  const double divisor = 1.0 + rate;
  if (!std::isfinite(divisor) || divisor <= 0) {
    return total;
  }
  const double amount = double(total) / divisor;
  if (!std::isfinite(amount) || amount >= kCentsLimit || amount < -kCentsLimit) {
    return total;
  }
  return std::llround(amount);
}

std::optional<InvoiceFigures> invoiceFigures(const InvoiceForm& form) {
  const std::optional<qint64> total = invoiceTotalCents(form.total);
  if (!total) {
    return std::nullopt;
  }
  InvoiceFigures out;
  out.total = *total;
  out.amount = amountWithoutTax(out.total, form.rate);
  // Only an absurd stored rate can make the difference overflow; it then counts as 0.
  qint64 tax = 0;
  out.tax = __builtin_sub_overflow(out.total, out.amount, &tax) ? 0 : tax;
  return out;
}

InvoiceEditorData invoiceEditor(const InvoiceForm& form, InvoiceDir dir, bool isNew) {
  InvoiceEditorData out;
  const bool sales = dir == InvoiceDir::output;
  out.title = isNew ? QStringLiteral("新增") +
                          (sales ? QStringLiteral("销项") : QStringLiteral("进项")) +
                          QStringLiteral("发票")
                    : QStringLiteral("发票详情");
  out.subtitle = QStringLiteral("价税合计录入，自动价税分离");
  out.date = dateStr(form.date);
  for (double r : kInvoiceRates) {
    // A chip is selected by exact double equality with the form's rate, so a stored rate not
    // listed in kInvoiceRates selects no chip. Labels round to whole percent.
    out.chips.append(RateOption{QString::number(std::llround(r * 100)) + u'%', r, r == form.rate});
  }
  if (const std::optional<InvoiceFigures> fig = invoiceFigures(form)) {
    out.amount = money(fig->amount, true);
    out.tax = money(fig->tax, true);
    out.total = money(fig->total, true);
  } else {
    out.amount = out.tax = out.total = QStringLiteral("—");
    out.totalError = kInvoiceTotalTooLarge;
  }
  out.kinds = {QStringLiteral("增值税专用发票"), QStringLiteral("普通发票"),
               QStringLiteral("电子发票")};
  // Index 3, the receipt, has no segment of its own and shows as -1.
  out.kindSegment = form.kindIndex >= 0 && form.kindIndex < 3 ? form.kindIndex : -1;
  out.statuses = {sales ? QStringLiteral("待处理") : QStringLiteral("待认证"),
                  QStringLiteral("已认证"), QStringLiteral("已抵扣"), QStringLiteral("作废")};
  out.deletable = !isNew;
  return out;
}

// A total too large to fit reports the range error first. A total of 0 or below (including text
// that did not parse) or a party that is blank after trimming gives the fill-in prompt.
std::optional<QString> invoiceSaveProblem(const InvoiceForm& form) {
  const std::optional<qint64> total = invoiceTotalCents(form.total);
  if (!total) {
    return kInvoiceTotalTooLarge;
  }
  if (*total <= 0 || form.party.trimmed().isEmpty()) {
    return QStringLiteral("请填写对方单位与价税合计");
  }
  return std::nullopt;
}

// Collects the existing ids, then steps the microsecond until "inv<micros>" is free. For example,
// if inv100 and inv101 exist and now is 100, it returns 102. The loop stops at the qint64 maximum
// even if that id is taken.
qint64 unusedInvoiceMicros(const AppStore& store, qint64 nowMicros) {
  QSet<QString> ids;
  for (const auto& inv : store.invoices) {
    if (inv) {
      ids.insert(inv->id);
    }
  }
  qint64 micros = nowMicros;
  while (ids.contains(QStringLiteral("inv") + QString::number(micros)) &&
         micros < std::numeric_limits<qint64>::max()) {
    ++micros;
  }
  return micros;
}

// applyInvoiceForm trims the number first, so a blank or whitespace-only number becomes a dash.
// voucherId is cleared, so a new invoice starts unlinked.
Invoice newInvoice(const InvoiceForm& form, InvoiceDir dir, qint64 nowMicros) {
  Invoice inv;
  inv.id = QStringLiteral("inv") + QString::number(nowMicros);
  inv.dir = dir;
  applyInvoiceForm(inv, form);
  if (inv.number.isEmpty()) {
    inv.number = QStringLiteral("—");
  }
  inv.voucherId.reset();
  return inv;
}

void applyInvoiceForm(Invoice& invoice, const InvoiceForm& form) {
  // Only a form that can be saved comes here; a total that does not fit stores nothing.
  const InvoiceFigures fig = invoiceFigures(form).value_or(InvoiceFigures{});
  invoice.kind = pick(kKinds, form.kindIndex);
  invoice.number = form.number.trimmed();
  invoice.date = form.date;
  invoice.party = form.party.trimmed();
  invoice.amount = fig.amount;
  invoice.rate = form.rate;
  invoice.tax = fig.tax;
  invoice.total = fig.total;
  invoice.status = pick(kStatuses, form.statusIndex);
  invoice.memo = form.memo.trimmed();
}

// An invalid or too-early date opens on the first offered day, and a too-late date opens on the
// last.
DateTime invoicePickerStart(const DateTime& date) {
  if (!date.isValid() || date < kInvoiceDateFirst) {
    return kInvoiceDateFirst;
  }
  return date > kInvoiceDateLast ? kInvoiceDateLast : date;
}

bool invoiceDatePickable(const DateTime& day) {
  return day.isValid() && day >= kInvoiceDateFirst && day <= kInvoiceDateLast;
}

} // namespace qj
