#include "core/figures/ledger_summary.h"

#include "core/figures/ledger_walk.h"
#include "core/figures/prefix_buckets.h"
#include "core/figures/summary_cells.h"
#include "core/figures/summary_tracker.h"
#include "core/store/store.h"

#include <mutex>

namespace qj::ledger {

std::pair<qint64, qint64> monthAround(qint64 day) {
  const QDate date = QDate::fromJulianDay(day);
  if (!date.isValid()) {
    return {day, day};
  }
  const QDate start(date.year(), date.month(), 1);
  return {start.toJulianDay(), start.toJulianDay() + start.daysInMonth() - 1};
}

Summary::Summary(const QList<std::shared_ptr<Voucher>>& vouchers) { build(vouchers); }

std::shared_ptr<const Summary> Summary::of(const AppStore& store) {
  AppStore::SummarySlot& slot = store.summarySlot();
  const std::lock_guard lock(slot.lock);
  if (!slot.tracker) {
    slot.tracker = std::make_shared<Tracker>();
  }
  auto out = slot.tracker->follow(store.vouchers, store.generation(), slot.heard);
  slot.heard.clear();
  return out;
}

bool Summary::exactWith(const QMap<QString, qint64>& opening) const {
  quint64 total = magnitude_;
  for (auto it = opening.cbegin(); it != opening.cend() && total <= kExactLimit; ++it) {
    total = addMagnitude(total, it.value());
  }
  return total <= kExactLimit;
}

void Summary::build(const QList<std::shared_ptr<Voucher>>& vouchers) {
  struct Posted {
    qint64 day;
    const Voucher* voucher;
  };
  std::vector<Posted> posted;
  posted.reserve(vouchers.size());
  bool dated = true; // in day order
  for (const auto& v : vouchers) {
    if (!v || v->status != VoucherStatus::posted) {
      drafts_ += v ? 1 : 0;
      continue;
    }
    const qint64 day = dayOf(v->date);
    dated = dated && (posted.empty() || posted.back().day <= day);
    posted.push_back({day, v.get()});
  }
  if (!dated) {
    std::stable_sort(posted.begin(), posted.end(),
                     [](const Posted& a, const Posted& b) { return a.day < b.day; });
  }

  // One pass over the lines sums them and their sizes; the sums are kept only when the sizes
  // together fit.
  const PrefixBuckets cash(cashGroups());
  CodeTable table(codes_);
  std::vector<int> groupOf; // cash group of each code
  Scratch sums;
  Scratch monthSums;
  std::shared_ptr<Month> month;
  const auto finishMonth = [&] {
    if (!month) {
      return;
    }
    for (const Span& day : month->days) {
      for (qsizetype c = day.begin; c < day.end; ++c) {
        const CodeSums& cell = month->cells[size_t(c)];
        monthSums.add(cell.code, cell.dr, cell.cr, cell.lines);
      }
      for (int k = 0; k < kCashClasses; ++k) {
        month->whole.flow[k] = qint64(quint64(month->whole.flow[k]) + quint64(day.flow[k]));
      }
    }
    month->whole.begin = qsizetype(month->cells.size());
    monthSums.flush(month->cells);
    month->whole.end = qsizetype(month->cells.size());
    months_.push_back(std::move(month));
  };
  for (size_t i = 0; i < posted.size();) {
    Span day;
    day.first = day.last = posted[i].day;
    if (!month || day.first > month->whole.last) {
      finishMonth();
      month = std::make_shared<Month>();
      std::tie(month->whole.first, month->whole.last) = monthAround(day.first);
    }
    day.begin = qsizetype(month->cells.size());
    quint64 flow[kCashClasses] = {};
    for (; i < posted.size() && posted[i].day == day.first; ++i) {
      quint64 moved = 0;
      int group = gCash; // not classed yet
      for (const VoucherLine& line : posted[i].voucher->lines) {
        magnitude_ = addMagnitude(addMagnitude(magnitude_, line.debit), line.credit);
        const auto [code, added] = table.indexOf(line.accountCode);
        if (added) {
          groupOf.push_back(cash.bucket(line.accountCode));
          sums.grow(codes_.size());
          monthSums.grow(codes_.size());
        }
        sums.add(code, line.debit, line.credit);
        const int g = groupOf[code];
        if (g == gCash) {
          moved += quint64(line.debit) - quint64(line.credit);
        } else if (group == gCash && g != PrefixBuckets::kNone) {
          group = g;
        }
      }
      flow[cashClassOf(group)] += moved;
    }
    for (int k = 0; k < kCashClasses; ++k) {
      day.flow[k] = qint64(flow[k]);
    }
    sums.flush(month->cells);
    day.end = qsizetype(month->cells.size());
    month->days.push_back(day);
  }
  finishMonth();
  if (magnitude_ > kExactLimit) {
    // The figures walk the vouchers instead.
    codes_.clear();
    months_.clear();
  }
}

CashFlows Summary::flows(qint64 lo, qint64 hi) const {
  CashFlows out{};
  forEachSpan(lo, hi, [&](const Month&, const Span& s) {
    for (int k = 0; k < kCashClasses; ++k) {
      out[k] = addCents(out[k], s.flow[k]);
    }
  });
  return out;
}

} // namespace qj::ledger
