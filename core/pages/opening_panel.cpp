/*
 * Converts between stored opening balances, debit positive and credit negative, and the panel's
 * texts on each account's own side. openingTexts writes a text for every leaf account;
 * openingPanel reads the texts of leaf accounts of classes 1 to 3, sums each side in a CentsSum
 * and sets the error, totals and tag. openingToSave turns the panel's rows back into signed stored
 * values and is meant only for a panel whose error is empty.
 */
#include "core/pages/opening_panel.h"

#include "core/base/amount_parse.h"
#include "core/base/checked_sum.h"
#include "core/base/tokens.h"
#include "core/store/store.h"

namespace qj {

namespace {

// Classes 1 to 3 are told by the code's first character.
bool listed(const QString& code) {
  return code.startsWith(QLatin1Char('1')) || code.startsWith(QLatin1Char('2')) ||
         code.startsWith(QLatin1Char('3'));
}

// INT64_MIN has no positive counterpart; its size fits in 64 unsigned bits.
quint64 magnitude(qint64 v) { return v < 0 ? quint64(0) - quint64(v) : quint64(v); }

// Yuan with two decimals and no separators.
QString yuanText(qint64 cents) {
  // -1250 cents gives "-12.50"; 5 gives "0.05".
  const quint64 mag = magnitude(cents);
  return (cents < 0 ? QStringLiteral("-") : QString()) + QString::number(mag / 100) +
         QLatin1Char('.') + QStringLiteral("%1").arg(mag % 100, 2, 10, QLatin1Char('0'));
}

} // namespace

bool debitSide(AcctCat cat) {
  return cat == AcctCat::asset || cat == AcctCat::cost || cat == AcctCat::expense;
}

QHash<QString, QString> openingTexts(const AppStore& store) {
  QHash<QString, QString> out;
  for (const auto& a : store.leafAccounts()) {
    // A code absent from the stored balances reads as 0 and gets an empty text.
    const qint64 stored = store.opening.value(a->code, 0);
    if (stored == 0) {
      out.insert(a->code, QString());
      continue;
    }
    // Credit-side balances are stored negative, so they are negated: -500000 on a liability shows
    // "5000.00".
    out.insert(a->code, yuanText(debitSide(a->cat) ? stored : negCents(stored)));
  }
  return out;
}

std::optional<qint64> openingAmount(const QString& text, AmountFault* fault) {
  if (text.trimmed().isEmpty()) {
    // A blank field is 0, not a fault.
    return 0;
  }
  return parseCents(text, kTypedAmount, fault);
}

OpeningPanelData openingPanel(const AppStore& store, const QHash<QString, QString>& texts) {
  OpeningPanelData d;
  CentsSum debit;
  CentsSum credit;
  bool debitKnown = true;
  bool creditKnown = true;
  for (const auto& a : store.leafAccounts()) {
    if (!listed(a->code)) {
      continue;
    }
    OpeningRow r;
    r.code = a->code;
    r.name = a->name;
    r.debit = debitSide(a->cat);
    r.side = r.debit ? QStringLiteral("借") : QStringLiteral("贷");
    r.text = texts.value(a->code);
    // Preset so that a failed read counts as unreadable unless the parser reports range.
    AmountFault fault = AmountFault::syntax;
    const std::optional<qint64> cents = openingAmount(r.text, &fault);
    r.unreadable = !cents && fault == AmountFault::syntax;
    r.tooLarge = !cents && fault == AmountFault::range;
    r.cents = cents.value_or(0);
    // Only the first failing row's message is kept.
    if (!cents && d.error.isEmpty()) {
      d.error = r.code + QLatin1Char(' ') + r.name +
                (r.tooLarge ? QStringLiteral(" 的金额超出范围，请改小后再保存")
                            : QStringLiteral(" 的金额无法识别，请填写数字后再保存"));
    }
    // The failing row still adds 0 to its side, but that side's total is then shown as unknown.
    if (!cents) {
      (r.debit ? debitKnown : creditKnown) = false; // its side's total leaves this row out
    }
    (r.debit ? debit : credit) += r.cents;
    d.rows.append(std::move(r));
  }
  d.debitTotal = debit.value();
  d.creditTotal = credit.value();
  // A row error has precedence over the overflow message.
  if (d.error.isEmpty() && (debit.saturated() || credit.saturated())) {
    d.error = QStringLiteral("合计超出范围，请改小金额后再保存");
  }
  // Set before the knowledge check; it is forced false just below when either side is unknown.
  d.balanced = d.debitTotal == d.creditTotal;
  debitKnown = debitKnown && !debit.saturated();
  creditKnown = creditKnown && !credit.saturated();
  const QString unknown = QStringLiteral("—");
  d.debitText = QStringLiteral("借 ") + (debitKnown ? money(d.debitTotal) : unknown);
  d.creditText = QStringLiteral("贷 ") + (creditKnown ? money(d.creditTotal) : unknown);
  if (!debitKnown || !creditKnown) {
    d.balanced = false;
    return d; // no tag: neither "平衡" nor a difference would be true
  }
  if (d.balanced) {
    d.tag = QStringLiteral("平衡");
  } else {
    // The difference of two 64-bit totals may not fit in 64 bits; its size always does.
    const quint64 gap = d.debitTotal > d.creditTotal
                            ? quint64(d.debitTotal) - quint64(d.creditTotal)
                            : quint64(d.creditTotal) - quint64(d.debitTotal);
    // A gap past kMaxCents is shown as kMaxCents.
    const qint64 shown = gap > quint64(kMaxCents) ? kMaxCents : qint64(gap);
    d.tag = QStringLiteral("差额 ") + money(shown);
  }
  return d;
}

// Rows at 0 are left out, and credit-side rows are negated back to the stored sign.
QMap<QString, qint64> openingToSave(const OpeningPanelData& panel) {
  QMap<QString, qint64> out;
  for (const OpeningRow& r : panel.rows) {
    if (r.cents == 0) {
      continue;
    }
    out.insert(r.code, r.debit ? r.cents : negCents(r.cents));
  }
  return out;
}

} // namespace qj
