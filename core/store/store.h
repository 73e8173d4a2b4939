#pragma once
// The one state object of the program: both books, the stored login and the settings, with
// the operations that change them. Screens read the fields directly; every changing operation
// notifies (`changed`) and schedules a write of the data file 500 ms after the last change.
//
// Records sit in the lists as shared pointers, so an editor that holds one keeps working on
// that very record; an operation that replaces a record or list drops the old ones from the
// store (the holder's copy stays valid but is no longer the store's).
//
// Everything here runs on the thread that owns the store (the UI thread). File work runs on
// the store's own worker, one job at a time in the order started.

#include "core/base/datetime.h"
#include "core/base/failure.h"
#include "core/books/enums.h"
#include "core/books/models.h"
#include "core/books/seed.h"
#include "core/books/session.h"
#include "core/store/file_queue.h"
#include "core/store/frozen_list.h"
#include "core/store/heard.h"
#include "core/store/voucher_places.h"

#include <QFuture>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <future>
#include <memory>
#include <mutex>
#include <optional>

namespace qj {

namespace datafile {
struct BooksRead;
struct Snapshot;
} // namespace datafile
namespace ledger {
class Tracker;
}

// Something boot set aside that the user cannot see for themselves (an unreadable data file
// and where its copy went, a login whose cookie could not be opened): the first screen shows
// it, start-up logs it.
struct BootNotice {
  QString title;   // for the user
  QString message; // for the user; paths in the system's own form
  QString detail;  // why, as the reading or the protection said it; for the log only
};

class AppStore : public QObject {
  Q_OBJECT

public:
  explicit AppStore(QObject* parent = nullptr); // a new store; tests build their own
  ~AppStore() override;                         // waits for queued file work

  static AppStore& I(); // the program's store, created on first use, kept until exit

  // Fields, in the data file's order of meaning.
  BookMode mode = BookMode::company; // the book shown
  Company company{QStringLiteral("远帆信息科技有限公司"), QStringLiteral("远帆科技"), QString()};
  QList<std::shared_ptr<Account>> accounts; // chart order
  QList<std::shared_ptr<Voucher>> vouchers; // by date, then number
  QList<std::shared_ptr<Invoice>> invoices; // insertion order
  QList<std::shared_ptr<Employee>> employees;
  QList<std::shared_ptr<TaxTask>> tasks; // company filing tasks
  QMap<QString, qint64> opening;         // account code -> cents, debit positive
  PersonalProfile person;
  QList<std::shared_ptr<PersonalEntry>> entries; // by date
  QList<std::shared_ptr<TaxTask>> personalTasks;
  std::optional<OaSession> session; // none when signed out
  bool dark = false;
  bool demo = false;      // the company demo book is loaded
  bool skipLogin = false; // books shown without a login (demo start); never stored
  bool autoStart = false;
  bool trayOnClose = false;
  bool onboarded = false;                    // the first-run dialog was answered
  BookMode defaultMode = BookMode::personal; // the book opened at start
  QTimer saveTimer;                          // single shot, 500 ms; pending while active
  std::optional<QString> dataFile;           // "data.json", set by boot()

  // Appended to the data folder's name ("-demo" in a demo start); set before boot().
  QString dataDirSuffix;

  // Company book.
  qint64 nextNo(const DateTime& date) const; // next voucher number of date's month
  std::shared_ptr<Voucher> createDraft(const DateTime& date) const; // not stored
  // A voucher to be posted must balance: one that does not is refused and nothing changes.
  [[nodiscard]] std::optional<Failure> saveVoucher(const std::shared_ptr<Voucher>& voucher,
                                                   bool post = true);
  // Builds, posts and links the invoice's voucher; none when it already has one (or its amounts
  // do not balance its total).
  std::optional<QString> voucherFromInvoice(Invoice& invoice);
  std::shared_ptr<Account> account(const QString& code) const;
  QList<std::shared_ptr<Account>> leafAccounts() const;
  void upsertTask(const std::shared_ptr<TaxTask>& task);
  void upsertPersonalTask(const std::shared_ptr<TaxTask>& task);
  std::shared_ptr<TaxTask> taskById(const QString& id) const;
  void addInvoice(const std::shared_ptr<Invoice>& invoice);
  void updateInvoice(const std::shared_ptr<Invoice>& invoice);
  void deleteInvoice(const QString& id); // a voucher made from it stays
  void addEmployee(const std::shared_ptr<Employee>& employee);
  // Gives that very record the new fields, so a holder of it sees them.
  void updateEmployee(const std::shared_ptr<Employee>& employee, const Employee& with);
  bool removeEmployee(const std::shared_ptr<Employee>& employee); // false when not stored
  void setOpening(const QMap<QString, qint64>& balances);

