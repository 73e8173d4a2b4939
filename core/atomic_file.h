#pragma once
// Replacing a file so that it always holds either its old or its new content, also across a
// crash or power cut: write a temporary file, sync it to disk, then rename it over the file.
// QFile::rename refuses to replace and QSaveFile picks its own temporary name, hence this.

#include <QByteArray>
#include <QString>

namespace qj {

// Writes `bytes` to `tmpPath` (created readable by the owner only, or truncated), syncs it and
// renames it over `path`. Returns "" on success, else the reason; `path` is untouched then.
QString replaceFile(const QString& path, const QString& tmpPath, const QByteArray& bytes);

// Copies `from` over `to` the same way, through `to` + ".tmp".
QString copyReplacing(const QString& from, const QString& to);

} // namespace qj
