/*
 * Builds the voucher editor's view and makes its line, date and number edits. voucherEditor takes
 * the totals from the stored line amounts but checks the typed field texts through
 * amountFieldCents. A field whose number does not fit therefore marks its line and hides the
 * totals it feeds, while the voucher keeps its old amount. The setters, line add and remove,
 * numberAfterDateChange and keptStatus each change or read only the voucher given, and saving is
 * left to the caller.
 */
#include "core/pages/voucher_editor.h"

#include "core/base/amount_parse.h"
#include "core/base/checked_sum.h"
#include "core/base/tokens.h"
#include "core/store/store.h"

#include <limits>

namespace qj {

namespace {

bool sameMonth(const DateTime& a, const DateTime& b) {
  return a.year() == b.year() && a.month() == b.month();
}

} // namespace

VoucherEditorData voucherEditor(const AppStore& store, const Voucher& v, bool isNew,
                                const QString& status, const QList<VoucherAmountTexts>& typed) {
  VoucherEditorData out;
  const QString code = v.code();
  out.title = isNew ? QStringLiteral("新增凭证") : QStringLiteral("记账凭证");
  out.subtitle =
      code + QStringLiteral(" · ") + (status.isEmpty() ? QStringLiteral("草稿自动保存") : status);
  out.date = dateStr(v.date);
  out.number = QStringLiteral("凭证号 ") + code;
  out.draft = v.status == VoucherStatus::draft;
  // Matches removeVoucherLine's floor of two lines.
  out.removable = v.lines.size() > 2;
  out.lines.reserve(v.lines.size());
  bool debitKnown = true;
  bool creditKnown = true;
  for (qsizetype i = 0; i < v.lines.size(); ++i) {
    const VoucherLine& l = v.lines[i];
    VoucherEditorLine line;
    // Typed texts are optional: lines beyond the list are not checked and count as fitting.
    if (i < typed.size()) {
      line.debitTooLarge = !amountFieldCents(typed[i].debit);
      line.creditTooLarge = !amountFieldCents(typed[i].credit);
      debitKnown = debitKnown && !line.debitTooLarge;
      creditKnown = creditKnown && !line.creditTooLarge;
      // Only the first bad field names the error, and for a line with both sides bad it names the
      // debit side.
      if (!out.amountError && (line.debitTooLarge || line.creditTooLarge)) {
        out.amountError =
            QStringLiteral("第 %1 行%2金额超出范围，请改小")
                .arg(i + 1)
                .arg(line.debitTooLarge ? QStringLiteral("借方") : QStringLiteral("贷方"));
      }
    }
    line.chosen = !l.accountCode.isEmpty();
    if (line.chosen) {
      const auto account = store.account(l.accountCode);
      // A code with no account shows the code followed by a space.
      line.account = l.accountCode + u' ' + (account ? account->name : QString());
    } else {
      line.account = QStringLiteral("选择科目");
    }
    out.lines.append(line);
  }
  // These sum the stored amounts, not the typed texts.
  CentsSum debitSum;
  CentsSum creditSum;
  for (const VoucherLine& l : v.lines) {
    debitSum += l.debit;
    creditSum += l.credit;
  }
  const qint64 debit = debitSum.value();
  const qint64 credit = creditSum.value();
  // A total that leaves out a field it cannot count, or that runs past the limit, shows no
  // figure, nor does what follows from it.
  const bool sumsFit = !debitSum.saturated() && !creditSum.saturated();
  debitKnown = debitKnown && !debitSum.saturated();
  creditKnown = creditKnown && !creditSum.saturated();
  const QString unknown = QStringLiteral("—");
  out.debitTotal = debitKnown ? money(debit, true) : unknown;
  out.creditTotal = creditKnown ? money(credit, true) : unknown;
  // The upper-case amount follows the debit side only.
  out.upper = QStringLiteral("大写：") + (debitKnown ? rmbUpper(debit) : unknown);
  // An overflowing total gets its own message unless a field error is already shown.
  if (!out.amountError && !sumsFit) {
    out.difference = QStringLiteral("合计超出范围");
  }
  // With either total unknown, no gap is computed.
  if (!debitKnown || !creditKnown) {
    return out;
  }
  // A debit of 10000 against a credit of 12000 gives a gap of 2000 cents, shown as ¥20.00 借方少.
  if (debit != credit) {
    // The gap from the larger side; saturates rather than overflows on absurd amounts.
    const qint64 gap = debit < credit ? subCents(credit, debit) : subCents(debit, credit);
    out.difference = QStringLiteral("差额 ") + money(gap, true) + u' ' +
                     (debit < credit ? QStringLiteral("借方少") : QStringLiteral("贷方少"));
  }
  return out;
}

// Commas are removed from money's text so the field holds a plain number, and zero leaves the
// field empty.
QString amountFieldText(qint64 cents) { return cents == 0 ? QString() : money(cents).remove(u','); }

QString amountFieldInput(const QString& typed) {
  QString out;
  out.reserve(typed.size());
  for (QChar c : typed) {
    // Any other character, such as a minus sign or a letter, is dropped, so a field cannot hold a
    // negative amount.
    if ((c >= u'0' && c <= u'9') || c == u'.' || c == u',') {
      out += c;
    }
  }
  return out;
}

std::optional<qint64> amountFieldCents(const QString& text) {
  // The fault starts as syntax, so a failed parse that reports no other fault reads as 0. Any
  // other fault returns nothing, which voucherEditor shows as an amount out of range.
  AmountFault fault = AmountFault::syntax;
  const std::optional<qint64> cents = parseCents(text, kTypedAmount, &fault);
  if (!cents && fault == AmountFault::syntax) {
    return 0;
  }
  return cents;
}

bool setLineDebit(VoucherLine& line, qint64 cents) {
  line.debit = cents;
  // Zero or a negative value keeps the other side, so clearing one field never wipes the other.
  if (cents > 0) {
    line.credit = 0;
    return true;
  }
  return false;
}

bool setLineCredit(VoucherLine& line, qint64 cents) {
  line.credit = cents;
  if (cents > 0) {
    line.debit = 0;
    return true;
  }
  return false;
}

void addVoucherLine(Voucher& v) {
  VoucherLine line;
  if (!v.lines.isEmpty()) {
    line.summary = v.lines.last().summary;
  }
  v.lines.append(line);
}

bool removeVoucherLine(Voucher& v, int i) {
  // Refuses an index out of range as well as any removal that would leave fewer than two lines.
  if (v.lines.size() <= 2 || i < 0 || i >= v.lines.size()) {
    return false;
  }
  v.lines.removeAt(i);
  return true;
}

qint64 numberAfterDateChange(const AppStore& store, const Voucher& v, const DateTime& oldDate) {
  // Staying in the same month keeps the number, even when another voucher has since taken a higher
  // one.
  if (sameMonth(v.date, oldDate)) {
    return v.no;
  }
  qint64 highest = 0;
  for (const auto& other : store.vouchers) {
    // Skips the voucher itself by pointer and by id, so an edited copy does not count its stored
    // original.
    if (other.get() != &v && other->id != v.id && sameMonth(other->date, v.date)) {
      highest = std::max(highest, other->no);
    }
  }
  // Adds one to the highest number, held at the qint64 maximum rather than wrapping; a month with
  // no other vouchers gives 1.
  return highest < std::numeric_limits<qint64>::max() ? highest + 1 : highest;
}

KeptStatus keptStatus(const Voucher& v, bool postedAtOpen) {
  if (v.status == VoucherStatus::draft) {
    // A draft is posted only if it was posted when the editor opened and balances now; a posted
    // voucher that no longer balances is demoted.
    return postedAtOpen && v.balanced() ? KeptStatus::posted : KeptStatus::draft;
  }
  return v.balanced() ? KeptStatus::posted : KeptStatus::demoted;
}

} // namespace qj
