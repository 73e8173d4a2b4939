#include "core/figures/ledger_summary.h"

#include "core/figures/ledger_walk.h"
#include "core/figures/prefix_buckets.h"
#include "core/figures/summary_cells.h"
#include "core/figures/summary_tracker.h"
#include "core/store/store.h"

#include <future>
#include <mutex>
#include <system_error>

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
  if (!slot.settled()) {
    slot.tracker = std::make_shared<Tracker>();
  }
  auto out = slot.tracker->follow(store.vouchers, store.generation(), slot.heard);
  slot.heard.clear();
  return out;
}

void Summary::buildAhead(const AppStore& store) {
  AppStore::SummarySlot& slot = store.summarySlot();
  const std::lock_guard lock(slot.lock);
  if (slot.settled()) {
    return;
  }
  const auto make = [list = store.vouchers, generation = store.generation()]() mutable {
    // The list's share goes with this call: a store that writes to its list later need not
    // copy it because of this one.
    const QList<std::shared_ptr<Voucher>> vouchers = std::move(list);
    auto tracker = std::make_shared<Tracker>();
    (void)tracker->follow(vouchers, generation, Heard{});
    return tracker;
  };
  try {
    slot.ahead = std::async(std::launch::async, std::move(make));
  } catch (const std::system_error&) {
    // No thread to be had: the first look builds it.
  } catch (const std::bad_alloc&) {
  }
}

bool Summary::exactWith(const QMap<QString, qint64>& opening) const {
  quint64 total = magnitude_;
  for (auto it = opening.cbegin(); it != opening.cend() && total <= kExactLimit; ++it) {
    total = addMagnitude(total, it.value());
  }
  return total <= kExactLimit;
}

void Summary::build(const QList<std::shared_ptr<Voucher>>& vouchers) {
  // A first pass in list order, where the records lie one after another in memory, takes from
  // each posted voucher what the sums need: its day, its cash flow and its lines in brief. The
  // sums are then taken in day order from that brief copy rather than from the records, which
  // a book out of day order would have the pass visit all over the heap.
  struct Line {
    int code; // as first met in list order
    qint64 dr;
    qint64 cr;
  };
  struct Posted {
    qint64 day;
    quint64 moved;   // cash, debit less credit
    qsizetype first; // its lines
    qsizetype end;
    int cls;
  };
  std::vector<Posted> posted;
  posted.reserve(size_t(vouchers.size()));
  std::vector<Line> lines;
  lines.reserve(size_t(vouchers.size()) * 3);
  QList<QString> met;
  CodeTable table(met);
  const PrefixBuckets& cash = cashBuckets();
  std::vector<int> groupOf; // cash group of each code met
  bool dated = true;        // in day order
  for (const auto& record : vouchers) {
    // Read only: a write's copy shares the lines, which a non-const look would detach.
    const Voucher* v = record.get();
    if (!v || v->status != VoucherStatus::posted) {
      drafts_ += v ? 1 : 0;
      continue;
    }
    Posted p{dayOf(v->date), 0, qsizetype(lines.size()), 0, 0};
    dated = dated && (posted.empty() || posted.back().day <= p.day);
    int group = gCash; // not classed yet
    for (const VoucherLine& line : v->lines) {
      magnitude_ = addMagnitude(addMagnitude(magnitude_, line.debit), line.credit);
      const auto [code, added] = table.indexOf(line.accountCode);
      if (added) {
        groupOf.push_back(cash.bucket(line.accountCode));
      }
      lines.push_back({code, line.debit, line.credit});
      const int g = groupOf[size_t(code)];
      if (g == gCash) {
        p.moved += quint64(line.debit) - quint64(line.credit);
      } else if (group == gCash && g != PrefixBuckets::kNone) {
        group = g;
      }
    }
    p.end = qsizetype(lines.size());
    p.cls = cashClassOf(group);
    posted.push_back(p);
  }
  if (magnitude_ > kExactLimit) {
    return; // the figures walk the vouchers instead
  }
  if (!dated) {
    std::stable_sort(posted.begin(), posted.end(),
                     [](const Posted& a, const Posted& b) { return a.day < b.day; });
  }

  // The codes are numbered in the order first met in day order.
  std::vector<int> number(size_t(met.size()), -1);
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
      const Posted& p = posted[i];
      for (qsizetype l = p.first; l < p.end; ++l) {
        const Line& line = lines[size_t(l)];
        int& code = number[size_t(line.code)];
        if (code < 0) {
          code = int(codes_.size());
          codes_.append(met[line.code]);
          sums.grow(codes_.size());
          monthSums.grow(codes_.size());
        }
        sums.add(code, line.dr, line.cr);
      }
      flow[p.cls] += p.moved;
    }
    for (int k = 0; k < kCashClasses; ++k) {
      day.flow[k] = qint64(flow[k]);
    }
    sums.flush(month->cells);
    day.end = qsizetype(month->cells.size());
    month->days.push_back(day);
  }
  finishMonth();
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
