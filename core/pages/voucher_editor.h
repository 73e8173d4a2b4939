#pragma once
// What the voucher editor shows, and the edits it makes to its voucher's lines, date and
// number. The editor works on its own copy of the voucher; these functions change only the
// record they are given.

#include "core/base/datetime.h"
#include "core/books/models.h"

#include <QList>
#include <QString>

#include <optional>

namespace qj {

class AppStore;

struct VoucherEditorLine {
  bool chosen = false; // an account code is set
  QString account;     // "1002 银行存款"; "1002 " when no account has the code; "选择科目"
  // The field holds a number whose cents do not fit: marked, and the line keeps its amount.
  bool debitTooLarge = false;
  bool creditTooLarge = false;
};

// What a line's two amount fields hold, as typed.
struct VoucherAmountTexts {
  QString debit;
  QString credit;
};

struct VoucherEditorData {
  QString title;    // 新增凭证 / 记账凭证
  QString subtitle; // 记-3 · 草稿自动保存
  QString date;     // 2026-03-05
  QString number;   // 凭证号 记-3
  bool draft = true;
  QList<VoucherEditorLine> lines;
  bool removable = false; // lines can be removed: more than two
  QString debitTotal;     // ¥100.00; "—" while a debit field does not fit
  QString creditTotal;
  std::optional<QString> difference; // 差额 ¥20.00 贷方少, while the totals differ
  QString upper;                     // 大写：壹佰元整
  // While a field holds an amount that does not fit: the form's error, naming the first such
  // field. The totals it would change show no figure, and nothing is saved.
  std::optional<QString> amountError;
};

// `status`: "" until the first auto-save, then "已自动保存". `typed`: the amount fields of the
// lines, in order (none: every field shows its line's amount).
VoucherEditorData voucherEditor(const AppStore& store, const Voucher& v, bool isNew,
                                const QString& status, const QList<VoucherAmountTexts>& typed = {});

// Amount fields. The text a field starts with: yuan with two decimals and no separators, ""
// for 0. The characters that may be typed: digits, "." and ",". The cents of the field's
// text: commas dropped, 0 for text that does not read as a number, none for a number whose
// cents do not fit.
QString amountFieldText(qint64 cents);
QString amountFieldInput(const QString& typed);
std::optional<qint64> amountFieldCents(const QString& text);

// Sets one side of a line; an amount above 0 zeroes the other side and returns true, so the
// other field's text is cleared with it.
bool setLineDebit(VoucherLine& line, qint64 cents);
bool setLineCredit(VoucherLine& line, qint64 cents);
// A new line with the last line's summary.
void addVoucherLine(Voucher& v);
// Removes line i while the voucher keeps at least two lines; false when nothing was removed.
bool removeVoucherLine(Voucher& v, int i);

// The number of a voucher whose date was just set (v.date is the new date): its own number
// while it stays in the month of `oldDate`, else the next free number of the new month, not
// counting the voucher itself, which may already sit in the store.
qint64 numberAfterDateChange(const AppStore& store, const Voucher& v, const DateTime& oldDate);

// How a save that keeps the status stores the voucher: a posted voucher that no longer
// balances goes back to draft (`demoted`), so the books never count an unbalanced voucher;
// one that was posted when the editor opened (`postedAtOpen`) is posted again once it
// balances, so an edit in two steps does not leave it out of the books.
enum class KeptStatus { draft, posted, demoted };
KeptStatus keptStatus(const Voucher& v, bool postedAtOpen = false);

} // namespace qj
