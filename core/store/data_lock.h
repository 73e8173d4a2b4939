#pragma once
// One writer per data folder: a lock file in the folder, held for the whole run. Two programs
// on one data file would each replace it with their own state, and the last write would win
// without a word. A lock left by a program that ended without releasing it (a crash, a power
// cut) is found stale and taken over.

#include <QLockFile>
#include <QString>

namespace qj {

class DataLock {
public:
  enum class State {
    taken,   // this process is the folder's writer
    held,    // another running program is
    unusable // no lock file can be made there (the writes will fail and report it)
  };
  struct [[nodiscard]] Outcome {
    State state;
    QString detail; // held: who holds it; unusable: why
  };

  explicit DataLock(const QString& dataDir); // the lock file is dataDir/"data.lock"
  ~DataLock();                               // releases a taken lock

  DataLock(const DataLock&) = delete;
  DataLock& operator=(const DataLock&) = delete;

  // Makes the folder when missing, then takes the lock, waiting up to waitMs for a holder that
  // is about to end (its last write).
  Outcome take(int waitMs);

  QString path() const { return path_; }
  static QString lockPath(const QString& dataDir);

private:
  QString dir_;
  QString path_;
  QLockFile lock_;
};

} // namespace qj
