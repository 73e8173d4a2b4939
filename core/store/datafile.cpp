#include "core/store/datafile.h"

#include "core/base/clock.h"
#include "core/books/seed.h"
#include "core/json/json_read.h"
#include "core/json/json_stream.h"
#include "core/json/json_writer.h"
#include "core/store/atomic_file.h"
#include "core/store/reading/large_heap.h"
#include "core/store/reading/plain_reader.h"
#include "core/store/reading/read_ahead.h"
#include "core/store/store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QRegularExpression>

#include <utility>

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

Snapshot::Snapshot(const AppStore& s, const DateTime& at)
    : mode(s.mode), company(s.company), accounts(s.frozen_.accounts.freeze(s.accounts)),
      vouchers(s.frozen_.vouchers.freeze(s.vouchers)),
      invoices(s.frozen_.invoices.freeze(s.invoices)),
      employees(s.frozen_.employees.freeze(s.employees)), tasks(s.frozen_.tasks.freeze(s.tasks)),
      opening(s.opening), person(s.person), entries(s.frozen_.entries.freeze(s.entries)),
      personalTasks(s.frozen_.personalTasks.freeze(s.personalTasks)),
      session(storedSession(s.session)), dark(s.dark), demo(s.demo), autoStart(s.autoStart),
      trayOnClose(s.trayOnClose), onboarded(s.onboarded), defaultMode(s.defaultMode), savedAt(at) {}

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

// ---- AppStore operations on the data file ----

namespace {

Failure refusedReason(const QString& dataFile) {
  return {QStringLiteral("数据文件 %1 无法读取，也未能另存副本；为保护原文件，本次运行不写入")
              .arg(QDir::toNativeSeparators(dataFile))};
}

Failure writeFailure(const Failure& why) {
  return {QStringLiteral("写入数据文件失败：") + why.reason};
}

// What a restore read from its file, handed from the worker to the store's thread.
struct Restored {
  std::optional<Failure> failure;
  datafile::CompanyBookRead company;
  std::optional<datafile::PersonalBookRead> personal;
};

// Files of this size and more are read into a heap made ready for them.
constexpr qint64 kLargeBook = 8 << 20;

Result<QByteArray> readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    return Failure{
        QStringLiteral("cannot open %1: %2").arg(QDir::toNativeSeparators(path), f.errorString())};
  }
  QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) {
    return Failure{
        QStringLiteral("cannot read %1: %2").arg(QDir::toNativeSeparators(path), f.errorString())};
  }
  return bytes;
}

} // namespace
} // namespace datafile

QString AppStore::dataDir() const { return datafile::dataDir(dataDirSuffix); }

QString AppStore::docsDir() const { return datafile::docsDir(); }

QFuture<FileOutcome> AppStore::write() {
  // A write is also the save path of in-place edits that notify nobody: what is kept from the
  // books must not outlive them. Without a snapshot to tell, every write counts as a change.
  if (!dataFile) {
    noteChange();
    return FileQueue::done({}); // before boot nothing is written
  }
  if (refused_) {
    noteChange();
    return FileQueue::done(FileOutcome::failed(*refused_));
  }
  // The state is taken here, whole, before any file work, so changes made while this write
  // waits for the disk go into the next one. Encoding a large book takes long, so it runs on
  // the worker.
  auto state = std::make_shared<const datafile::Snapshot>(*this, Clock::now());
  if (state->vouchers.changed()) {
    noteChange(); // what the figures keep is of the vouchers alone
  }
  const QString path = *dataFile;
  return files_.run<FileOutcome>([path, state] {
    const std::optional<Failure> why =
        replaceFile(path, datafile::tempFilePath(path),
                    [&state](const FileWriter& out) { datafile::encode(*state, out); });
    return why ? FileOutcome::failed(datafile::writeFailure(*why)) : FileOutcome::made(path);
  });
}

