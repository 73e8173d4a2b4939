#include "core/store/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qj {

namespace {

int lastError() {
#ifdef Q_OS_WIN
  return int(GetLastError());
#else
  return errno;
#endif
}

// Takes the system's error code first, before anything else can change it.
Failure failure(const char* step, const QString& path, int code = lastError()) {
  return {QStringLiteral("%1 %2: %3")
              .arg(QLatin1String(step), QDir::toNativeSeparators(path), qt_error_string(code))};
}

#ifdef Q_OS_WIN

std::wstring wide(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

void removeFile(const QString& path) { DeleteFileW(wide(path).c_str()); }

std::optional<Failure> writeSynced(const QString& tmpPath, const FileProducer& produce) {
  HANDLE h = CreateFileW(wide(tmpPath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    return failure("cannot create", tmpPath);
  }
  std::optional<Failure> why;
  produce([&](QByteArrayView bytes) {
    const char* p = bytes.data();
    qint64 left = bytes.size();
    while (left > 0 && !why) {
      const DWORD chunk = DWORD(qMin<qint64>(left, 1 << 30));
      DWORD done = 0;
      if (!WriteFile(h, p, chunk, &done, nullptr)) {
        why = failure("cannot write", tmpPath);
      }
      p += done;
      left -= done;
    }
  });
  if (!why && !FlushFileBuffers(h)) {
    why = failure("cannot flush", tmpPath);
  }
  if (!CloseHandle(h) && !why) {
    why = failure("cannot close", tmpPath);
  }
  return why;
}

std::optional<Failure> renameOver(const QString& tmpPath, const QString& path) {
  if (!MoveFileExW(wide(tmpPath).c_str(), wide(path).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return failure("cannot replace", path);
  }
  return std::nullopt;
}

#else

void removeFile(const QString& path) { ::unlink(QFile::encodeName(path).constData()); }

std::optional<Failure> writeSynced(const QString& tmpPath, const FileProducer& produce) {
  const QByteArray name = QFile::encodeName(tmpPath);
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    return failure("cannot create", tmpPath);
  }
  std::optional<Failure> why;
  produce([&](QByteArrayView bytes) {
    const char* p = bytes.data();
    qint64 left = bytes.size();
    while (left > 0 && !why) {
      const ssize_t done = ::write(fd, p, size_t(left));
      if (done < 0) {
        if (errno != EINTR) {
          why = failure("cannot write", tmpPath);
        }
        continue;
      }
      p += done;
      left -= done;
    }
  });
  if (!why && ::fsync(fd) != 0) {
    why = failure("cannot sync", tmpPath);
  }
  if (::close(fd) != 0 && !why) {
    why = failure("cannot close", tmpPath);
  }
  return why;
}

std::optional<Failure> renameOver(const QString& tmpPath, const QString& path) {
  if (::rename(QFile::encodeName(tmpPath).constData(), QFile::encodeName(path).constData()) != 0) {
    return failure("cannot replace", path);
  }
  // Make the rename itself durable; a failure here leaves a complete file either way.
  const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
  const int dfd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return std::nullopt;
}

#endif

} // namespace

std::optional<Failure> replaceFile(const QString& path, const QString& tmpPath,
                                   const QByteArray& bytes) {
  return replaceFile(path, tmpPath, [&bytes](const FileWriter& write) { write(bytes); });
}

std::optional<Failure> replaceFile(const QString& path, const QString& tmpPath,
                                   const FileProducer& produce) {
  std::optional<Failure> why = writeSynced(tmpPath, produce);
  if (!why) {
    why = renameOver(tmpPath, path);
  }
  if (why) {
    // Whatever part of it was written goes: it holds nothing anyone could use.
    removeFile(tmpPath);
  }
  return why;
}

std::optional<Failure> copyReplacing(const QString& from, const QString& to) {
  QFile src(from);
  if (!src.open(QIODevice::ReadOnly)) {
    return Failure{QStringLiteral("cannot read %1: %2")
                       .arg(QDir::toNativeSeparators(from), src.errorString())};
  }
  const QByteArray bytes = src.readAll();
  if (src.error() != QFileDevice::NoError) {
    return Failure{QStringLiteral("cannot read %1: %2")
                       .arg(QDir::toNativeSeparators(from), src.errorString())};
  }
  return replaceFile(to, to + QStringLiteral(".tmp"), bytes);
}

} // namespace qj
