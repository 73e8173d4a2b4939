/*
 * Narrows the voucher list to the places that can hold a day range, for forEachPosted.
 */
#include "core/figures/ledger_walk.h"

#include <algorithm>

namespace qj::ledger {

Span daySpan(const AppStore& store, qint64 lo, qint64 hi) {
  const auto& list = store.vouchers;
  const Span all{0, qsizetype(list.size())};
  // Checking the order costs one look per voucher, far less than reading every line.
  const bool dated = std::all_of(list.begin(), list.end(), [](const auto& v) { return bool(v); });
  // A null record or a list out of day order gives the whole list, and forEachPosted still checks
  // each day. With days 10 12 12 15, lo 12 and hi 14 give places 1 to 3.
  if (!dated || !std::is_sorted(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return dayOf(a->date) < dayOf(b->date);
      })) {
    return all;
  }
  const auto first = std::partition_point(list.begin(), list.end(),
                                          [lo](const auto& v) { return dayOf(v->date) < lo; });
  const auto last =
      std::partition_point(first, list.end(), [hi](const auto& v) { return dayOf(v->date) <= hi; });
  return {qsizetype(first - list.begin()), qsizetype(last - list.begin())};
}

} // namespace qj::ledger
