#pragma once
// One writer per data folder: a lock file in the folder, held for the whole run. Two programs
// on one data file would each replace it with their own state, and the last write would win
// without a word. A lock left by a program that ended without releasing it (a crash, a power
// cut) is found stale and taken over, and so is one that names no holder at all (empty,
// garbage, a folder, a link to nowhere). One written on another machine or under another
// system (a roaming data folder, a second system on this computer) is left alone: whether its
// program still runs cannot be seen from here.

#include <QLockFile>
#include <QString>

namespace qj {

class DataLock {
public:
  enum class State {
    taken,     // this process is the folder's writer
    held,      // another running program is
    elsewhere, // a program on another machine is, or was when it ended without releasing it
    // A program on a system with this computer's name but another machine id is, or was:
    // another system installed on this computer, or another computer of the same name.
    otherSystem,
    unusable // no lock file can be made there (the writes will fail and report it)
  };
  struct [[nodiscard]] Outcome {
    State state;
    QString detail; // held: who holds it; elsewhere, otherSystem: the machine's name; unusable: why
  };

  explicit DataLock(const QString& dataDir); // the lock file is dataDir/"data.lock"
  ~DataLock();                               // releases a taken lock

  DataLock(const DataLock&) = delete;
  DataLock& operator=(const DataLock&) = delete;

  // Makes the folder when missing, then takes the lock, waiting up to waitMs for a holder on
  // this machine that is about to end (its last write). A lock file that names no holder and
  // that no running program holds is set aside beside it ("data.lock.unreadable.<ms>"); of
  // starts that find it at once, one becomes the writer. Once the lock is taken, the files set
  // aside are removed.
  Outcome take(int waitMs);

  QString path() const { return path_; }
  static QString lockPath(const QString& dataDir);

private:
  QString dir_;
  QString path_;
  QLockFile lock_;
};

} // namespace qj
