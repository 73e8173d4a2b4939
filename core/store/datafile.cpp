#include "core/store/datafile.h"

#include "core/json/json_stream.h"
#include "core/json/json_writer.h"
#include "core/store/store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace qj {
namespace datafile {

namespace {

QString envPath(const char* name) { return QDir::fromNativeSeparators(qEnvironmentVariable(name)); }

// A list of records as the value of `key`, streamed one record at a time.
template <class List> void records(JsonStream& w, const char* key, const List& list) {
  w.key(key);
  w.beginArray();
  for (const auto& r : list) {
    r.writeTo(w);
  }
  w.end();
}

} // namespace

QString dataDir(const QString& suffix) {
  QString base = envPath("APPDATA");
  if (base.isEmpty()) {
#ifdef Q_OS_WIN
    base = QDir::currentPath();
#else
    base = envPath("XDG_DATA_HOME");
    if (base.isEmpty()) {
      base = QDir(QDir::homePath()).filePath(QStringLiteral(".local/share"));
    }
#endif
  }
  return QDir(base).filePath(QStringLiteral("QingjianTallyo") + suffix);
}

QString docsDir() {
  QString base = envPath("USERPROFILE");
  if (base.isEmpty()) {
#ifdef Q_OS_WIN
    base = QDir::currentPath();
#else
    base = envPath("HOME");
    if (base.isEmpty()) {
      base = QDir::homePath();
    }
#endif
  }
  return QDir(base).filePath(QStringLiteral("Documents/青简账税"));
}

QString dataFilePath(const QString& dir) { return QDir(dir).filePath(QStringLiteral("data.json")); }

QString tempFilePath(const QString& dataFile) { return dataFile + QStringLiteral(".tmp"); }

QString corruptCopyPath(const QString& dir, qint64 epochMillis) {
  return QDir(dir).filePath(QStringLiteral("data.corrupt.%1.json").arg(epochMillis));
}

QString backupsDir(const QString& dir) { return QDir(dir).filePath(QStringLiteral("backups")); }

QString backupName(const DateTime& at) {
  QString stamp = at.toIso();
  stamp.truncate(stamp.indexOf(QLatin1Char('.')) < 0 ? stamp.size()
                                                     : stamp.indexOf(QLatin1Char('.')));
  stamp.replace(QLatin1Char(':'), QLatin1Char('-'));
  return QStringLiteral("data-") + stamp + QStringLiteral(".json");
}

void removeLeftovers(const QString& dir) {
  const QDir d(dir);
  QFile::remove(tempFilePath(dataFilePath(dir)));
  // Only the half-made copies: a finished data.corrupt.<ms>.json is the user's.
  static const QRegularExpression half(QStringLiteral("^data\\.corrupt\\.[0-9]+\\.json\\.tmp$"));
  for (const QString& name : d.entryList({QStringLiteral("data.corrupt.*.json.tmp")},
                                         QDir::Files | QDir::Hidden | QDir::System)) {
    if (half.match(name).hasMatch()) {
      QFile::remove(d.filePath(name));
    }
  }
  // A backup cut short: its copy's temporary file, never a finished data-<stamp>.json.
  const QDir backups(backupsDir(dir));
  static const QRegularExpression halfBackup(
      QStringLiteral("^data-[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}-[0-9]{2}-[0-9]{2}\\.json\\.tmp$"));
  for (const QString& name : backups.entryList({QStringLiteral("data-*.json.tmp")},
                                               QDir::Files | QDir::Hidden | QDir::System)) {
    if (halfBackup.match(name).hasMatch()) {
      QFile::remove(backups.filePath(name));
    }
  }
}

std::optional<Failure> makePrivateDir(const QString& path) {
  const QFileInfo info(path);
  constexpr QFile::Permissions kPrivate = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
  constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
  if (info.isDir()) {
    // A folder made by an older version, or by hand, may be open to others: close it to them,
    // but leave the owner's own bits, so a folder its owner made read-only stays so.
    const QFile::Permissions now = QFile::permissions(path);
    if ((now & kOthers) != 0) {
      QFile::setPermissions(path, now & kPrivate);
    }
    return std::nullopt;
  }
  const QString parent = info.absolutePath();
  // Created with its final mode, so there is no moment when others could look in.
  if (QDir().mkpath(parent)) {
    QDir().mkdir(info.absoluteFilePath(), kPrivate);
  }
  if (!QFileInfo(path).isDir()) {
    return Failure{QStringLiteral("无法创建目录 ") + QDir::toNativeSeparators(path)};
  }
  return std::nullopt;
}

namespace {

// The list's copies, compared as `compare` says; what was heard of it is then taken.
template <class T>
FrozenList<T> frozen(Freezer<T>& freezer, const QList<std::shared_ptr<T>>& live, Heard& heard,
                     Snapshot::Compare compare) {
  FrozenList<T> out =
      compare == Snapshot::Compare::named ? freezer.freeze(live, heard) : freezer.freeze(live);
  heard.clear();
  return out;
}

} // namespace

Snapshot::Snapshot(const AppStore& s, const DateTime& at, Compare compare)
    : mode(s.mode), company(s.company), accounts(s.frozen_.accounts.freeze(s.accounts)),
      vouchers(frozen(s.frozen_.vouchers, s.vouchers, s.frozen_.heard.vouchers, compare)),
      invoices(frozen(s.frozen_.invoices, s.invoices, s.frozen_.heard.invoices, compare)),
      employees(s.frozen_.employees.freeze(s.employees)), tasks(s.frozen_.tasks.freeze(s.tasks)),
      opening(s.opening), person(s.person),
      entries(frozen(s.frozen_.entries, s.entries, s.frozen_.heard.entries, compare)),
      personalTasks(s.frozen_.personalTasks.freeze(s.personalTasks)),
      session(storedSession(s.session, s.cookieProtector_)), dark(s.dark), demo(s.demo),
      autoStart(s.autoStart), trayOnClose(s.trayOnClose), onboarded(s.onboarded),
      defaultMode(s.defaultMode), savedAt(at) {}

QByteArray encode(const AppStore& s, const DateTime& savedAt) {
  return encode(Snapshot(s, savedAt));
}

namespace {

void encodeInto(JsonStream& w, const Snapshot& s) {
  w.beginObject();
  w.key("version");
  w.value(2);
  w.key("mode");
  w.value(s.mode);

  w.key("companyBook");
  w.beginObject();
  w.key("company");
  s.company.writeTo(w);
  records(w, "accounts", s.accounts);
  records(w, "vouchers", s.vouchers);
  records(w, "invoices", s.invoices);
  records(w, "employees", s.employees);
  records(w, "tasks", s.tasks);
  w.key("opening");
  w.beginObject();
  for (auto it = s.opening.cbegin(); it != s.opening.cend(); ++it) {
    w.key(it.key());
    w.value(it.value());
  }
  w.end();
  w.end();

  w.key("personalBook");
  w.beginObject();
  w.key("person");
  s.person.writeTo(w);
  records(w, "entries", s.entries);
  records(w, "tasks", s.personalTasks);
  w.end();

  w.key("session");
  w.value(s.session);
  w.key("dark");
  w.value(s.dark);
  w.key("demo");
  w.value(s.demo);
  w.key("autoStart");
  w.value(s.autoStart);
  w.key("trayOnClose");
  w.value(s.trayOnClose);
  w.key("defaultMode");
  w.value(s.defaultMode);
  w.key("onboarded");
  w.value(s.onboarded);
  w.key("savedAt");
  w.value(s.savedAt);
  w.end();
}

// Pieces of this size are handed on while a document streams: large enough for few system
// calls, small enough that the buffer is reused warm instead of growing with the book.
constexpr qsizetype kPieceBytes = 512 * 1024;

} // namespace

QByteArray encode(const Snapshot& s) {
  // A rough size guess saves most of the regrowing of a large book's buffer.
  JsonStream w(1,
               4096 + s.vouchers.size() * 640 + s.invoices.size() * 400 + s.entries.size() * 240);
  encodeInto(w, s);
  return w.take();
}

void encode(const Snapshot& s, const std::function<void(QByteArrayView)>& out) {
  JsonStream w(1, out, kPieceBytes);
  encodeInto(w, s);
  w.flush();
}

} // namespace datafile
} // namespace qj
