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
                                const QString& status) {
  VoucherEditorData out;
  const QString code = v.code();
  out.title = isNew ? QStringLiteral("新增凭证") : QStringLiteral("记账凭证");
  out.subtitle =
      code + QStringLiteral(" · ") + (status.isEmpty() ? QStringLiteral("草稿自动保存") : status);
  out.date = dateStr(v.date);
  out.number = QStringLiteral("凭证号 ") + code;
  out.draft = v.status == VoucherStatus::draft;
  out.removable = v.lines.size() > 2;
  out.lines.reserve(v.lines.size());
  for (const VoucherLine& l : v.lines) {
    VoucherEditorLine line;
    line.chosen = !l.accountCode.isEmpty();
    if (line.chosen) {
      const auto account = store.account(l.accountCode);
      line.account = l.accountCode + u' ' + (account ? account->name : QString());
    } else {
      line.account = QStringLiteral("选择科目");
    }
    out.lines.append(line);
  }
  const qint64 debit = v.debitTotal();
  const qint64 credit = v.creditTotal();
  out.debitTotal = money(debit, true);
  out.creditTotal = money(credit, true);
  if (debit != credit) {
    // The gap from the larger side; saturates rather than overflows on absurd amounts.
    const qint64 gap = debit < credit ? subCents(credit, debit) : subCents(debit, credit);
    out.difference = QStringLiteral("差额 ") + money(gap, true) + u' ' +
                     (debit < credit ? QStringLiteral("借方少") : QStringLiteral("贷方少"));
  }
  out.upper = QStringLiteral("大写：") + rmbUpper(debit);
  return out;
}

QString amountFieldText(qint64 cents) { return cents == 0 ? QString() : money(cents).remove(u','); }

QString amountFieldInput(const QString& typed) {
  QString out;
  out.reserve(typed.size());
  for (QChar c : typed) {
    if ((c >= u'0' && c <= u'9') || c == u'.' || c == u',') {
      out += c;
    }
  }
  return out;
}

qint64 amountFieldCents(const QString& text) {
  AmountParse opts;
  opts.dropCommas = true;
  return parseCentsOr0(text, opts);
}

bool setLineDebit(VoucherLine& line, qint64 cents) {
  line.debit = cents;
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
  if (v.lines.size() <= 2 || i < 0 || i >= v.lines.size()) {
    return false;
  }
  v.lines.removeAt(i);
  return true;
}

qint64 numberAfterDateChange(const AppStore& store, const Voucher& v, const DateTime& oldDate) {
  if (sameMonth(v.date, oldDate)) {
    return v.no;
  }
  qint64 highest = 0;
  for (const auto& other : store.vouchers) {
    if (other.get() != &v && other->id != v.id && sameMonth(other->date, v.date)) {
      highest = std::max(highest, other->no);
    }
  }
  return highest < std::numeric_limits<qint64>::max() ? highest + 1 : highest;
}

KeptStatus keptStatus(const Voucher& v) {
  if (v.status == VoucherStatus::draft) {
    return KeptStatus::draft;
  }
  return v.balanced() ? KeptStatus::posted : KeptStatus::demoted;
}

} // namespace qj