  // Personal book.
  std::shared_ptr<PersonalEntry> addEntry(qint64 amount, const QString& category,
                                          const DateTime& date, bool income, IncomeKind kind,
                                          const QString& note);
  void updateEntry(const std::shared_ptr<PersonalEntry>& entry);
  void removeEntry(const QString& id);

  // Whole books.
  void newBlank();
  void loadDemo();
  void loadPersonalDemo();
  void clearAllDemo();

  // Settings and login.
  void setDark(bool on);
  // Makes the active palette follow the dark flag.
  void applySkin() const;
  bool setDefaultMode(BookMode m);
  void switchMode(BookMode m);
  void setSession(std::optional<OaSession> s);
  // Seals the login's cookie in the data file and opens it on reading; start-up sets it before
  // boot(). Without one a cookie is not stored, and a login with a sealed one is not kept.
  void setCookieProtector(CookieProtector protector) { cookieProtector_ = std::move(protector); }
  void markOnboarded();
  // These two only set the flag; the caller writes the file when it wants it kept.
  void setAutoStart(bool on) { autoStart = on; }
  void setTrayOnClose(bool on) { trayOnClose = on; }
  // Replaces the personal profile and notifies; the caller writes the file.
  void setPerson(const PersonalProfile& profile);

  // Edits that screens make of the company profile and single settings. Each notifies and
  // writes with the store's delayed write, unless it says otherwise.
  void updateCompany(const Company& with);   // the whole profile, as an editor's copy has it
  void setSmallScale(bool on);               // the taxpayer type
  void setFilingCycle(const QString& cycle); // "quarter" or "month"
  void setSmallProfit(bool on);              // the surtax halving goes with it
  void setHasBusiness(bool on);              // the personal taxpayer's business income
  // Marks a personal filing task and writes the file at once; the listeners hear of it now,
  // not through the delayed write. When that write fails, the task gets its mark back (unless
  // it was marked again meanwhile) and the listeners hear of it again. The outcome is the
  // write's.
  QFuture<FileOutcome> markPersonalTask(const std::shared_ptr<TaxTask>& task, TaskStatus status,
                                        const std::optional<DateTime>& filedAt);

  // Ends an in-place edit of a stored record: notifies at once and writes with the store's
  // delayed write. Naming what was edited lets the next write and the figures look at that
  // alone; noteEdited() names nothing, so they compare every record, as after _touch().
  void noteEdited() { _touch(); }
  void noteEdited(const Company&) { touchNamed(); } // taken whole by every write
  void noteEdited(const PersonalProfile&) { touchNamed(); }
  void noteEdited(const QList<std::shared_ptr<TaxTask>>&) { touchNamed(); } // either task list
  void noteEdited(const Voucher& voucher);
  void noteEdited(const Invoice& invoice);
  void noteEdited(const PersonalEntry& entry);

  // Asks every open editor to store what was typed, by its own rule, before this returns:
  // the close paths and the updater's hand-over call it right before their write.
  void commitOpenEdits() { emit commitRequested(); }

  // Save path of in-place edits that are to be saved (the changing operations save by the
  // same path, naming what they changed): notifies at once and writes 500 ms after the last
  // call. It names nothing, so the next write and the figures compare every record.
  void _touch();

  // Data file. The futures of write() and backup() finish on the file worker and may be
  // waited on anywhere; restore() finishes on the store's thread after the books are
  // replaced, so wait for it through the event loop (QFuture::then, QFutureWatcher).
  QFuture<FileOutcome> write(); // the whole state, replacing the file
  // The write of the save timer and of every screen (the save button, the close, the settings,
  // signing out, the personal filing marks, the updater's hand-over): the whole state too, but
  // of the records still as the last write copied them it compares only those named since (by
  // the operations and noteEdited), unless an edit that named nothing came since (_touch,
  // noteEdited(), changed() from outside). write() compares every record, so it also carries
  // an edit that told nobody; no screen makes one.
  QFuture<FileOutcome> writeChanges();
  void boot(); // reads the data file once, at start
  // Makes the copies that writes keep, while nothing waits (start-up does it after the first
  // frame): the first save then copies only what changed, as every later one does.
  void primeWrites();
  bool writesPrimed() const { return writesPrimed_; }
  QFuture<FileOutcome> restore(const QString& file); // both books from a data or backup file
  QFuture<FileOutcome> backup();                     // outcome's path: the new backup
  QStringList backups() const;                       // full paths, newest first
  QString dataDir() const;
  QString docsDir() const;

