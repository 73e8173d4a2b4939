#pragma once
// The data file: where it and its neighbours lie, the exact document that holds the whole
// state, and reading both books back from such a document. The AppStore operations boot,
// write, restore, backup and backups (datafile.cpp) are built on these.

#include "core/base/datetime.h"
#include "core/base/failure.h"
#include "core/books/models.h"
#include "core/json/json_writer.h"
#include "core/store/frozen_list.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace qj {

class AppStore;

namespace datafile {

// Data folder: APPDATA when set (on other systems than Windows else XDG_DATA_HOME or
// ~/.local/share; on Windows else the current folder), then "QingjianTallyo" and the suffix.
QString dataDir(const QString& suffix);
// Documents folder: USERPROFILE when set, else HOME (Windows: the current folder), then
// "Documents/青简账税".
QString docsDir();
QString dataFilePath(const QString& dir);                        // dir/data.json
QString tempFilePath(const QString& dataFile);                   // data.json.tmp
QString corruptCopyPath(const QString& dir, qint64 epochMillis); // dir/data.corrupt.<ms>.json
QString backupsDir(const QString& dir);                          // dir/backups
QString backupName(const DateTime& at);                          // data-2026-03-05T14-30-12.json

// Removes what writes cut short by a crash left in the data folder: the data file's temporary
// file and half-made copies of an unreadable file. Only for the folder's writer (it holds the
// data lock), before its first write.
void removeLeftovers(const QString& dir);

// Makes the folder (and its parents) when missing, and makes the folder itself readable by the
// owner only, also when it was there before. Fails when it is not a folder afterwards.
[[nodiscard]] std::optional<Failure> makePrivateDir(const QString& path);

// The state that one write stores, taken on the store's thread. The record copies share their
// texts and lists with the store's (implicit sharing), and the lists reuse the copies of the
// store's last write wherever the records are still the same (FrozenList), so taking one
// costs little even for a large book, and the file worker can encode it while the store goes
// on changing.
struct Snapshot {
  Snapshot(const AppStore& store, const DateTime& savedAt);

  BookMode mode;
  Company company;
  FrozenList<Account> accounts;
  FrozenList<Voucher> vouchers;
  FrozenList<Invoice> invoices;
  FrozenList<Employee> employees;
  FrozenList<TaxTask> tasks;
  QMap<QString, qint64> opening;
  PersonalProfile person;
  FrozenList<PersonalEntry> entries;
  FrozenList<TaxTask> personalTasks;
  OrderedJson session; // sealed here, on the store's thread; null when signed out
  bool dark, demo, autoStart, trayOnClose, onboarded;
  BookMode defaultMode;
  DateTime savedAt;
};

// The whole document, byte for byte as stored.
QByteArray encode(const Snapshot& state);
QByteArray encode(const AppStore& store, const DateTime& savedAt);
// The same bytes, handed to `out` in pieces as they are made: a write streams them straight
// into the file, so the document of a large book is never held whole.
void encode(const Snapshot& state, const std::function<void(QByteArrayView)>& out);

// The company book as read from a document, step by step: on a failure the fields read before
// it are set and the rest are not.
struct [[nodiscard]] CompanyBookRead {
  std::optional<Company> company;
  std::optional<QList<std::shared_ptr<Account>>> accounts;
  std::optional<QList<std::shared_ptr<Voucher>>> vouchers;
  std::optional<QList<std::shared_ptr<Invoice>>> invoices;
  std::optional<QList<std::shared_ptr<Employee>>> employees;
  std::optional<QList<std::shared_ptr<TaxTask>>> tasks;
  std::optional<QMap<QString, qint64>> opening;
  std::optional<Failure> failure; // the first one; none when the whole book was read
};

struct [[nodiscard]] PersonalBookRead {
  std::optional<PersonalProfile> person;
  std::optional<QList<std::shared_ptr<PersonalEntry>>> entries;
  std::optional<QList<std::shared_ptr<TaxTask>>> tasks;
  std::optional<Failure> failure;
};

// The records of a document's large arrays (companyBook's vouchers, invoices and tasks,
// personalBook's entries and tasks), read ahead in slices on several threads, and the rest of
// the document parsed as usual with those arrays left empty. An array that is not read ahead
// stays whole in `top`.
struct ReadAhead {
  QJsonObject top;
  std::optional<QList<std::shared_ptr<Voucher>>> vouchers;
  std::optional<QList<std::shared_ptr<Invoice>>> invoices;
  std::optional<QList<std::shared_ptr<TaxTask>>> tasks;
  std::optional<QList<std::shared_ptr<PersonalEntry>>> entries;
  std::optional<QList<std::shared_ptr<TaxTask>>> personalTasks;
};

// None whenever anything is out of the ordinary: bytes that do not parse, a record that does
// not read, duplicate or escaped keys where the arrays are looked for, deep nesting. The plain
// reading then decides, and it meets any failure exactly as it always has. `threads` counts
// the calling thread (0: the machine's cores, at most 4, for a document of a megabyte or more);
// a slice holds about `sliceBytes` of text.
std::optional<ReadAhead> readAhead(const QByteArray& bytes, int threads = 0,
                                   qsizetype sliceBytes = 256 * 1024);

// The top-level object of a data file's bytes.
Result<QJsonObject> parseTop(const QByteArray& bytes);
// Reads the company book (the `companyBook` object, or the top level itself in the older
// layout), stopping at the first failure. With `ahead` (whose `top` is the one given), the
// arrays read ahead are taken from there, moved out.
CompanyBookRead readCompanyBook(const QJsonObject& top, ReadAhead* ahead = nullptr);
// Whether the top level holds a personal book (a `personalBook` that is not null).
bool hasPersonalBook(const QJsonObject& top);
PersonalBookRead readPersonalBook(const QJsonObject& top, ReadAhead* ahead = nullptr);

} // namespace datafile
} // namespace qj
