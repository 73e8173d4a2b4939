#include "core/store/data_lock.h"

#include "core/store/datafile.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

namespace qj {

namespace {

// A lock file is written whole right after it is made; one that has been unreadable for this
// long is not being written by a start that is making it.
constexpr qint64 kMakingMs = 1000;

// This machine's name as a lock file holds it.
QString thisMachine() {
#ifdef Q_OS_WIN
  return qEnvironmentVariable("COMPUTERNAME");
#else
  return QSysInfo::machineHostName();
#endif
}

// The machine named in a readable lock file when it is not this one, else empty. The machine's
// id decides where the file has one; the host name where it has not.
QString otherMachine(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    return {};
  }
  const QList<QByteArray> lines = f.read(4096).split('\n');
  const QString host = QString::fromUtf8(lines.value(2)).trimmed();
  const QByteArray id = lines.value(3).trimmed();
  const bool same = !id.isEmpty()
                        ? id == QSysInfo::machineUniqueId()
                        : host.isEmpty() || host.compare(thisMachine(), Qt::CaseInsensitive) == 0;
  if (same) {
    return {};
  }
  return host.isEmpty() ? QString::fromLatin1(id) : host;
}

} // namespace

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
  const QString shown = QDir::toNativeSeparators(path_);
  const QDeadlineTimer deadline(waitMs);
  for (;;) {
    if (lock_.tryLock(0)) {
      return {State::taken, {}};
    }
    if (lock_.error() == QLockFile::PermissionError) {
      return {State::unusable, QStringLiteral("cannot create %1: permission denied").arg(shown)};
    }
    if (lock_.error() != QLockFile::LockFailedError) {
      return {State::unusable, QStringLiteral("cannot create %1").arg(shown)};
    }
    qint64 pid = 0;
    QString host;
    QString app;
    if (!lock_.getLockInfo(&pid, &host, &app)) {
      // No holder can be read from it (empty after a power cut, garbage, a folder): nobody
      // could ever prove it stale, so it is set aside, once it is surely not being made.
      const QFileInfo info(path_);
      const qint64 age = info.lastModified().msecsTo(QDateTime::currentDateTime());
      if (info.exists() && age >= 0 && age < kMakingMs) {
        QThread::msleep(20);
        continue;
      }
      const QString aside = path_ + QStringLiteral(".unreadable.") +
                            QString::number(QDateTime::currentMSecsSinceEpoch());
      if (info.exists() && !QDir().rename(path_, aside)) {
        return {State::unusable, QStringLiteral("cannot set aside %1").arg(shown)};
      }
      continue;
    }
    const QString machine = otherMachine(path_);
    if (!machine.isEmpty()) {
      // Whether that program still runs cannot be seen from here.
      return {State::elsewhere, machine};
    }
    if (deadline.hasExpired()) {
      return {State::held, QStringLiteral("%1 (pid %2, %3)").arg(shown).arg(pid).arg(host)};
    }
    // A holder on this machine that is about to end (its last write).
    if (lock_.tryLock(int(qMin<qint64>(deadline.remainingTime(), 100)))) {
      return {State::taken, {}};
    }
  }
}

} // namespace qj
