#include "core/store/reading/read_books.h"

#include "core/store/atomic_file.h"
#include "core/store/reading/large_heap.h"
#include "core/store/reading/read_ahead.h"

#include <QDir>
#include <QFile>
#include <QJsonValue>

#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace qj::datafile {

namespace {

// Files of this size and more are read into a heap made ready for them.
constexpr qint64 kLargeBook = 8 << 20;

// The file's pages are mapped in one go rather than on first touch, one fault per few pages
// while the arrays are looked for. Nothing is read twice for it: the pages are in memory already
// or would be read now anyway.
void mapAtOnce(uchar* mapped, qint64 size) {
#if defined(__linux__) && defined(MADV_POPULATE_READ)
  (void)madvise(mapped, std::size_t(size), MADV_POPULATE_READ); // older kernels: nothing
#else
  (void)mapped;
  (void)size;
#endif
}

// The reading steps over one parsed document; with `ahead` (read from the same document) its
// arrays are used.
BooksRead readSteps(const QJsonObject& top, ReadAhead* ahead, ReadParts parts) {
  // Each value is kept as soon as it is read; a failure keeps what came before it.
  BooksRead out;
  out.company = readCompanyBook(top, ahead);
  if (out.company.failure) {
    out.failure = out.company.failure;
    return out;
  }

  if (hasPersonalBook(top)) {
    out.personal = readPersonalBook(top, ahead);
    if (out.personal->failure) {
      out.failure = out.personal->failure;
      return out;
    }
  }
  if (parts == ReadParts::books) {
    return out;
  }

  const QJsonValue s = top.value(QLatin1String("session"));
  if (s.isUndefined() || s.isNull()) {
    out.session.emplace();
  } else {
    QString why;
    std::optional<OaSession> read = OaSession::fromJson(s, &why);
    if (!read) {
      out.failure = Failure{QStringLiteral("session: ") + why};
      return out;
    }
    out.session = std::move(read);
  }
  out.cookieInClear = *out.session && cookieStoredInClear(s);

  const QJsonValue dm = top.value(QLatin1String("defaultMode"));
  if (!dm.isUndefined() && !dm.isNull() && !dm.isString()) {
    out.failure = Failure{QStringLiteral("defaultMode: not a string")};
    return out;
  }
  out.defaultMode = enumFromName<BookMode>(dm.toString()).value_or(BookMode::personal);

  const std::pair<const char*, std::optional<bool>*> flags[] = {{"dark", &out.dark},
                                                                {"autoStart", &out.autoStart},
                                                                {"trayOnClose", &out.trayOnClose},
                                                                {"demo", &out.demo}};
  for (const auto& [key, field] : flags) {
    const QJsonValue v = top.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) {
      *field = false;
    } else if (v.isBool()) {
      *field = v.toBool();
    } else {
      out.failure = Failure{QStringLiteral("%1: not a flag").arg(QLatin1String(key))};
      return out;
    }
  }

  const QJsonValue ob = top.value(QLatin1String("onboarded"));
  if (ob.isUndefined() || ob.isNull()) {
    out.onboarded.emplace();
  } else if (ob.isBool()) {
    out.onboarded = ob.toBool();
  } else {
    out.failure = Failure{QStringLiteral("onboarded: not a flag")};
  }
  return out;
}

} // namespace

BooksRead readBooksPlainly(const QByteArray& bytes, ReadParts parts) {
  const Result<QJsonObject> top = parseTop(bytes);
  if (!top) {
    BooksRead out;
    out.failure = top.failure();
    return out;
  }
  return readSteps(*top, nullptr, parts);
}

BooksRead readBooks(const QByteArray& bytes, ReadParts parts, int threads, qsizetype sliceBytes) {
  // A large book's arrays are read on several threads; when that gives up, the plain reading
  // decides, so an unreadable file fails the one way it always has.
  if (std::optional<ReadAhead> ahead = readAhead(bytes, threads, sliceBytes)) {
    return readSteps(ahead->top, &*ahead, parts);
  }
  return readBooksPlainly(bytes, parts);
}

Result<QByteArray> readFile(const QString& path) { return readWholeFile(path, kMaxDataFileBytes); }

BooksRead readDataFile(const QString& path) {
  BooksRead out;
  QFile f;
  if (std::optional<Failure> why = openForReading(f, path, kMaxDataFileBytes)) {
    out.failure = std::move(why);
    return out;
  }
  std::optional<LargeHeapScope> room;
  if (f.size() >= kLargeBook) {
    room.emplace(std::size_t(f.size()) * 3 / 2); // the records take about as much again
  }
  // Mapped rather than read: a large book is not held twice while it is parsed. Writes
  // replace the file by rename, so the mapped one never changes underneath.
  if (uchar* mapped = f.size() > 0 ? f.map(0, f.size()) : nullptr) {
    mapAtOnce(mapped, f.size());
    out = readBooks(QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), f.size()));
    f.unmap(mapped);
  } else if (const QByteArray bytes = f.readAll(); f.error() == QFileDevice::NoError) {
    out = readBooks(bytes);
  } else {
    out.failure =
        Failure{QStringLiteral("无法读取 %1：读取出错").arg(QDir::toNativeSeparators(path))};
  }
  return out;
}

} // namespace qj::datafile
