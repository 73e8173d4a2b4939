/*
 * Builds the ledgers page data for one month. ledgerPage computes the month's balance rows once
 * and passes them to the one builder its tab picks; any tab value other than detail or general
 * builds the trial balance. buildTrial keeps rows with opening or period movement, indents names
 * by code level and totals the top-level rows. buildDetail picks a leaf account that moved in the
 * month and walks its posted voucher lines into a running balance. detailEntryText formats one
 * entry at a time from the page that buildDetail filled.
 */
#include "core/pages/ledger_page.h"

#include "core/base/checked_sum.h"
#include "core/base/tokens.h"
#include "core/figures/accounting.h"
#include "core/figures/ledger_walk.h"
#include "core/pages/vouchers_page.h"
#include "core/store/store.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace qj {

namespace {

// An empty text for 0 leaves the cell blank.
QString amountCell(qint64 cents) { return cents == 0 ? QString() : money(cents); }

// The amount without its sign (negating the smallest qint64 would be undefined).
QString magnitude(qint64 cents) {
  // Works on the formatted text by dropping a leading minus, so -1,000.00 gives 1,000.00.
  QString s = money(cents);
  if (s.startsWith(u'-')) {
    s.remove(0, 1);
  }
  return s;
}

// A row counts as moved when any opening or period figure is non-zero; the closing pair is not
// looked at.
bool moved(const BalanceRow& r) {
  return r.openDr != 0 || r.openCr != 0 || r.periodDr != 0 || r.periodCr != 0;
}

// The whole month, from the given first day to monthEnd of it.
QList<BalanceRow> monthRows(const AppStore& store, const DateTime& month) {
  return trialBalance(store, month, monthEnd(month));
}

void buildTrial(const AppStore& store, const QList<BalanceRow>& rows, LedgerPageData& out) {
  // Codes of the leaf accounts; any row whose code is not among them is marked as a parent.
  QSet<QString> leaves;
  for (const auto& a : store.leafAccounts()) {
    leaves.insert(a->code);
  }
  // Four slots for opening debit, opening credit, period debit and period credit, the first four
  // of the six figures; closing columns get no footer.
  std::array<qint64, 4> sums{};
  for (const BalanceRow& r : rows) {
    if (!moved(r)) {
      continue;
    }
    TrialRow row;
    row.code = r.account.code;
    // Four spaces per level below the first: "1002" has none, "100201" four, "10020101" eight.
    row.name = QString(4 * (ledgerLevel(r.account.code) - 1), u' ') + r.account.name;
    row.parent = !leaves.contains(r.account.code);
    const std::array<qint64, 6> figures{r.openDr,   r.openCr,  r.periodDr,
                                        r.periodCr, r.closeDr, r.closeCr};
    for (std::size_t i = 0; i < figures.size(); ++i) {
      row.amounts[i] = amountCell(figures[i]);
    }
    // Top-level rows already hold their sub-accounts.
    if (!r.account.parent) {
      for (std::size_t i = 0; i < sums.size(); ++i) {
        // Summed with addCents rather than a plain +.
        sums[i] = addCents(sums[i], figures[i]);
      }
    }
    out.trialRows.append(std::move(row));
  }
  for (std::size_t i = 0; i < sums.size(); ++i) {
    out.trialFooter[i] = money(sums[i]);
  }
}

void buildDetail(const AppStore& store, const LedgerView& view, const QList<BalanceRow>& rows,
                 LedgerPageData& out) {
  // Codes of every row that moved this month; only leaf accounts among them become candidates, in
  // leafAccounts order.
  QSet<QString> withMovement;
  for (const BalanceRow& r : rows) {
    if (moved(r)) {
      withMovement.insert(r.account.code);
    }
  }
  bool selectedIsCandidate = false;
  QString selectedName;
  for (const auto& a : store.leafAccounts()) {
    if (withMovement.contains(a->code)) {
      out.candidates.append({a->code, a->name});
      // The flag keeps the first match should a code appear twice.
      if (a->code == view.account && !selectedIsCandidate) {
        selectedIsCandidate = true;
        selectedName = a->name;
      }
    }
  }
  // With no candidates, the title, entries and texts stay empty and opening and closing stay 0.
  if (out.candidates.isEmpty()) {
    out.account = view.account; // kept for a month that has candidates again
    return;
  }
  // The requested account has no movement this month, so the first candidate is shown in its
  // place.
  if (!selectedIsCandidate) {
    out.account = out.candidates.first().code;
    selectedName = out.candidates.first().name;
  } else {
    out.account = view.account;
  }
  out.accountTitle = out.account + u' ' + selectedName;

  // The opening is the balance at the end of the previous month.
  out.opening = balanceAsOf(store, {out.account}, monthEnd(addMonths(view.month, -1)));
  qint64 running = out.opening;
  // Day numbers of the month's first and last day; every voucher is still checked against them
  // below.
  const qint64 first = ledger::dayOf(view.month);
  const qint64 last = ledger::dayOf(monthEnd(view.month));
  // An index range into store.vouchers; entries inside it that are null, unposted or dated outside
  // the month are skipped.
  const ledger::Span span = ledger::daySpan(store, first, last);
  for (qsizetype i = span.first; i < span.last; ++i) {
    const std::shared_ptr<Voucher>& v = store.vouchers[i];
    if (!v || v->status != VoucherStatus::posted) {
      continue;
    }
    if (const qint64 day = ledger::dayOf(v->date); day < first || day > last) {
      continue;
    }
    // A voucher with several lines on the account gives one entry per line, each holding the
    // balance after that line.
    for (int l = 0; l < v->lines.size(); ++l) {
      if (v->lines[l].accountCode == out.account) {
        running = addCents(running, ledger::lineMove(v->lines[l]));
        out.entries.append({v, l, running});
      }
    }
  }
  // The closing is the running balance after the last line walked.
  out.closing = running;
  // The balance runs in list order; the table reads by date, then number.
  std::stable_sort(out.entries.begin(), out.entries.end(),
                   [](const DetailEntry& a, const DetailEntry& b) {
                     return a.voucher->date != b.voucher->date ? a.voucher->date < b.voucher->date
                                                               : a.voucher->no < b.voucher->no;
                   });
  // The sign is kept here, unlike in the entry texts: 期初 -1,000.00.
  out.openingText = QStringLiteral("期初 ") + money(out.opening);
  out.closingText = QStringLiteral("期末 ") + money(out.closing);
}

// Only top-level rows, those without a parent, are listed.
void buildGeneral(const QList<BalanceRow>& rows, LedgerPageData& out) {
  const auto side = [](qint64 dr, qint64 cr, QString& direction, QString& balance) {
    direction = balanceDirection(dr, cr);
    // For dr 50000 and cr 20000 cents: direction 借 and balance 300.00; an even pair gives — and a
    // blank.
    balance = dr == cr ? QString() : magnitude(subCents(dr, cr));
  };
  for (const BalanceRow& r : rows) {
    if (r.account.parent) {
      continue;
    }
    GeneralRow row;
    row.code = r.account.code;
    row.name = r.account.name;
    side(r.openDr, r.openCr, row.openDirection, row.openBalance);
    row.periodDr = amountCell(r.periodDr);
    row.periodCr = amountCell(r.periodCr);
    side(r.closeDr, r.closeCr, row.closeDirection, row.closeBalance);
    out.generalRows.append(std::move(row));
  }
}

} // namespace

