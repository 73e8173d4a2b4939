#pragma once
// What one reader of a large list (a write's copier, the summary of the vouchers) has heard of
// changes to its records since it last looked: either any record may have changed (an edit
// that named nothing), or only the few records named. Records added, removed, replaced or moved
// need no naming: the reader sees them by where the records lie. Naming a record too many is
// harmless; a record changed in place and not named is not compared.

#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace qj {

class Heard {
public:
  // Past this many named records, comparing them all costs no more than comparing every one.
  static constexpr size_t kMost = 64;

  bool all() const { return all_; }
  bool none() const { return !all_ && records_.empty(); }
  // Whether `record` may have changed.
  bool has(const void* record) const {
    if (all_) {
      return true;
    }
    return (mask_ & bit(record)) != 0 &&
           std::find(records_.begin(), records_.end(), record) != records_.end();
  }

  void note(const void* record) {
    if (all_) {
      return;
    }
    if (records_.size() == kMost) {
      noteAll();
      return;
    }
    records_.push_back(record);
    mask_ |= bit(record);
  }
  void noteAll() {
    all_ = true;
    records_.clear();
    mask_ = 0;
  }
  // Nothing heard: what the reader holds is up to date.
  void clear() {
    all_ = false;
    records_.clear();
    mask_ = 0;
  }

private:
  // One of 64 bits by the address: most records not named are told apart by one test.
  static quint64 bit(const void* record) {
    quint64 x = quint64(quintptr(record));
    x ^= x >> 31;
    x *= 0x9E3779B97F4A7C15ULL;
    return quint64(1) << (x >> 58);
  }

  bool all_ = true;
  std::vector<const void*> records_;
  quint64 mask_ = 0;
};

} // namespace qj
