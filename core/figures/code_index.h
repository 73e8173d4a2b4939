#pragma once
// Finds the position of an account code among a fixed set of codes, once per voucher line.
// Digit codes are compared as numbers, grouped by their four leading digits so that a lookup
// looks only at the few codes under one top-level code; other codes go through a hash.

#include <QHash>
#include <QList>
#include <QString>

#include <vector>

namespace qj {

class CodeIndex {
public:
  // codes[i] gets index i; a repeated code keeps its first index.
  explicit CodeIndex(const QList<QString>& codes);

  int indexOf(const QString& code) const; // -1 when absent

private:
  struct Entry {
    qint64 key; // digitKey of the code
    int index;
  };
  std::vector<int> start_;     // entries under top value t: [start_[t], start_[t + 1])
  std::vector<Entry> entries_; // by top value, then in the given order
  QHash<QString, int> other_;  // codes that are no digit key
};

} // namespace qj
