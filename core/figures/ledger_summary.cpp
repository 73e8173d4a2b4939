#include "core/figures/ledger_summary.h"

#include "core/books/code_digits.h"
#include "core/figures/ledger_walk.h"
#include "core/figures/prefix_buckets.h"
#include "core/store/store.h"

#include <QHash>

#include <limits>
#include <mutex>

namespace qj::ledger {

namespace {

constexpr quint64 kExactLimit = quint64(std::numeric_limits<qint64>::max());

quint64 addMagnitude(quint64 total, qint64 v) {
  const quint64 size = v < 0 ? 0 - quint64(v) : quint64(v);
  quint64 out = 0;
  return __builtin_add_overflow(total, size, &out) ? std::numeric_limits<quint64>::max() : out;
}

// Numbers the codes as they are met; digit codes by their value, which is cheaper than hashing
// the text.
class CodeTable {
public:
  explicit CodeTable(QList<QString>& codes) : codes_(codes) {}

  // The code's number, and whether it is new.
  std::pair<int, bool> indexOf(const QString& code) {
    const qint64 key = digitKey(code);
    const int next = int(codes_.size());
    const auto [it, added] =
        key >= 0 ? tryInsert(byKey_, key, next) : tryInsert(byText_, code, next);
    if (added) {
      codes_.append(code);
    }
    return {it, added};
  }

private:
  template <class Map, class Key>
  static std::pair<int, bool> tryInsert(Map& map, const Key& k, int next) {
    const auto found = map.constFind(k);
    if (found != map.constEnd()) {
      return {found.value(), false};
    }
    map.insert(k, next);
    return {next, true};
  }

  QList<QString>& codes_;
  QHash<qint64, int> byKey_;
  QHash<QString, int> byText_;
};

// Adds up debit and credit per code over a run of lines, and hands the codes touched over as
// cells. The sums wrap instead of overflowing: they are kept only when all amounts together fit,
// and then no sum wraps.
class Scratch {
public:
  void grow(qsizetype codes) {
    dr_.resize(codes, 0);
    cr_.resize(codes, 0);
    seen_.resize(codes, 0);
  }
  void add(int code, qint64 dr, qint64 cr) {
    if (!seen_[code]) {
      seen_[code] = 1;
      touched_.push_back(code);
    }
    dr_[code] += quint64(dr);
    cr_[code] += quint64(cr);
  }
  void flush(std::vector<CodeSums>& out) {
    for (const int code : touched_) {
      out.push_back({code, qint64(dr_[code]), qint64(cr_[code])});
      dr_[code] = cr_[code] = 0;
      seen_[code] = 0;
    }
    touched_.clear();
  }

private:
  std::vector<quint64> dr_, cr_;
  std::vector<char> seen_;
  std::vector<int> touched_;
};

} // namespace

Summary::Summary(const QList<std::shared_ptr<Voucher>>& vouchers, quint64 generation)
    : vouchers_(vouchers), generation_(generation) {
  build();
}

std::shared_ptr<const Summary> Summary::of(const AppStore& store) {
  AppStore::SummarySlot& slot = store.summarySlot();
  const std::lock_guard lock(slot.lock);
  const quint64 generation = store.generation();
  if (!slot.summary || !slot.summary->fits(generation, store.vouchers)) {
    slot.summary = std::make_shared<const Summary>(store.vouchers, generation);
  }
  return slot.summary;
}

bool Summary::fits(quint64 generation, const QList<std::shared_ptr<Voucher>>& vouchers) const {
  return generation == generation_ && vouchers_.isSharedWith(vouchers);
}

bool Summary::exactWith(const QMap<QString, qint64>& opening) const {
  quint64 total = magnitude_;
  for (auto it = opening.cbegin(); it != opening.cend() && total <= kExactLimit; ++it) {
    total = addMagnitude(total, it.value());
  }
  return total <= kExactLimit;
}

void Summary::build() {
  struct Posted {
    qint64 day;
    const Voucher* voucher;
  };
  std::vector<Posted> posted;
  posted.reserve(vouchers_.size());
  bool dated = true; // in day order
  for (const auto& v : std::as_const(vouchers_)) {
    if (!v || v->status != VoucherStatus::posted) {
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
  cells_.reserve(posted.size());
  for (size_t i = 0; i < posted.size();) {
    Span day;
    day.first = day.last = posted[i].day;
    day.begin = qsizetype(cells_.size());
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
    sums.flush(cells_);
    day.end = qsizetype(cells_.size());
    days_.push_back(day);
  }
  if (magnitude_ > kExactLimit) {
    // The figures walk the vouchers instead.
    codes_.clear();
    cells_.clear();
    days_.clear();
    return;
  }
  addMonths();
}

void Summary::addMonths() {
  Scratch sums;
  sums.grow(codes_.size());
  for (size_t d = 0; d < days_.size();) {
    const QDate date = QDate::fromJulianDay(days_[d].first);
    Month m;
    m.dayBegin = qsizetype(d);
    if (date.isValid()) {
      const QDate start(date.year(), date.month(), 1);
      m.whole.first = start.toJulianDay();
      m.whole.last = m.whole.first + start.daysInMonth() - 1;
    } else {
      m.whole.first = m.whole.last = days_[d].first; // a voucher without a date: a month alone
    }
    m.whole.begin = qsizetype(cells_.size());
    for (; d < days_.size() && days_[d].first <= m.whole.last; ++d) {
      const Span& day = days_[d];
      for (qsizetype c = day.begin; c < day.end; ++c) {
        sums.add(cells_[c].code, cells_[c].dr, cells_[c].cr);
      }
      for (int k = 0; k < kCashClasses; ++k) {
        m.whole.flow[k] += day.flow[k];
      }
    }
    m.dayEnd = qsizetype(d);
    // Month cells go after every day cell read so far; days only ever read their own.
    sums.flush(cells_);
    m.whole.end = qsizetype(cells_.size());
    months_.push_back(m);
  }
}

CashFlows Summary::flows(qint64 lo, qint64 hi) const {
  CashFlows out{};
  forEachSpan(lo, hi, [&](const Span& s) {
    for (int k = 0; k < kCashClasses; ++k) {
      out[k] = addCents(out[k], s.flow[k]);
    }
  });
  return out;
}

} // namespace qj::ledger
