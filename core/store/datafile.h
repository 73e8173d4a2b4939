#pragma once
// The data file's format: where it and its neighbours lie and the exact document that holds
// the whole state. Reading a document back lives in core/store/reading.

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
// file, half-made copies of an unreadable file and half-made backups. Only for the folder's writer
// (it holds the data lock), before its first write.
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
  // Which records are compared with the copies kept: every one, or only those that the store
  // heard were changed (its operations and noteEdited name them; other edits name none).
  enum class Compare { every, named };
  Snapshot(const AppStore& store, const DateTime& savedAt, Compare compare = Compare::every);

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

} // namespace datafile
} // namespace qj
