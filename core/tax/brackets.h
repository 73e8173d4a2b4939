#pragma once
// Progressive tax tables: the annual comprehensive-income table (salaries, the cumulative
// withholding and the annual settlement), the preliminary withholding table of labour
// remuneration and the five-level business-income table, and the basic deductions.

#include <QtGlobal>

#include <span>

namespace qj {

// The basic deduction of comprehensive income: 5,000 yuan a month (60,000 a year).
inline constexpr qint64 kMonthlyBasicDeduction = 500000;

struct Bracket {
  qint64 upTo; // inclusive upper bound in cents; the last bracket takes every larger amount
  double rate;
  qint64 quick; // quick deduction in cents
};

// Brackets in rising order, and where the published rule rounds.
struct ProgressiveTable {
  enum class Rounding {
    product, // amount x rate is rounded, then the quick deduction taken off
    net,     // amount x rate less the quick deduction is rounded as one figure
  };

  std::span<const Bracket> brackets;
  Rounding rounding;

  // The first bracket whose bound is at least `amount`, else the last.
  const Bracket& bracketOf(qint64 amount) const;
  // 0 for an amount of 0 or less; else the bracket's rate and quick deduction applied, rounded
  // half away from zero, at least 0.
  qint64 taxOn(qint64 amount) const;
};

extern const ProgressiveTable kComprehensiveTable; // 3 % to 45 %, seven levels
extern const ProgressiveTable kServiceTable;       // 20 %, 30 %, 40 % of one payment
extern const ProgressiveTable kBusinessTable;      // 5 % to 35 %, five levels

} // namespace qj