// Both the entry index and its line index are checked; either out of range, or a null voucher,
// gives all-empty texts.
DetailEntryText detailEntryText(const LedgerPageData& page, qsizetype index) {
  DetailEntryText out;
  if (index < 0 || index >= page.entries.size()) {
    return out;
  }
  const DetailEntry& e = page.entries[index];
  if (!e.voucher || e.line < 0 || e.line >= e.voucher->lines.size()) {
    return out;
  }
  const Voucher& v = *e.voucher;
  const VoucherLine& l = v.lines[e.line];
  out.date = dateStr(v.date);
  out.code = v.code();
  // A line without its own summary takes the voucher's.
  out.summary = l.summary.isEmpty() ? v.summary() : l.summary;
  out.debit = amountCell(l.debit);
  out.credit = amountCell(l.credit);
  // A zero balance shows 借 here, where balanceDirection would give —.
  out.direction = e.after < 0 ? QStringLiteral("贷") : QStringLiteral("借");
  out.balance = magnitude(e.after);
  return out;
}

// Goes by length only: "1002" is 1, "100201" is 2, "10020101" is 3.
int ledgerLevel(const QString& code) {
  if (code.size() <= 4) {
    return 1;
  }
  return code.size() <= 6 ? 2 : 3;
}

QString balanceDirection(qint64 debit, qint64 credit) {
  if (debit == credit) {
    return QStringLiteral("—");
  }
  return debit > credit ? QStringLiteral("借") : QStringLiteral("贷");
}

LedgerPageData ledgerPage(const AppStore& store, const LedgerView& view) {
  LedgerPageData out;
  out.monthLabel = yearMonthLabel(view.month);
  // Preset to the requested account so the trial and general tabs hand it back unchanged.
  out.account = view.account;
  const QList<BalanceRow> rows = monthRows(store, view.month);
  // Only one builder runs, so the other tabs' fields stay at their defaults.
  switch (view.tab) {
  case ledgerTab::detail:
    buildDetail(store, view, rows, out);
    break;
  case ledgerTab::general:
    buildGeneral(rows, out);
    break;
  default:
    buildTrial(store, rows, out);
    break;
  }
  return out;
}

} // namespace qj