void AppStore::boot() {
  applySkin();
  const QString dir = dataDir();
  // A folder that cannot be made is not fatal here: the writes will report it.
  (void)datafile::makePrivateDir(dir);
  const QString path = datafile::dataFilePath(dir);
  dataFile = path;
  datafile::removeLeftovers(dir);
  bool sealCookieNow = false;

  if (QFileInfo::exists(path)) {
    std::optional<Failure> why;
    const auto read = [&](const QByteArray& bytes) {
      // A large book's arrays are read on several threads; when that gives up, the plain
      // reading decides, so an unreadable file fails the one way it always has.
      if (std::optional<datafile::ReadAhead> ahead = datafile::readAhead(bytes)) {
        why = readInto(ahead->top, &*ahead);
      } else if (Result<QJsonObject> top = datafile::parseTop(bytes)) {
        why = readInto(*top);
      } else {
        why = top.failure();
      }
    };
    QFile f(path);
    std::optional<LargeHeapScope> room;
    if (f.size() >= datafile::kLargeBook) {
      room.emplace(std::size_t(f.size()) * 3 / 2); // the records take about as much again
    }
    // Mapped rather than read: a large book is not held twice while it is parsed. Writes
    // replace the file by rename, so the mapped one never changes underneath.
    if (uchar* mapped =
            f.open(QIODevice::ReadOnly) && f.size() > 0 ? f.map(0, f.size()) : nullptr) {
      read(QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), f.size()));
      f.unmap(mapped);
    } else if (const Result<QByteArray> bytes = datafile::readFile(path)) {
      read(*bytes);
    } else {
      why = bytes.failure();
    }
    f.close();
    if (why) {
      // The copy is private like the data file and on the disk before any write replaces
      // the original.
      const QString copy = datafile::corruptCopyPath(dir, Clock::nowEpochMicros() / 1000);
      if (const std::optional<Failure> notCopied = copyReplacing(path, copy)) {
        // The only copy of the user's books stays untouched for the rest of the run.
        refused_ = datafile::refusedReason(path);
      }
    }
    sealCookieNow = !why && cookieInClear_;
  }

  if (accounts.isEmpty()) {
    accounts.clear();
    for (const Account& a : defaultAccounts()) {
      accounts.append(std::make_shared<Account>(a));
    }
  }
  mode = defaultMode;
  applySkin();
  // The copies that writes keep, made now while nothing waits: the first save after the start
  // then copies only what changed, as every later one does.
  datafile::Snapshot primed(*this, Clock::now());
  if (sealCookieNow) {
    // A cookie that an older version kept in clear is sealed on disk now, not at some later
    // write.
    (void)write();
  }
  emit changed();
}

std::optional<Failure> AppStore::readInto(const QJsonObject& top, datafile::ReadAhead* ahead) {
  // Each value takes effect as soon as it is read; a failure keeps what came before it.
  datafile::CompanyBookRead cb = datafile::readCompanyBook(top, ahead);
  if (cb.company)
    company = std::move(*cb.company);
  if (cb.accounts)
    accounts = std::move(*cb.accounts);
  if (cb.vouchers)
    vouchers = std::move(*cb.vouchers);
  if (cb.invoices)
    invoices = std::move(*cb.invoices);
  if (cb.employees)
    employees = std::move(*cb.employees);
  if (cb.tasks)
    tasks = std::move(*cb.tasks);
  if (cb.opening)
    opening = std::move(*cb.opening);
  if (cb.failure) {
    return cb.failure;
  }

  if (datafile::hasPersonalBook(top)) {
    datafile::PersonalBookRead pb = datafile::readPersonalBook(top, ahead);
    if (pb.person)
      person = std::move(*pb.person);
    if (pb.entries)
      entries = std::move(*pb.entries);
    if (pb.tasks)
      personalTasks = std::move(*pb.tasks);
    if (pb.failure) {
      return pb.failure;
    }
  }

  const QJsonValue s = top.value(QLatin1String("session"));
  if (s.isUndefined() || s.isNull()) {
    session.reset();
  } else {
    QString why;
    std::optional<OaSession> read = OaSession::fromJson(s, &why);
    if (!read) {
      return Failure{QStringLiteral("session: ") + why};
    }
    session = std::move(read);
  }
  cookieInClear_ = session && cookieStoredInClear(s);

  const QJsonValue dm = top.value(QLatin1String("defaultMode"));
  if (!dm.isUndefined() && !dm.isNull() && !dm.isString()) {
    return Failure{QStringLiteral("defaultMode: not a string")};
  }
  defaultMode = enumFromName<BookMode>(dm.toString()).value_or(BookMode::personal);

  const std::pair<const char*, bool*> flags[] = {
      {"dark", &dark}, {"autoStart", &autoStart}, {"trayOnClose", &trayOnClose}, {"demo", &demo}};
  for (const auto& [key, field] : flags) {
    const QJsonValue v = top.value(QLatin1String(key));
    if (v.isUndefined() || v.isNull()) {
      *field = false;
    } else if (v.isBool()) {
      *field = v.toBool();
    } else {
      return Failure{QStringLiteral("%1: not a flag").arg(QLatin1String(key))};
    }
  }

  const QJsonValue ob = top.value(QLatin1String("onboarded"));
  if (ob.isUndefined() || ob.isNull()) {
    // Files from before the first-run dialog: anyone with records has been using the books.
    onboarded = !vouchers.isEmpty() || !invoices.isEmpty() || !entries.isEmpty();
  } else if (ob.isBool()) {
    onboarded = ob.toBool();
  } else {
    return Failure{QStringLiteral("onboarded: not a flag")};
  }
  return std::nullopt;
}

