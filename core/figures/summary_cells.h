#pragma once
// The pieces that the summary of the posted vouchers is built from, shared by its first build
// and by the updates after a change.

#include "core/books/code_digits.h"
#include "core/figures/ledger_summary.h"

#include <QHash>
#include <QList>
#include <QString>

#include <limits>
#include <utility>
#include <vector>

namespace qj::ledger {

constexpr quint64 kExactLimit = quint64(std::numeric_limits<qint64>::max());

inline quint64 sizeOf(qint64 v) { return v < 0 ? 0 - quint64(v) : quint64(v); }

inline quint64 addMagnitude(quint64 total, qint64 v) {
  quint64 out = 0;
  return __builtin_add_overflow(total, sizeOf(v), &out) ? std::numeric_limits<quint64>::max() : out;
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
    lines_.resize(codes, 0);
  }
  void add(int code, qint64 dr, qint64 cr, int lines = 1) {
    if (!lines_[code]) {
      touched_.push_back(code);
    }
    lines_[code] += lines;
    dr_[code] += quint64(dr);
    cr_[code] += quint64(cr);
  }
  void flush(std::vector<CodeSums>& out) {
    for (const int code : touched_) {
      out.push_back({code, lines_[code], qint64(dr_[code]), qint64(cr_[code])});
      dr_[code] = cr_[code] = 0;
      lines_[code] = 0;
    }
    touched_.clear();
  }

private:
  std::vector<quint64> dr_, cr_;
  std::vector<int> lines_;
  std::vector<int> touched_;
};

} // namespace qj::ledger
