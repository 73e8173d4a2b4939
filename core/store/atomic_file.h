#pragma once
// Replacing a file so that it always holds either its old or its new content, also across a
// crash or power cut: write a temporary file, sync it to disk, then rename it over the file.
// QFile::rename refuses to replace and QSaveFile picks its own temporary name, hence this.

#include "core/base/failure.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <limits>
#include <optional>

class QFile;

namespace qj {

// Writes `bytes` to `tmpPath` (created readable by the owner only, or truncated), syncs it and
// renames it over `path`. On a failure `path` is untouched and `tmpPath` removed, so a full
// disk does not stay full of a half-written file.
[[nodiscard]] std::optional<Failure> replaceFile(const QString& path, const QString& tmpPath,
                                                 const QByteArray& bytes);

// The same for content made piece by piece: `produce` hands each piece to the writer it is
// given, in order, so a large file never has to sit in memory whole. After a failed write the
// writer ignores the rest, and the failure is returned once `produce` is done.
using FileWriter = std::function<void(QByteArrayView)>;
using FileProducer = std::function<void(const FileWriter&)>;
[[nodiscard]] std::optional<Failure> replaceFile(const QString& path, const QString& tmpPath,
                                                 const FileProducer& produce);

inline constexpr qint64 kAnySize = std::numeric_limits<qint64>::max();

// Opens `file` on `path` for reading when that is a regular file (also through a link) of at
// most `maxBytes`. Anything else fails without a byte read: a pipe would block the open until
// a writer came, a device such as /dev/zero never ends, a larger file takes that much memory.
[[nodiscard]] std::optional<Failure> openForReading(QFile& file, const QString& path,
                                                    qint64 maxBytes = kAnySize);

// Reads a whole regular file of at most `maxBytes`; a failure names the file and why in the
// user's words.
[[nodiscard]] Result<QByteArray> readWholeFile(const QString& path, qint64 maxBytes = kAnySize);

// Copies `from` (read as readWholeFile does) over `to` the same way, through `to` + ".tmp": the
// copy is private and on the disk when this returns.
[[nodiscard]] std::optional<Failure> copyReplacing(const QString& from, const QString& to,
                                                   qint64 maxBytes = kAnySize);

// The reasons of these failures are for the user: the step, the file and what went wrong, in
// Chinese ("无法创建 …data.json.tmp：是一个文件夹"); the system's own words go to the log.
enum class FileStep { create, write, sync, close, replace, read };
QString fileStepText(FileStep step); // 无法创建, 无法写入, ...
// What a system error code (errno, or GetLastError on Windows) means for a file: 磁盘已满,
// 没有写入权限 (没有读取权限 when not `writing`), 是一个文件夹, ...
QString fileErrorText(int code, bool writing = true);

} // namespace qj
