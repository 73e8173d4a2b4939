#include "core/prefix_buckets.h"

#include <algorithm>

namespace qj {

namespace {

constexpr int kTopDigits = 4;
constexpr int kTableSize = 10000; // 10^kTopDigits

// The value of the first n characters when all are ASCII digits, else -1.
int leadingDigits(const QString& text, qsizetype n) {
  int value = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') {
      return -1;
    }
    value = value * 10 + int(c - u'0');
  }
  return value;
}

} // namespace

PrefixBuckets::PrefixBuckets(const QList<QStringList>& groups)
    : groups_(groups), byTop_(kTableSize, kNone) {
  // Groups are entered in order and an entry is only ever set from kNone, so the first group
  // that can claim a code keeps it.
  for (int g = 0; g < groups_.size(); ++g) {
    for (const QString& prefix : groups_[g]) {
      const qsizetype lead = std::min<qsizetype>(prefix.size(), kTopDigits);
      const int value = leadingDigits(prefix, lead);
      if (value < 0) {
        continue; // no code with four leading digits starts with it
      }
      if (prefix.size() > kTopDigits) {
        int& entry = byTop_[value];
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
          byTop_[k] = g;
        }
      }
    }
  }
}

int PrefixBuckets::bucket(const QString& code) const {
  if (code.size() >= kTopDigits) {
    const int value = leadingDigits(code, kTopDigits);
    if (value >= 0 && byTop_[value] != kCompare) {
      return byTop_[value];
    }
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
