#include "core/figures/prefix_buckets.h"

#include "core/books/code_digits.h"

#include <algorithm>
#include <limits>

namespace qj {

PrefixBuckets::PrefixBuckets(const QList<QStringList>& groups)
    : groups_(groups), byTop_(kTopValues, kNone) {
  // Groups are entered in order and an entry is only ever set from kNone, so the first group
  // that can claim a code keeps it. More groups than an entry holds are told by their text.
  if (groups_.size() > std::numeric_limits<qint16>::max()) {
    std::fill(byTop_.begin(), byTop_.end(), qint16(kCompare));
    return;
  }
  for (int g = 0; g < groups_.size(); ++g) {
    for (const QString& prefix : groups_[g]) {
      const qsizetype lead = std::min<qsizetype>(prefix.size(), kTopDigits);
      const int value = leadingDigits(prefix, lead);
      if (value < 0) {
        continue; // no code with four leading digits starts with it
      }
      if (prefix.size() > kTopDigits) {
        qint16& entry = byTop_[value];
        if (entry == kNone) {
          entry = kCompare;
        }
        continue;
      }
      int span = 1;
      for (qsizetype i = lead; i < kTopDigits; ++i) {
        span *= 10;
      }
      for (int k = value * span; k < (value + 1) * span; ++k) {
        if (byTop_[k] == kNone) {
          byTop_[k] = qint16(g);
        }
      }
    }
  }
}

int PrefixBuckets::bucket(const QString& code) const {
  const int top = topDigits(code);
  if (top >= 0 && byTop_[top] != kCompare) {
    return byTop_[top];
  }
  return compareText(code);
}

int PrefixBuckets::compareText(const QString& code) const {
  for (int g = 0; g < groups_.size(); ++g) {
    for (const QString& prefix : groups_[g]) {
      if (code.startsWith(prefix)) {
        return g;
      }
    }
  }
  return kNone;
}

} // namespace qj
