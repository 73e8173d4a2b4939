#pragma once
// The movements of the profit-and-loss accounts over a range, and the profit figures made
// from them, shared by the profit sums, the income statement and the balance sheet.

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

  qint64 revenue() const { return -(move[p5001] + move[p5051]); }
  qint64 cost() const { return move[p5401] + move[p5402]; }
  qint64 expense() const {
    return move[p5403] + move[p5601] + move[p5602] + move[p5603] + move[p5711];
  }
  // Income and expenses of the investing and non-operating kinds included, income tax not.
  qint64 profitBeforeTax() const {
    return revenue() - cost() - expense() - move[p5111] - move[p5301];
  }
  qint64 profitAfterTax() const { return profitBeforeTax() - move[p5801]; }
};

// Movements of the posted lines dated on days lo..hi (Julian day numbers).
ProfitMoves profitMoves(const AppStore& store, qint64 lo, qint64 hi);

} // namespace qj::ledger
