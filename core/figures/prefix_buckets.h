#pragma once
// Sorts account codes into groups of code prefixes, fast enough to ask once per voucher line.
// Codes whose first four characters are digits are settled by a table over those four digits;
// only codes under a longer prefix, and codes that are not digits, compare text.

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

namespace qj {

class PrefixBuckets {
public:
  // Group i holds the prefixes of bucket i. A code falls into the first group that has a prefix
  // it starts with, so a code matched by two prefixes of one group is still counted once.
  explicit PrefixBuckets(const QList<QStringList>& groups);

  static constexpr int kNone = -1;
  int bucket(const QString& code) const; // kNone when no prefix matches

private:
  static constexpr int kCompare = -2; // the four digits do not settle it

  int compareText(const QString& code) const;

  QList<QStringList> groups_;
  // Bucket by the value of a code's four leading digits. Narrow, as the figures make one per
  // call: the table is filled and read anew each time, and the smaller it is the less of what
  // the figures read it pushes out of the cache.
  std::vector<qint16> byTop_;
};

} // namespace qj
