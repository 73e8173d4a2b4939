/*
 * Keeps one Summary in step with the store's vouchers without summing every line again. follow()
 * returns the kept summary while generation, list and notices are unchanged. Otherwise update()
 * matches the live list against seen_, which holds one snapshot per list place. Each changed
 * voucher is taken back from and added again to days_ (per-day cells with wrapping sums), and its
 * month is marked in dirty_. summarise() then sums only the dirty months again and shares the
 * rest, and rebuild() takes over whenever update() gives up.
 */
#include "core/figures/summary_tracker.h"

#include "core/figures/ledger_walk.h"

#include <QHash>

#include <algorithm>
#include <limits>

namespace qj::ledger {

Tracker::Tracker() : cash_(cashGroups()) {}

Tracker::~Tracker() = default;

// Only a posted voucher's lines are kept, sharing its list data, so that same() can tell them
// unchanged by identity; a draft counts only in the draft total.
Tracker::Seen Tracker::seenOf(const Voucher& v) {
  const bool posted = v.status == VoucherStatus::posted;
  return {&v, v.date, posted, posted ? v.lines : QList<VoucherLine>{}};
}

bool Tracker::same(const Voucher& v, const Seen& s) {
  const bool posted = v.status == VoucherStatus::posted;
  // A draft that was a draft before is unchanged whatever its date or lines. A posted voucher is
  // unchanged only while its date is equal and its lines still share data with the snapshot.
  return posted == s.posted && (!posted || (v.date == s.date && v.lines.isSharedWith(s.lines)));
}

std::shared_ptr<const Summary> Tracker::follow(const QList<std::shared_ptr<Voucher>>& live,
                                               quint64 generation, const Heard& heard) {
  // The kept summary stands only when nothing could have changed: same generation, the very list
  // summed last, no voucher named and no place replaced.
  if (summary_ && generation == generation_ && list_.isSharedWith(live) && heard.none() &&
      replaced_.empty()) {
    return summary_;
  }
  // update() fails when the sums were not kept or a record is in the list twice, and the summary
  // is then built afresh.
  if (!summary_ || !update(live, heard)) {
    rebuild(live);
  }
  replaced_.clear();
  lent_ = false;
  list_ = live;
  generation_ = generation;
  return summary_;
}

void Tracker::rebuild(const QList<std::shared_ptr<Voucher>>& live) {
  summary_ = std::make_shared<const Summary>(live);
  seen_.clear();
  seen_.reserve(size_t(live.size()));
  for (const auto& v : live) {
    // A null record gets an empty snapshot, so seen_ matches the list place by place.
    seen_.push_back(v ? seenOf(*v) : Seen{});
  }
  drafts_ = summary_->drafts_;
  // The days' sums are taken from the summary when they are first needed.
  tallied_ = false;
  days_.clear();
  dirty_.clear();
}

bool Tracker::tally() {
  const Summary& s = *summary_;
  if (s.magnitude_ > kExactLimit) {
    return false; // the build kept no sums
  }
  codes_.clear();
  table_ = std::make_unique<CodeTable>(codes_);
  groupOf_.clear();
  // The summary's codes are distinct, so the i-th code gets number i here, the number its cells
  // already carry.
  for (const QString& code : s.codes_) {
    table_->indexOf(code);
    groupOf_.push_back(cash_.bucket(code));
  }
  days_.clear();
  for (const auto& month : s.months_) {
    for (const Summary::Span& span : month->days) {
      Day& day = days_[span.first];
      for (qsizetype c = span.begin; c < span.end; ++c) {
        const CodeSums& cell = month->cells[size_t(c)];
        day.cells.push_back({cell.code, cell.lines, quint64(cell.dr), quint64(cell.cr)});
      }
      for (int k = 0; k < kCashClasses; ++k) {
        day.flow[k] = quint64(span.flow[k]);
      }
    }
  }
  magnitude_ = s.magnitude_;
  monthSums_.grow(codes_.size());
  tallied_ = true;
  return true;
}

// Adds what a voucher counts for to its day, or takes it back, as the build counts it.
void Tracker::count(const Seen& s, bool add) {
  if (!s.posted) {
    if (s.record) {
      drafts_ += add ? 1 : -1;
    }
    return;
  }
  const qint64 at = dayOf(s.date);
  Day& day = days_[at];
  // Taking back adds the two's-complement negation, so the wrapping sums return exactly: a debit
  // sum of 500 less a line of 200 wraps to 300.
  const auto signed64 = [add](qint64 v) { return add ? quint64(v) : 0 - quint64(v); };
  quint64 moved = 0;
  int group = gCash;
  for (const VoucherLine& line : s.lines) {
    // Kept in 128 bits, so lines taken back subtract exactly what they added even past 64 bits;
    // summarise clamps it.
    const unsigned __int128 size = sizeOf(line.debit) + (unsigned __int128)sizeOf(line.credit);
    magnitude_ = add ? magnitude_ + size : magnitude_ - size;
    const auto [code, added] = table_->indexOf(line.accountCode);
    if (added) {
      groupOf_.push_back(cash_.bucket(line.accountCode));
      monthSums_.grow(codes_.size());
    }
    auto cell = std::find_if(day.cells.begin(), day.cells.end(),
                             [code](const Cell& c) { return c.code == code; });
    if (cell == day.cells.end()) {
      day.cells.push_back({code, 0, 0, 0});
      cell = day.cells.end() - 1;
    }
    cell->lines += add ? 1 : -1;
    cell->dr += signed64(line.debit);
    cell->cr += signed64(line.credit);
    // As in the build, a voucher's class is the group of its first non-cash line that falls in
    // some group, and its cash lines give its flow.
    const int g = groupOf_[size_t(code)];
    if (g == gCash) {
      moved += quint64(line.debit) - quint64(line.credit);
    } else if (group == gCash && g != PrefixBuckets::kNone) {
      group = g;
    }
  }
  day.flow[cashClassOf(group)] += add ? moved : 0 - moved;
  // A cell with no lines left has its sums back at zero and is dropped. A day with neither cells
  // nor flow goes too, so sumMonth makes no empty spans.
  std::erase_if(day.cells, [](const Cell& c) { return c.lines == 0; });
  if (day.cells.empty() &&
      std::all_of(std::begin(day.flow), std::end(day.flow), [](quint64 f) { return f == 0; })) {
    days_.erase(at);
  }
  dirty_.insert(monthAround(at).first);
}

bool Tracker::update(const QList<std::shared_ptr<Voucher>>& live, const Heard& heard) {
  if (!tallied_ && !tally()) {
    return false;
  }
  const bool every = heard.all();
  // Only vouchers the store named are compared.
  const auto recount = [this, &heard](Seen& s, const Voucher& v) {
    if (heard.has(&v) && !same(v, s)) {
      count(s, false);
      s = seenOf(v);
      count(s, true);
    }
  };
  // A record put in the place of another: what the old one counted for is taken back.
  const auto replace = [this](Seen& s, const Voucher* v) {
    count(s, false);
    s = v ? seenOf(*v) : Seen{};
    count(s, true);
  };
  // Where the list is as it was, record by record, the records are compared in place.
  const qsizetype n = live.size();
  qsizetype k = 0;
  if (!every && list_.isSharedWith(live)) {
    // The very list summed last: only the places the store replaced and the vouchers named
    // may differ.
    const auto* v = live.constData();
    for (const qsizetype at : replaced_) {
      replace(seen_[size_t(at)], v[at].get());
    }
    for (qsizetype i = 0; !heard.none() && i < n; ++i) {
      if (v[i] && heard.has(v[i].get())) {
        recount(seen_[size_t(i)], *v[i]);
      }
    }
    k = n;
  }
  const qsizetype both = std::min(n, qsizetype(seen_.size()));
  for (; k < both; ++k) {
    const Voucher* v = live[k].get();
    if (v != seen_[size_t(k)].record) {
      // Another record where the next one is as it was (or none follows in either list): the
      // one in between was replaced, as a save of an editor's copy does.
      const bool next = k + 1 < both ? live[k + 1].get() == seen_[size_t(k) + 1].record
                                     : n == qsizetype(seen_.size());
      if (!next) {
        break;
      }
      replace(seen_[size_t(k)], v);
      continue;
    }
    // When every record is compared, each same() reads its voucher, so fetching eight places ahead
    // hides that latency.
    if (every && k + 8 < both && live[k + 8]) {
      __builtin_prefetch(live[k + 8].get());
    }
    if (v) {
      recount(seen_[size_t(k)], *v);
    }
  }
  // With old list A B C and new list A C, the place walk breaks at B. Here B waits in oldLeft
  // because the record after it is C, C then pairs with C, and B, left over, is taken back.
  if (k < n || k < qsizetype(seen_.size())) {
    // Past a record added, removed or moved the two lists are walked side by side; a record
    // out of step waits in a table until its match turns up, and those are few near a change.
    next_.clear();
    next_.resize(size_t(n - k));
    const size_t newCount = next_.size(), oldCount = seen_.size();
    const auto liveAt = [&](size_t i) { return live[k + qsizetype(i)].get(); };
    QHash<const Voucher*, size_t> oldLeft; // index into seen_
    QHash<const Voucher*, size_t> newLeft; // index into next_
    const auto take = [&](size_t j, size_t i) {
      next_[i] = std::move(seen_[j]);
      recount(next_[i], *liveAt(i));
    };
    size_t i = 0, j = size_t(k);
    while (i < newCount || j < oldCount) {
      const Voucher* v = i < newCount ? liveAt(i) : nullptr;
      const Voucher* old = j < oldCount ? seen_[j].record : nullptr;
      if (i < newCount && j < oldCount && v == old) {
        if (v) {
          take(j, i);
        }
        ++i;
        ++j;
      } else if (i < newCount && !v) {
        ++i;
      } else if (j < oldCount && !old) {
        ++j;
      } else if (j < oldCount && (i == newCount || (j + 1 < oldCount && seen_[j + 1].record == v) ||
                                  newLeft.contains(old))) {
        if (const auto it = newLeft.constFind(old); it != newLeft.constEnd()) {
          take(j, it.value());
          newLeft.erase(it);
        } else if (oldLeft.contains(old)) {
          // The half-updated days_ does no harm here: rebuild clears days_ and dirty_, and tally
          // fills them again.
          return false; // a record twice in the list: summed afresh
        } else {
          oldLeft.insert(old, j);
        }
        ++j;
      } else {
        if (const auto it = oldLeft.constFind(v); it != oldLeft.constEnd()) {
          take(it.value(), i);
          oldLeft.erase(it);
        } else if (newLeft.contains(v)) {
          return false;
        } else {
          newLeft.insert(v, i);
        }
        ++i;
      }
    }
    for (auto it = oldLeft.cbegin(); it != oldLeft.cend(); ++it) {
      count(seen_[it.value()], false);
    }
    for (auto it = newLeft.cbegin(); it != newLeft.cend(); ++it) {
      // Records met only in the new list are snapshotted and counted as new.
      next_[it.value()] = seenOf(*it.key());
      count(next_[it.value()], true);
    }
    seen_.resize(size_t(k));
    seen_.insert(seen_.end(), std::make_move_iterator(next_.begin()),
                 std::make_move_iterator(next_.end()));
    next_.clear();
  }
  // A change of draft count alone still needs a new Summary, whose months are then all shared.
  if (!dirty_.empty() || drafts_ != summary_->drafts_) {
    summary_ = summarise();
    dirty_.clear();
  }
  return true;
}

// Day spans come from days_ in day order, followed by the month-wide cells that monthSums_
// collects and flush resets. A month with no day left gives null, so summarise drops it.
std::shared_ptr<const Summary::Month> Tracker::sumMonth(qint64 first) {
  auto m = std::make_shared<Summary::Month>();
  std::tie(m->whole.first, m->whole.last) = monthAround(first);
  for (auto it = days_.lower_bound(m->whole.first); it != days_.end() && it->first <= m->whole.last;
       ++it) {
    Summary::Span span;
    span.first = span.last = it->first;
    span.begin = qsizetype(m->cells.size());
    for (const Cell& c : it->second.cells) {
      m->cells.push_back({c.code, c.lines, qint64(c.dr), qint64(c.cr)});
      monthSums_.add(c.code, qint64(c.dr), qint64(c.cr), c.lines);
    }
    span.end = qsizetype(m->cells.size());
    for (int k = 0; k < kCashClasses; ++k) {
      span.flow[k] = qint64(it->second.flow[k]);
      m->whole.flow[k] = qint64(quint64(m->whole.flow[k]) + it->second.flow[k]);
    }
    m->days.push_back(span);
  }
  m->whole.begin = qsizetype(m->cells.size());
  monthSums_.flush(m->cells);
  m->whole.end = qsizetype(m->cells.size());
  if (m->days.empty()) {
    return nullptr;
  }
  return m;
}

// The summary before with the changed months summed again.
std::shared_ptr<const Summary> Tracker::summarise() {
  auto out = std::shared_ptr<Summary>(new Summary);
  out->codes_ = codes_;
  out->drafts_ = drafts_;
  // The build's magnitude saturates at 64 bits, so the exact count is clamped the same way for
  // exactWith.
  out->magnitude_ = magnitude_ > std::numeric_limits<quint64>::max()
                        ? std::numeric_limits<quint64>::max()
                        : quint64(magnitude_);
  const auto& before = summary_->months_;
  out->months_.reserve(before.size() + dirty_.size());
  auto d = dirty_.begin();
  const auto addDirty = [&] {
    if (auto m = sumMonth(*d)) {
      out->months_.push_back(std::move(m));
    }
    ++d;
  };
  // dirty_ is walked in ascending order beside the kept months. Dirty months before a kept one are
  // new and go in first, a dirty month equal to a kept one replaces it, and every other kept month
  // is shared.
  for (const auto& m : before) {
    while (d != dirty_.end() && *d < m->whole.first) {
      addDirty();
    }
    if (d != dirty_.end() && *d == m->whole.first) {
      addDirty();
    } else {
      out->months_.push_back(m);
    }
  }
  while (d != dirty_.end()) {
    addDirty();
  }
  return out;
}

} // namespace qj::ledger
