#pragma once
// Files of the data-file tests: whole files read and written, and the data files that a test
// boots or restores from, each of which both readers must read alike.
#include "core/store/reading/read_books.h"
#include "tests/support/books_read_dump.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

namespace qj {

// The bytes of the file at `path`; empty when it cannot be read.
inline QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Writes `bytes` as the whole file at `path`.
[[nodiscard]] inline bool writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Whether the reading through the door gives exactly what the plain reading gives, for the whole
// document and for both books alone; where they differ, both readings are printed.
inline bool readersAgree(const QByteArray& doc) {
  for (const auto parts : {datafile::ReadParts::everything, datafile::ReadParts::books}) {
    const QByteArray plain = testing::dumpRead(datafile::readBooksPlainly(doc, parts));
    const QByteArray read = testing::dumpRead(datafile::readBooks(doc, parts));
    if (read != plain) {
      qWarning("read:\n%s\nplain:\n%s", read.constData(), plain.constData());
      return false;
    }
  }
  return true;
}

// Writes `doc` as a data file that a test boots or restores from. False when the file cannot be
// written or when the two readers do not read the document alike, so that every document the
// tests load is also a case of the readers' agreement.
[[nodiscard]] inline bool writeBooksFile(const QString& path, const QByteArray& doc) {
  const bool agree = readersAgree(doc);
  return writeAll(path, doc) && agree;
}

} // namespace qj
