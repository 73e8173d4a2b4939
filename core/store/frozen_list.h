#pragma once
// Copies of a list of records that a write takes to the file worker, which encodes them while
// the store goes on changing. Copying a large book record by record costs tens of milliseconds,
// so the copies are kept from one write to the next in chunks, and a chunk whose records are all
// still the very same (sameRecord) is handed on again as it is: a write copies only the chunks
// with a changed, added or removed record.
//
// A chunk ends after a record whose address says so (about one in kMeanChunk), not after a fixed
// count, so adding or removing a record changes only the chunk it falls in. Chunks are never
// changed once made; a write and the freezer share them between threads.
//
// The freezer itself belongs to the store's thread; while it compares, it may ask idle threads
// to read records too. Told which records may have changed (Heard), it compares those alone:
// the others are known by where they lie.

#include "core/base/parallel_for.h"
#include "core/store/heard.h"
#include "core/store/same_record.h"

#include <QHash>
#include <QList>

#include <algorithm>
#include <memory>
#include <vector>

namespace qj {

template <class T> class Freezer;

template <class T> class FrozenList {
public:
  struct Chunk {
    std::vector<const T*> sources; // the records copied, for the next freeze to compare
    QList<T> copies;
  };

  class const_iterator {
  public:
    const T& operator*() const { return (*chunks_)[c_]->copies[i_]; }
    const_iterator& operator++() {
      if (++i_ == (*chunks_)[c_]->copies.size()) {
        ++c_;
        i_ = 0;
      }
      return *this;
    }
    bool operator==(const const_iterator& o) const { return c_ == o.c_ && i_ == o.i_; }

  private:
    friend class FrozenList;
    const_iterator(const std::vector<std::shared_ptr<const Chunk>>* chunks, size_t c)
        : chunks_(chunks), c_(c) {}
    const std::vector<std::shared_ptr<const Chunk>>* chunks_;
    size_t c_;
    qsizetype i_ = 0;
  };

  qsizetype size() const { return size_; }
  // Whether anything differs from the freeze before: a record changed, added, removed or moved.
  bool changed() const { return changed_; }
  const_iterator begin() const { return {&chunks_, 0}; }
  const_iterator end() const { return {&chunks_, chunks_.size()}; }
  const std::vector<std::shared_ptr<const Chunk>>& chunks() const { return chunks_; }

private:
  friend class Freezer<T>;
  std::vector<std::shared_ptr<const Chunk>> chunks_; // none empty
  qsizetype size_ = 0;
  bool changed_ = false;
};

template <class T> class Freezer {
public:
  static constexpr size_t kMeanChunk = 256;
  static constexpr size_t kMaxChunk = 4 * kMeanChunk;

  // Copies of the records of `live` in order (records that are null left out), sharing every
  // chunk that still holds the same records as at the last freeze. Of the records still in
  // their chunks only those that `heard` names are compared.
  FrozenList<T> freeze(const QList<std::shared_ptr<T>>& live, const Heard& heard = Heard()) {
    using Chunk = typename FrozenList<T>::Chunk;
    std::vector<const T*> records;
    records.reserve(size_t(live.size()));
    for (const auto& r : live) {
      if (r) {
        records.push_back(r.get());
      }
    }
    struct Run {
      size_t begin, end;
      ChunkPtr chunk; // the last freeze's chunk that began with the same record, if any
      bool kept = false;
    };
    std::vector<Run> runs;
    for (size_t i = 0, start = 0; i < records.size(); ++i) {
      if (i + 1 == records.size() || i + 1 - start == kMaxChunk || endsChunk(records[i])) {
        runs.push_back({start, i + 1, byFirst_.value(records[start])});
        start = i + 1;
      }
    }
    // Comparing reads every record, which is most of the time a write takes here: a large list
    // is compared on idle threads as well, while this thread waits and nothing can change.
    const auto check = [&](size_t k) {
      Run& r = runs[k];
      r.kept = r.chunk && holds(*r.chunk, records.data() + r.begin, r.end - r.begin, heard);
    };
    const bool many = heard.all() && runs.size() >= kParallelRuns;
    parallelFor(runs.size(), many ? kHelpers : 0, check);

    FrozenList<T> out;
    QHash<const T*, ChunkPtr> next;
    next.reserve(qsizetype(runs.size()));
    out.chunks_.reserve(runs.size());
    for (Run& r : runs) {
      if (!r.kept) {
        auto made = std::make_shared<Chunk>();
        made->sources.assign(records.begin() + qsizetype(r.begin),
                             records.begin() + qsizetype(r.end));
        made->copies.reserve(qsizetype(r.end - r.begin));
        for (size_t i = r.begin; i < r.end; ++i) {
          made->copies.append(*records[i]);
        }
        r.chunk = std::move(made);
      }
      next.insert(records[r.begin], r.chunk);
      out.size_ += qsizetype(r.end - r.begin);
      out.chunks_.push_back(std::move(r.chunk));
    }
    byFirst_ = std::move(next);
    std::vector<const void*> order;
    order.reserve(out.chunks_.size());
    for (const auto& chunk : out.chunks_) {
      order.push_back(chunk.get());
    }
    out.changed_ = order != order_;
    order_ = std::move(order);
    return out;
  }

private:
  using ChunkPtr = std::shared_ptr<const typename FrozenList<T>::Chunk>;
  static constexpr size_t kParallelRuns = 16; // about 4,000 records
  static constexpr int kHelpers = 3;

  static bool endsChunk(const T* record) {
    quint64 x = quint64(quintptr(record));
    x ^= x >> 29;
    x *= 0x9E3779B97F4A7C15ULL;
    return (x >> 56) == 0; // one in 256
  }

  // Whether the chunk copied exactly these records, each that may have changed still as it
  // was copied.
  static bool holds(const typename FrozenList<T>::Chunk& chunk, const T* const* run, size_t n,
                    const Heard& heard) {
    if (chunk.sources.size() != n || !std::equal(run, run + n, chunk.sources.begin())) {
      return false;
    }
    if (!heard.all()) {
      for (size_t k = 0; k < n; ++k) {
        if (heard.has(run[k]) && !sameRecord(chunk.copies[qsizetype(k)], *run[k])) {
          return false;
        }
      }
      return true;
    }
    // The records lie all over the heap: ask for the next ones while comparing this one.
    constexpr size_t kAhead = 6;
    for (size_t k = 0; k < n; ++k) {
      if (k + kAhead < n) {
        const char* next = reinterpret_cast<const char*>(run[k + kAhead]);
        for (size_t at = 0; at < sizeof(T); at += 64) {
          __builtin_prefetch(next + at);
        }
      }
      if (!sameRecord(chunk.copies[qsizetype(k)], *run[k])) {
        return false;
      }
    }
    return true;
  }

  QHash<const T*, ChunkPtr> byFirst_; // the chunks of the last freeze, by their first record
  std::vector<const void*> order_;    // and in their order
};

} // namespace qj
