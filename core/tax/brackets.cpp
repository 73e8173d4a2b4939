// The published tables, in cents.
#include "core/tax/brackets.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qj {

namespace {

// Rows are bound, rate and quick deduction: 5,000,000 cents passes 3,600,000 and stops at
// 14,400,000, and 10 % less 252,000 gives 248,000.
constexpr std::array<Bracket, 7> kComprehensive{{
    {3600000, 0.03, 0},
    {14400000, 0.10, 252000},
    {30000000, 0.20, 1692000},
    {42000000, 0.25, 3192000},
    {66000000, 0.30, 5292000},
    {96000000, 0.35, 8592000},
    {qint64(1) << 40, 0.45, 18192000},
}};

// The last bound of these two, 0, stands for none.
constexpr std::array<Bracket, 3> kService{{
    {2000000, 0.20, 0},
    {5000000, 0.30, 200000},
    {0, 0.40, 700000},
}};

constexpr std::array<Bracket, 5> kBusiness{{
    {3000000, 0.05, 0},
    {9000000, 0.10, 150000},
    {30000000, 0.20, 1050000},
    {50000000, 0.30, 4050000},
    {0, 0.35, 6550000},
}};

} // namespace

using enum ProgressiveTable::Rounding;
constinit const ProgressiveTable kComprehensiveTable{kComprehensive, net};
constinit const ProgressiveTable kServiceTable{kService, product};
constinit const ProgressiveTable kBusinessTable{kBusiness, product};

// Searches all brackets but the last for the first bound at or above the amount, and falls back to
// the last one, so that row's bound is never read. An amount equal to a bound stays in the lower
// bracket.
const Bracket& ProgressiveTable::bracketOf(qint64 amount) const {
  const auto last = brackets.end() - 1;
  const auto it =
      std::find_if(brackets.begin(), last, [amount](const Bracket& b) { return amount <= b.upTo; });
  return *it;
}

qint64 ProgressiveTable::taxOn(qint64 amount) const {
  if (amount <= 0) {
    return 0;
  }
  const Bracket& b = bracketOf(amount);
  const double product = double(amount) * b.rate; // at most 45 % of the amount: in range
  // Service-table example with product rounding: 3,000,000 cents at 30 % is 900,000, less 200,000
  // gives 700,000.
  const qint64 tax = rounding == Rounding::net ? std::llround(product - double(b.quick))
                                               : std::llround(product) - b.quick;
  return std::max<qint64>(0, tax);
}

} // namespace qj