  // Why writes are refused for this run (none when they are not): the data file could not be
  // read and no copy of it could be set aside, so it must not be overwritten.
  const std::optional<Failure>& writesRefused() const { return refused_; }
  // What boot set aside, in the order it happened; empty when it read everything.
  const QList<BootNotice>& bootNotices() const { return bootNotices_; }

  // Counts the changes the store hears of: each changing operation, each changed() (also one
  // that an in-place editor emits) and each write that finds the vouchers changed since the
  // last one (or has nothing to compare with). What is computed from the vouchers and kept stays
  // valid only while this stays the same.
  quint64 generation() const { return generation_.load(std::memory_order_acquire); }

  // Where the accounting engine keeps its summary of the posted vouchers between calls
  // (core/figures/summary_tracker.cpp follows the books' changes).
  struct SummarySlot {
    std::mutex lock;
    std::shared_ptr<ledger::Tracker> tracker;
    // One being made on a thread of its own (ledger::Summary::buildAhead), which becomes the
    // tracker once it is done.
    std::future<std::shared_ptr<ledger::Tracker>> ahead;
    Heard heard; // the vouchers changed since the tracker last looked
    // The tracker, waiting for the one made ahead first; none when neither is there. With the
    // lock held.
    ledger::Tracker* settled();
  };
  SummarySlot& summarySlot() const { return summarySlot_; }

signals:
  void changed();
  // A write started by the save timer failed; nobody else waits for it.
  void writeFailed(const QString& reason);
  // Such a write succeeded.
  void written();
  // Open editors connect here (commitOpenEdits).
  void commitRequested();

private:
  void replaceCompanyBook(const DemoBook& book, bool isDemo);
  QString nextId(const char* prefix) const;
  // Takes what boot read, value by value; its failure, if any.
  [[nodiscard]] std::optional<Failure> takeRead(datafile::BooksRead&& read);
  void sortVouchers();
  // Puts the voucher at `at` in its place; `ordered`: all the others are known to be in order.
  // Whether any voucher moved.
  bool placeVoucher(qsizetype at, bool ordered);
  // Before the store writes to its voucher list: what shares it lets go, so the write does not
  // copy the whole list.
  void releaseVoucherList();
  void sortEntries();

  void noteChange() { generation_.fetch_add(1, std::memory_order_acq_rel); }
  // The save path of the operations: like _touch(), after they named what they changed.
  void touchNamed();
  // Notifies as the store itself, naming nothing more than was named.
  void notify();
  void heardAll();                     // any record may have changed
  void heardVoucher(const Voucher* v); // this one may have changed in place
  QFuture<FileOutcome> writeState(bool compareEvery);

  // What the writes keep of the records from one to the next, so each copies only what
  // changed (used on the store's thread, by the snapshot of a write).
  friend struct datafile::Snapshot;
  struct Freezers {
    Freezer<Account> accounts;
    Freezer<Voucher> vouchers;
    Freezer<Invoice> invoices;
    Freezer<Employee> employees;
    Freezer<TaxTask> tasks;
    Freezer<PersonalEntry> entries;
    Freezer<TaxTask> personalTasks;
    // What was heard of the large lists since the last write (the small ones are compared
    // whole each time).
    struct {
      Heard vouchers, invoices, entries;
    } heard;
  };

  std::optional<Failure> refused_;
  QList<BootNotice> bootNotices_;
  bool cookieInClear_ = false; // the file read last kept the login's cookie in clear
  CookieProtector cookieProtector_;
  bool ownNotice_ = false; // the changed() being sent is the store's own
  std::atomic<quint64> generation_{0};
  mutable SummarySlot summarySlot_;
  mutable Freezers frozen_;
  bool writesPrimed_ = false;
  VoucherPlaces places_;
  FileQueue files_;
};

} // namespace qj
