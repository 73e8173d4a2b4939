#include "core/store/data_lock.h"

#include "core/store/datafile.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>
#include <functional>
#include <optional>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qj {

namespace {

// A lock file is written whole right after it is made; one that has been unreadable for this
// long is not being written by a start that is making it.
constexpr qint64 kMakingMs = 1000;
// Pause before looking again at a lock that is being made, or whose running holder wrote
// nothing readable.
constexpr int kLookAgainMs = 20;

// This machine's name as a lock file holds it.
QString thisMachine() {
#ifdef Q_OS_WIN
  return qEnvironmentVariable("COMPUTERNAME");
#else
  return QSysInfo::machineHostName();
#endif
}

// Who wrote a readable lock file when it is not this system: the machine's id decides where
// the file has one; the host name where it has not. None for this system.
std::optional<DataLock::Outcome> writtenElsewhere(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  const QList<QByteArray> lines = f.read(4096).split('\n');
  const QString host = QString::fromUtf8(lines.value(2)).trimmed();
  const QByteArray id = lines.value(3).trimmed();
  const bool sameName = host.compare(thisMachine(), Qt::CaseInsensitive) == 0;
  if (id.isEmpty()) {
    if (host.isEmpty() || sameName) {
      return std::nullopt;
    }
    return DataLock::Outcome{DataLock::State::elsewhere, host};
  }
  if (id == QSysInfo::machineUniqueId()) {
    return std::nullopt;
  }
  if (sameName) {
    return DataLock::Outcome{DataLock::State::otherSystem, host};
  }
  return DataLock::Outcome{DataLock::State::elsewhere,
                           host.isEmpty() ? QString::fromLatin1(id) : host};
}

enum class Aside {
  moved,     // set aside
  changed,   // what stood there has gone or become a lock: look again
  beingMade, // a start has just made it and is writing it
  held,      // a running program holds it, though what it wrote cannot be read
  failed
};

#ifdef Q_OS_UNIX

// Closes on leaving the scope, which also lets go of a lock taken on it.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) {
      ::close(fd);
    }
  }
};

bool madeJustNow(const struct stat& st) {
  const qint64 madeMs = qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
  const qint64 age = QDateTime::currentMSecsSinceEpoch() - madeMs;
  return age >= 0 && age < kMakingMs;
}

// Renames `from` to `to` unless `to` exists.
bool renameNoReplace(const QByteArray& from, const QByteArray& to) {
#ifdef Q_OS_LINUX
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) {
    return true;
  }
  if (errno != EINVAL && errno != ENOSYS) {
    return false;
  }
#endif
  struct stat st {};
  if (::lstat(to.constData(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.constData(), to.constData()) == 0;
}

// Sets aside what stands at `path`, when it is still what was found: nothing a running program
// holds or a start is making. Starts of one folder do this one at a time, so two that found the
// same leftover cannot move the lock that one of them made meanwhile.
Aside setAside(const QString& dir, const QString& path, const std::function<bool()>& unreadable) {
  Fd guard{::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (guard.fd >= 0) {
    // Where folders cannot be locked, the checks below still hold.
    while (::flock(guard.fd, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  const QByteArray name = QFile::encodeName(path);
  struct stat st {};
  if (::lstat(name.constData(), &st) != 0) {
    return errno == ENOENT ? Aside::changed : Aside::failed;
  }
  // Only a plain file can be a lock that a program made; a link, a folder or anything else is
  // moved as it is (a link, not what it points to).
  Fd file;
  if (S_ISREG(st.st_mode)) {
    // Looked at before its lock is tried: a start that has just made the file locks it only
    // after making it, and must not find it locked by this look.
    if (madeJustNow(st)) {
      return Aside::beingMade;
    }
    file.fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (file.fd >= 0) {
      struct stat opened {};
      if (::fstat(file.fd, &opened) != 0 || opened.st_dev != st.st_dev ||
          opened.st_ino != st.st_ino) {
        return Aside::changed;
      }
      // A running holder keeps its lock file locked for the whole run.
      if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        return Aside::held;
      }
    }
    if (!unreadable()) {
      return Aside::changed;
    }
  }
  const qint64 ms = QDateTime::currentMSecsSinceEpoch();
  for (int n = 0; n < 100; ++n) {
    const QString aside = path + QStringLiteral(".unreadable.") + QString::number(ms + n);
    if (renameNoReplace(name, QFile::encodeName(aside))) {
      return Aside::moved;
    }
    if (errno != EEXIST) {
      break;
    }
  }
  return Aside::failed;
}

#else

// A lock file that a running program holds open cannot be renamed here, so a rename never
// moves a live lock.
Aside setAside(const QString&, const QString& path, const std::function<bool()>& unreadable) {
  const QFileInfo info(path);
  if (!info.exists() && !info.isSymLink()) {
    return Aside::changed;
  }
  if (info.isFile() && !info.isSymLink()) {
    const qint64 age = info.lastModified().msecsTo(QDateTime::currentDateTime());
    if (age >= 0 && age < kMakingMs) {
      return Aside::beingMade;
    }
    if (!unreadable()) {
      return Aside::changed;
    }
  }
  const QString aside =
      path + QStringLiteral(".unreadable.") + QString::number(QDateTime::currentMSecsSinceEpoch());
  if (QDir().rename(path, aside)) {
    return Aside::moved;
  }
  return QFileInfo::exists(path) ? Aside::failed : Aside::changed;
}

#endif

// What earlier starts set aside named no holder and holds no books. A folder may hold
// something of someone's and stays.
void clearSetAside(const QString& dir) {
  const QFileInfoList found = QDir(dir).entryInfoList({QStringLiteral("data.lock.unreadable.*")},
                                                      QDir::AllEntries | QDir::System |
                                                          QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QFileInfo& f : found) {
    if (f.isSymLink() || !f.isDir()) {
      QFile::remove(f.filePath());
    }
  }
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
  const auto unreadable = [this] {
    qint64 pid = 0;
    QString host;
    QString app;
    return !lock_.getLockInfo(&pid, &host, &app);
  };
  bool setAsideFailed = false;
  for (;;) {
    if (lock_.tryLock(0)) {
      clearSetAside(dir_);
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
      // No holder can be read from it (empty after a power cut, garbage, a folder, a link to
      // nowhere): nobody could ever prove it stale, so it is set aside, once it is surely not
      // being made.
      switch (setAside(dir_, path_, unreadable)) {
      case Aside::moved:
      case Aside::changed:
        setAsideFailed = false;
        continue;
      case Aside::beingMade:
        QThread::msleep(kLookAgainMs);
        continue;
      case Aside::held:
        if (deadline.hasExpired()) {
          return {State::held, shown};
        }
        QThread::msleep(kLookAgainMs);
        continue;
      case Aside::failed:
        // Once more from the start: what stands there may have changed meanwhile.
        if (setAsideFailed) {
          return {State::unusable, QStringLiteral("cannot set aside %1").arg(shown)};
        }
        setAsideFailed = true;
        continue;
      }
      continue;
    }
    if (std::optional<Outcome> there = writtenElsewhere(path_)) {
      // Whether that program still runs cannot be seen from here.
      return *there;
    }
    if (deadline.hasExpired()) {
      return {State::held, QStringLiteral("%1 (pid %2, %3)").arg(shown).arg(pid).arg(host)};
    }
    // A holder on this machine that is about to end (its last write).
    if (lock_.tryLock(int(qMin<qint64>(deadline.remainingTime(), 100)))) {
      clearSetAside(dir_);
      return {State::taken, {}};
    }
  }
}

} // namespace qj
