#include "core/figures/accounting.h"

#include "core/base/checked_sum.h"
#include "core/figures/code_index.h"
#include "core/figures/code_moves.h"
#include "core/store/store.h"

#include <QSet>

#include <algorithm>
#include <numeric>
#include <vector>

namespace qj {

namespace {

struct Sums {
  qint64 open = 0; // net, debit positive
  qint64 dr = 0;
  qint64 cr = 0;
  qint64 close() const { return subCents(addCents(open, dr), cr); }

  void add(const Sums& o) {
    open = addCents(open, o.open);
    dr = addCents(dr, o.dr);
    cr = addCents(cr, o.cr);
  }
};

void split(qint64 net, qint64& dr, qint64& cr) {
  dr = net > 0 ? net : 0;
  cr = net < 0 ? negCents(net) : 0;
}

} // namespace

QList<BalanceRow> trialBalance(const AppStore& store, const DateTime& from, const DateTime& to) {
  // One row per code, in chart order; a code the chart repeats keeps its first account.
  QList<BalanceRow> rows;
  QList<QString> codes;
  QSet<QString> seen;
  for (const auto& account : store.accounts) {
    if (account && !seen.contains(account->code)) {
      seen.insert(account->code);
      rows.append(BalanceRow{*account});
      codes.append(account->code);
    }
  }
  const CodeIndex rowOf(codes);
  std::vector<Sums> sums(rows.size());

  for (auto it = store.opening.cbegin(); it != store.opening.cend(); ++it) {
    if (const int r = rowOf.indexOf(it.key()); r >= 0) {
      sums[r].open = addCents(sums[r].open, it.value());
    }
  }
  // Lines before the day of `from` make the opening; those after the day of `to` count nowhere.
  const qint64 fromDay = ledger::dayOf(from);
  enum { kBefore, kPeriod };
  ledger::CodeMoves(store, [&rowOf](const QString& code) { return rowOf.indexOf(code); })
      .forEach({ledger::daysBefore(fromDay), {fromDay, ledger::dayOf(to)}},
               [&](int r, qint64 dr, qint64 cr, int range) {
                 Sums& sum = sums[r];
                 if (range == kBefore) {
                   sum.open = addCents(sum.open, subCents(dr, cr));
                 } else {
                   sum.dr = addCents(sum.dr, dr);
                   sum.cr = addCents(sum.cr, cr);
                 }
               });

  // Longest codes first, so 22210101 has reached 222101 before 222101 goes into 2221.
  std::vector<int> order(rows.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return rows[a].account.code.size() > rows[b].account.code.size();
  });
  for (const int r : order) {
    const auto& parent = rows[r].account.parent;
    const int p = parent ? rowOf.indexOf(*parent) : -1;
    if (p < 0 || p == r) {
      continue;
    }
    sums[p].add(sums[r]);
  }

  // The closing net is linear in the rest, so rolled-up sums give the rolled-up closing.
  for (qsizetype r = 0; r < rows.size(); ++r) {
    BalanceRow& row = rows[r];
    split(sums[r].open, row.openDr, row.openCr);
    row.periodDr = sums[r].dr;
    row.periodCr = sums[r].cr;
    split(sums[r].close(), row.closeDr, row.closeCr);
  }
  std::stable_sort(rows.begin(), rows.end(), [](const BalanceRow& a, const BalanceRow& b) {
    return a.account.code < b.account.code;
  });
  return rows;
}

} // namespace qj
