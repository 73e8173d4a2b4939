#include "core/figures/code_index.h"

#include "core/books/code_digits.h"

namespace qj {

namespace {

// Four-digit codes and longer ones sit under their leading four digits; shorter digit codes
// have a top of their own past those.
int topOf(const QString& code) {
  const int top = topDigits(code);
  return top >= 0 ? top : kTopValues;
}

} // namespace

CodeIndex::CodeIndex(const QList<QString>& codes) : start_(kTopValues + 2, 0) {
  std::vector<qint64> keys(codes.size());
  for (qsizetype i = 0; i < codes.size(); ++i) {
    keys[i] = digitKey(codes[i]);
    if (keys[i] >= 0) {
      ++start_[topOf(codes[i]) + 1];
    } else if (!other_.contains(codes[i])) {
      other_.insert(codes[i], int(i));
    }
  }
  for (size_t t = 1; t < start_.size(); ++t) {
    start_[t] += start_[t - 1];
  }
  // A counting sort keeps the given order under each top, so the first of a repeat wins.
  std::vector<int> next(start_.begin(), start_.end() - 1);
  entries_.resize(start_.back());
  for (qsizetype i = 0; i < codes.size(); ++i) {
    if (keys[i] >= 0) {
      entries_[next[topOf(codes[i])]++] = {keys[i], int(i)};
    }
  }
}

int CodeIndex::indexOf(const QString& code) const {
  const qint64 key = digitKey(code);
  if (key < 0) {
    return other_.value(code, -1);
  }
  const int top = topOf(code);
  for (int e = start_[top]; e < start_[top + 1]; ++e) {
    if (entries_[e].key == key) {
      return entries_[e].index;
    }
  }
  return -1;
}

} // namespace qj
