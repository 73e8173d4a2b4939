/*
 * Replaces files so they hold either their old or their new content, and reads only regular files
 * up to a size limit. replaceFile runs writeSynced (create or truncate the temporary file, write
 * each piece, sync, close), then renameOver, and removes the temporary file after any failure.
 * Each platform has its own pair, chosen at compile time. Every failure goes through failure(),
 * which logs the system's words and gives the user a step, a path and a reason. readWholeFile and
 * copyReplacing build on openForReading.
 */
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

QString fileStepText(FileStep step) {
  switch (step) {
  case FileStep::create:
    return QStringLiteral("无法创建");
  case FileStep::write:
    return QStringLiteral("无法写入");
  case FileStep::sync:
    return QStringLiteral("无法存到磁盘");
  case FileStep::close:
    return QStringLiteral("无法写完");
  case FileStep::replace:
    return QStringLiteral("无法替换");
  case FileStep::read:
    return QStringLiteral("无法读取");
  }
  // Reached only for a value outside the named steps.
  return QStringLiteral("无法写入");
}

QString fileErrorText(int code, bool writing) {
#ifdef Q_OS_WIN
  switch (code) {
  case ERROR_DISK_FULL:
  case ERROR_HANDLE_DISK_FULL:
    return QStringLiteral("磁盘已满");
  case ERROR_ACCESS_DENIED:
    return writing ? QStringLiteral("没有写入权限") : QStringLiteral("没有读取权限");
  case ERROR_WRITE_PROTECT:
    return QStringLiteral("磁盘处于写保护状态");
  case ERROR_SHARING_VIOLATION:
  case ERROR_LOCK_VIOLATION:
    return QStringLiteral("文件正被其他程序占用");
  case ERROR_FILE_NOT_FOUND:
    return QStringLiteral("文件不存在");
  case ERROR_PATH_NOT_FOUND:
    return QStringLiteral("所在文件夹不存在");
  case ERROR_FILENAME_EXCED_RANGE:
    return QStringLiteral("路径太长");
  default:
    break;
  }
#else
  switch (code) {
  case ENOSPC:
  case EDQUOT:
    return QStringLiteral("磁盘已满");
  case EFBIG:
    return QStringLiteral("文件超出系统允许的大小");
  case EACCES:
  case EPERM:
    return writing ? QStringLiteral("没有写入权限") : QStringLiteral("没有读取权限");
  case EROFS:
    return QStringLiteral("磁盘只读");
  case EISDIR:
    return QStringLiteral("是一个文件夹");
  case ENOENT:
    return QStringLiteral("所在文件夹不存在");
  case ENOTDIR:
    return QStringLiteral("路径中有一项不是文件夹");
  case EBUSY:
  case ETXTBSY:
    return QStringLiteral("文件正被占用");
  case EIO:
    return QStringLiteral("磁盘读写出错");
  case ENAMETOOLONG:
    return QStringLiteral("路径太长");
  case ENOTEMPTY:
  case EEXIST:
    return QStringLiteral("是一个不空的文件夹");
  default:
    break;
  }
#endif
  // A code not listed above is shown as its number.
  return QStringLiteral("系统错误 %1").arg(code);
}