QFuture<FileOutcome> AppStore::restore(const QString& file) {
  // Read and checked on the worker, after any write queued before; applied here, whole.
  // The copies that writes keep are made there too, of the records read, before anything else
  // holds them: the first write after the restore copies only what changed, as after boot.
  auto primed = std::make_shared<Freezers>();
  QFuture<std::shared_ptr<datafile::Restored>> read =
      files_.run<std::shared_ptr<datafile::Restored>>([file, primed] {
        auto r = std::make_shared<datafile::Restored>();
        const Result<QByteArray> bytes = datafile::readFile(file);
        if (!bytes) {
          r->failure = bytes.failure();
          return r;
        }
        // As in boot: the arrays read ahead when that works, else the plain reading.
        std::optional<datafile::ReadAhead> ahead = datafile::readAhead(*bytes);
        const Result<QJsonObject> top =
            ahead ? Result<QJsonObject>(ahead->top) : datafile::parseTop(*bytes);
        if (!top) {
          r->failure = top.failure();
          return r;
        }
        datafile::ReadAhead* pre = ahead ? &*ahead : nullptr;
        r->company = datafile::readCompanyBook(*top, pre);
        if (r->company.failure) {
          r->failure = r->company.failure;
          return r;
        }
        if (datafile::hasPersonalBook(*top)) {
          r->personal = datafile::readPersonalBook(*top, pre);
          r->failure = r->personal->failure;
        }
        if (!r->failure) {
          const datafile::CompanyBookRead& cb = r->company;
          (void)primed->accounts.freeze(*cb.accounts);
          (void)primed->vouchers.freeze(*cb.vouchers);
          (void)primed->invoices.freeze(*cb.invoices);
          (void)primed->employees.freeze(*cb.employees);
          (void)primed->tasks.freeze(*cb.tasks);
          if (r->personal) {
            (void)primed->entries.freeze(*r->personal->entries);
            (void)primed->personalTasks.freeze(*r->personal->tasks);
          }
        }
        return r;
      });
  return read.then(this, [this, file, primed](const std::shared_ptr<datafile::Restored>& r) {
    if (r->failure) {
      return FileOutcome::failed(QStringLiteral("恢复失败：") + r->failure->reason);
    }
    datafile::CompanyBookRead& cb = r->company;
    company = std::move(*cb.company);
    accounts = std::move(*cb.accounts); // taken as read, even when empty
    vouchers = std::move(*cb.vouchers);
    invoices = std::move(*cb.invoices);
    employees = std::move(*cb.employees);
    tasks = std::move(*cb.tasks);
    opening = std::move(*cb.opening);
    frozen_.accounts = std::move(primed->accounts);
    frozen_.vouchers = std::move(primed->vouchers);
    frozen_.invoices = std::move(primed->invoices);
    frozen_.employees = std::move(primed->employees);
    frozen_.tasks = std::move(primed->tasks);
    if (r->personal) {
      person = std::move(*r->personal->person);
      entries = std::move(*r->personal->entries);
      personalTasks = std::move(*r->personal->tasks);
      frozen_.entries = std::move(primed->entries);
      frozen_.personalTasks = std::move(primed->personalTasks);
    }
    _touch();
    return FileOutcome::made(file);
  });
}

QFuture<FileOutcome> AppStore::backup() {
  if (!dataFile) {
    return FileQueue::done(FileOutcome::failed(QStringLiteral("备份失败：数据文件尚未载入")));
  }
  if (refused_) {
    return FileQueue::done(FileOutcome::failed(*refused_));
  }
  auto state = std::make_shared<const datafile::Snapshot>(*this, Clock::now());
  const QString path = *dataFile;
  const QString dir = datafile::backupsDir(dataDir());
  const QString target = QDir(dir).filePath(datafile::backupName(Clock::now()));
  // One job: the write and then the copy of exactly what it wrote, never of a file that
  // another write is replacing.
  return files_.run<FileOutcome>([path, state, dir, target] {
    const auto failed = [](const Failure& why) {
      return FileOutcome::failed(QStringLiteral("备份失败：") + why.reason);
    };
    const auto doc = [&state](const FileWriter& out) { datafile::encode(*state, out); };
    if (const auto why = replaceFile(path, datafile::tempFilePath(path), doc)) {
      return failed(datafile::writeFailure(*why));
    }
    if (const auto why = datafile::makePrivateDir(dir)) {
      return failed(*why);
    }
    if (const auto why = copyReplacing(path, target)) {
      return failed(*why);
    }
    return FileOutcome::made(target);
  });
}

QStringList AppStore::backups() const {
  const QDir dir(datafile::backupsDir(dataDir()));
  QStringList out;
  if (!dir.exists()) {
    return out;
  }
  const QFileInfoList files =
      dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Time);
  for (const QFileInfo& f : files) {
    if (f.filePath().endsWith(QLatin1String(".json"))) {
      out.append(f.absoluteFilePath());
    }
  }
  return out;
}

} // namespace qj
