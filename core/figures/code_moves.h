#pragma once
// The posted lines of some day ranges, handed to an engine per key of their codes (a prefix
// group, a chart row). From the store's summary while its sums are exact; else line by line in
// list order in one walk, so that saturating sums come out exactly as they always have.

#include "core/figures/ledger_summary.h"
#include "core/figures/ledger_walk.h"
#include "core/figures/prefix_buckets.h"
#include "core/store/store.h"

#include <memory>
#include <utility>
#include <vector>

namespace qj::ledger {

// Days lo..hi (Julian day numbers); empty when lo > hi.
struct DayRange {
  qint64 lo;
  qint64 hi;
};

// The days before `day`: none before the first day there is.
inline DayRange daysBefore(qint64 day) {
  return day == kFirstDay ? DayRange{1, 0} : DayRange{kFirstDay, day - 1};
}

// key(code) gives a code's key, or a negative number when it counts for nothing.
template <class Key> class CodeMoves {
public:
  CodeMoves(const AppStore& store, Key key) : store_(store), key_(std::move(key)) {
    std::shared_ptr<const Summary> summary = Summary::of(store);
    if (summary->exactWith(store.opening)) {
      table_ = summary->tableOf(key_);
      summary_ = std::move(summary);
    }
  }

  // The summary when the figures come from it, else null.
  const Summary* summary() const { return summary_.get(); }

  // add(key, debit, credit, range) for the lines dated in one of the ranges (which do not
  // overlap); `range` is the index of that range.
  template <class Add> void forEach(const std::vector<DayRange>& ranges, Add&& add) const {
    if (summary_) {
      int r = 0;
      for (const DayRange& range : ranges) {
        summary_->forEach(range.lo, range.hi, [&](const CodeSums& c) {
          if (const int k = table_[c.code]; k >= 0) {
            add(k, c.dr, c.cr, r);
          }
        });
        ++r;
      }
      return;
    }
    qint64 lo = kLastDay;
    qint64 hi = kFirstDay;
    for (const DayRange& range : ranges) {
      if (range.lo <= range.hi) {
        lo = std::min(lo, range.lo);
        hi = std::max(hi, range.hi);
      }
    }
    forEachPosted(store_, lo, hi, [&](const Voucher& v, qint64 day) {
      int r = 0;
      for (const DayRange& range : ranges) {
        if (day >= range.lo && day <= range.hi) {
          break;
        }
        ++r;
      }
      if (r == int(ranges.size())) {
        return;
      }
      for (const VoucherLine& line : v.lines) {
        if (const int k = key_(line.accountCode); k >= 0) {
          add(k, line.debit, line.credit, r);
        }
      }
    });
  }

  template <class Add> void forEach(DayRange range, Add&& add) const {
    forEach(std::vector<DayRange>{range},
            [&](int k, qint64 dr, qint64 cr, int) { add(k, dr, cr); });
  }

private:
  const AppStore& store_;
  Key key_;
  std::shared_ptr<const Summary> summary_;
  std::vector<int> table_; // key of each of the summary's codes
};

// Keyed by prefix group: a code counts for the first group with a prefix it starts with.
inline auto movesByGroup(const AppStore& store, const QList<QStringList>& groups) {
  return CodeMoves(
      store, [match = PrefixBuckets(groups)](const QString& code) { return match.bucket(code); });
}

} // namespace qj::ledger