namespace {

int lastError() {
#ifdef Q_OS_WIN
  return int(GetLastError());
#else
  return errno;
#endif
}

// Takes the system's error code first, before anything else can change it. The reason is
// for the user; the system's own words go to the log.
Failure failure(FileStep step, const QString& path, int code = lastError()) {
  const QString shown = QDir::toNativeSeparators(path);
  qWarning("file %s: %s", qPrintable(shown), qPrintable(qt_error_string(code)));
  // Windows says only "access denied" where a folder stands in the file's place.
  const QString why = QFileInfo(path).isDir() ? QStringLiteral("是一个文件夹")
                                              : fileErrorText(code, step != FileStep::read);
  // For example "无法创建 data.json.tmp：磁盘已满": step text, a space, the native path, a full-width
  // colon, then the reason.
  return {fileStepText(step) + u' ' + shown + QStringLiteral("：") + why};
}

#ifdef Q_OS_WIN

std::wstring wide(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// The result is ignored; this only cleans up after a failure.
void removeFile(const QString& path) { DeleteFileW(wide(path).c_str()); }

std::optional<Failure> writeSynced(const QString& tmpPath, const FileProducer& produce) {
  // Share mode 0 keeps other handles off the temporary file while it is written; CREATE_ALWAYS
  // truncates one that exists.
  HANDLE h = CreateFileW(wide(tmpPath).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    return failure(FileStep::create, tmpPath);
  }
  std::optional<Failure> why;
  produce([&](QByteArrayView bytes) {
    const char* p = bytes.data();
    qint64 left = bytes.size();
    // The `!why` test also makes every piece handed over after a failure a no-op.
    while (left > 0 && !why) {
      // WriteFile takes a DWORD count, so a piece is written in calls of at most 1 GiB; a 3 GiB
      // piece takes three calls.
      const DWORD chunk = DWORD(qMin<qint64>(left, 1 << 30));
      DWORD done = 0;
      if (!WriteFile(h, p, chunk, &done, nullptr)) {
        why = failure(FileStep::write, tmpPath);
      }
      p += done;
      left -= done;
    }
  });
  // The handle is closed in every case, but a close failure is kept only when nothing failed
  // before, so the first error is the one reported.
  if (!why && !FlushFileBuffers(h)) {
    why = failure(FileStep::sync, tmpPath);
  }
  if (!CloseHandle(h) && !why) {
    why = failure(FileStep::close, tmpPath);
  }
  return why;
}

std::optional<Failure> renameOver(const QString& tmpPath, const QString& path) {
  // MOVEFILE_WRITE_THROUGH makes the move return only once it is on disk.
  if (!MoveFileExW(wide(tmpPath).c_str(), wide(path).c_str(),
                   MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return failure(FileStep::replace, path);
  }
  return std::nullopt;
}

#else

void removeFile(const QString& path) { ::unlink(QFile::encodeName(path).constData()); }

std::optional<Failure> writeSynced(const QString& tmpPath, const FileProducer& produce) {
  const QByteArray name = QFile::encodeName(tmpPath);
  // The 0600 mode applies only when the file is created; a truncated existing file keeps its mode.
  const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) {
    return failure(FileStep::create, tmpPath);
  }
  std::optional<Failure> why;
  produce([&](QByteArrayView bytes) {
    const char* p = bytes.data();
    qint64 left = bytes.size();
    while (left > 0 && !why) {
      // write may take fewer bytes than asked, so the loop goes on from where it stopped.
      const ssize_t done = ::write(fd, p, size_t(left));
      if (done < 0) {
        // An interrupted write is retried. For any other error the continue ends the loop, since
        // `why` is now set.
        if (errno != EINTR) {
          why = failure(FileStep::write, tmpPath);
        }
        continue;
      }
      p += done;
      left -= done;
    }
  });
  // Synced before the rename, so the name never points at content that is not yet on disk.
  if (!why && ::fsync(fd) != 0) {
    why = failure(FileStep::sync, tmpPath);
  }
  if (::close(fd) != 0 && !why) {
    why = failure(FileStep::close, tmpPath);
  }
  return why;
}

std::optional<Failure> renameOver(const QString& tmpPath, const QString& path) {
  if (::rename(QFile::encodeName(tmpPath).constData(), QFile::encodeName(path).constData()) != 0) {
    return failure(FileStep::replace, path);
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
  // Wraps the buffer as a producer that writes it in one piece.
  return replaceFile(path, tmpPath, [&bytes](const FileWriter& write) { write(bytes); });
}

std::optional<Failure> replaceFile(const QString& path, const QString& tmpPath,
                                   const FileProducer& produce) {
  // The rename runs only after a complete, synced write, so `path` is never replaced by a partial
  // file.
  std::optional<Failure> why = writeSynced(tmpPath, produce);
  if (!why) {
    why = renameOver(tmpPath, path);
  }
  // This also covers a failed rename, which leaves the temporary file behind.
  if (why) {
    // Whatever part of it was written goes: it holds nothing anyone could use.
    removeFile(tmpPath);
  }
  return why;
}

std::optional<Failure> openForReading(QFile& file, const QString& path, qint64 maxBytes) {
  const QString shown = QDir::toNativeSeparators(path);
  const auto refused = [&shown](const QString& why) {
    return Failure{fileStepText(FileStep::read) + u' ' + shown + QStringLiteral("：") + why};
  };
  const QString tooLarge =
      QStringLiteral("文件过大（超过 %1 MB），不像是账套文件").arg(maxBytes / (1024 * 1024));
#ifdef Q_OS_WIN
  const QFileInfo info(path);
  // Windows checks by path before opening, in this order: existence, folder, other non-regular
  // file, size.
  if (!info.exists()) {
    return refused(QStringLiteral("文件不存在"));
  }
  if (info.isDir()) {
    return refused(QStringLiteral("是一个文件夹"));
  }
  if (!info.isFile()) {
    return refused(QStringLiteral("不是普通文件"));
  }
  if (info.size() > maxBytes) {
    return refused(tooLarge);
  }
  file.setFileName(path);
  if (!file.open(QIODevice::ReadOnly)) {
    qWarning("file %s: %s", qPrintable(shown), qPrintable(file.errorString()));
    // The reason is chosen only by readability; Qt's own message goes to the log.
    return refused(info.isReadable() ? QStringLiteral("读取出错") : QStringLiteral("没有读取权限"));
  }
#else
  // Not waiting for a writer: a pipe in the file's place opens at once, and is refused below.
  const QByteArray name = QFile::encodeName(path);
  int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == EWOULDBLOCK) {
    // Only a regular file answers so: another program holds a lease on it (a file server) and
    // lets go shortly; wait for it as any reader does.
    fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
  }
  if (fd < 0) {
    const int code = errno;
    qWarning("file %s: %s", qPrintable(shown), qPrintable(qt_error_string(code)));
    // A missing file is reported as missing here, where fileErrorText would name a missing folder.
    return refused(code == ENOENT ? QStringLiteral("文件不存在") : fileErrorText(code, false));
  }
  // Until QFile owns the descriptor, each refusal must close it.
  const auto fail = [fd, &refused](const QString& why) {
    ::close(fd);
    return refused(why);
  };
  struct stat st {};
  // fstat on the open descriptor checks what was actually opened, a link's target included.
  if (::fstat(fd, &st) != 0) {
    return fail(fileErrorText(errno, false));
  }
  if (S_ISDIR(st.st_mode)) {
    return fail(QStringLiteral("是一个文件夹"));
  }
  if (!S_ISREG(st.st_mode)) {
    return fail(QStringLiteral("不是普通文件"));
  }
  if (st.st_size > maxBytes) {
    return fail(tooLarge);
  }
  // Blocking is restored so reads behave normally; if fcntl fails, the descriptor stays
  // non-blocking.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags != -1) {
    (void)::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  }
  // With AutoCloseHandle, QFile closes the descriptor from here on; if the open fails, `fail`
  // closes it.
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    return fail(QStringLiteral("读取出错"));
  }
#endif
  return std::nullopt;
}

Result<QByteArray> readWholeFile(const QString& path, qint64 maxBytes) {
  QFile src;
  if (std::optional<Failure> why = openForReading(src, path, maxBytes)) {
    return *why;
  }
  QByteArray bytes = src.readAll();
  // Tells a read failure apart from an empty file, which also gives an empty array.
  if (src.error() != QFileDevice::NoError) {
    // QFile keeps no error code of the system, only its words.
    const QString shown = QDir::toNativeSeparators(path);
    qWarning("file %s: %s", qPrintable(shown), qPrintable(src.errorString()));
    return Failure{fileStepText(FileStep::read) + u' ' + shown + QStringLiteral("：读取出错")};
  }
  return bytes;
}

std::optional<Failure> copyReplacing(const QString& from, const QString& to, qint64 maxBytes) {
  const Result<QByteArray> bytes = readWholeFile(from, maxBytes);
  if (!bytes) {
    return bytes.failure();
  }
  // For example "data.json" is written through "data.json.tmp"; if the read fails, `to` is not
  // touched.
  return replaceFile(to, to + QStringLiteral(".tmp"), *bytes);
}

} // namespace qj
