#pragma once
// How the accounting functions walk the books: posted vouchers by calendar day, found by binary
// search while the voucher list is in date order (the store keeps it so), by a full walk if not.

#include "core/base/checked_sum.h"
#include "core/base/datetime.h"
#include "core/books/models.h"
#include "core/store/store.h"

#include <limits>

namespace qj::ledger {

constexpr qint64 kFirstDay = std::numeric_limits<qint64>::min();
constexpr qint64 kLastDay = std::numeric_limits<qint64>::max();

// Calendar days as Julian day numbers, so that ranges compare whole days.
inline qint64 dayOf(const DateTime& at) { return at.date().toJulianDay(); }
inline qint64 dayBefore(qint64 day) { return day == kFirstDay ? day : day - 1; }

// Debit minus credit of one line.
inline qint64 lineMove(const VoucherLine& line) { return subCents(line.debit, line.credit); }

struct Span {
  qsizetype first = 0;
  qsizetype last = 0; // one past
};

// The part of the voucher list that can hold vouchers dated lo..hi.
Span daySpan(const AppStore& store, qint64 lo, qint64 hi);

// visit(voucher, day) for every posted voucher dated on a day in [lo, hi], in list order.
template <class Visit>
void forEachPosted(const AppStore& store, qint64 lo, qint64 hi, Visit&& visit) {
  if (lo > hi) {
    return;
  }
  const Span span = daySpan(store, lo, hi);
  for (qsizetype i = span.first; i < span.last; ++i) {
    const auto& v = store.vouchers[i];
    if (!v || v->status != VoucherStatus::posted) {
      continue;
    }
    const qint64 day = dayOf(v->date);
    if (day >= lo && day <= hi) {
      visit(*v, day);
    }
  }
}

} // namespace qj::ledger
