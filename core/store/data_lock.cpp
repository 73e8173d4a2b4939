#include "core/store/data_lock.h"

#include "core/store/datafile.h"

#include <QDir>

namespace qj {

DataLock::DataLock(const QString& dataDir) : dir_(dataDir), path_(lockPath(dataDir)), lock_(path_) {
  // Only a dead holder makes a lock stale. An age limit would let a second program take the
  // folder from a first one that has simply been running for a while.
  lock_.setStaleLockTime(0);
}

DataLock::~DataLock() = default;

QString DataLock::lockPath(const QString& dataDir) {
  return QDir(dataDir).filePath(QStringLiteral("data.lock"));
}

DataLock::Outcome DataLock::take(int waitMs) {
  if (std::optional<Failure> why = datafile::makePrivateDir(dir_)) {
    return {State::unusable, why->reason};
  }
  if (lock_.tryLock(waitMs)) {
    return {State::taken, {}};
  }
  const QString shown = QDir::toNativeSeparators(path_);
  switch (lock_.error()) {
  case QLockFile::LockFailedError: {
    qint64 pid = 0;
    QString host;
    QString app;
    if (lock_.getLockInfo(&pid, &host, &app)) {
      return {State::held, QStringLiteral("%1 (pid %2, %3)").arg(shown).arg(pid).arg(host)};
    }
    return {State::held, shown};
  }
  case QLockFile::PermissionError:
    return {State::unusable, QStringLiteral("cannot create %1: permission denied").arg(shown)};
  default:
    return {State::unusable, QStringLiteral("cannot create %1").arg(shown)};
  }
}

} // namespace qj
