#pragma once
// The movements of the profit-and-loss accounts over a range, and the profit figures made
// from them, shared by the profit sums, the income statement and the balance sheet.

#include "core/base/checked_sum.h"

#include <QList>
#include <QStringList>

#include <array>

namespace qj {
class AppStore;
}

namespace qj::ledger {

// One prefix group per profit-and-loss code, in this order.
enum ProfitCode {
  p5001, // main business revenue
  p5051, // other business revenue
  p5111, // investment income
  p5301, // non-operating income
  p5401, // main business cost
  p5402, // other business cost
  p5403, // taxes and surcharges
  p5601, // selling expenses
  p5602, // administrative expenses
  p5603, // financial expenses
  p5711, // non-operating expenses
  p5801, // income tax expense
  kProfitCodes
};

QList<QStringList> profitGroups();

struct ProfitMoves {
  std::array<qint64, kProfitCodes> move{}; // debit minus credit

  qint64 revenue() const { return negCents(addCents(move[p5001], move[p5051])); }
  qint64 cost() const { return addCents(move[p5401], move[p5402]); }
  qint64 expense() const {
    CentsSum sum;
    for (const int c : {p5403, p5601, p5602, p5603, p5711}) {
      sum += move[c];
    }
    return sum.value();
  }
  // Income and expenses of the investing and non-operating kinds included, income tax not.
  qint64 profitBeforeTax() const {
    CentsSum sum(revenue());
    sum -= cost();
    sum -= expense();
    sum -= move[p5111];
    sum -= move[p5301];
    return sum.value();
  }
  qint64 profitAfterTax() const { return subCents(profitBeforeTax(), move[p5801]); }

  void add(int code, qint64 amount) { move[code] = addCents(move[code], amount); }
};

// Movements of the posted lines dated on days lo..hi (Julian day numbers).
ProfitMoves profitMoves(const AppStore& store, qint64 lo, qint64 hi);

} // namespace qj::ledger
