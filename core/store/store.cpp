#include "core/store/store.h"
#include "core/books/find_by_id.h"

#include "core/base/theme.h"

#include "core/base/clock.h"
#include "core/books/chart_codes.h"
#include "core/books/seed.h"
#include "core/figures/summary_tracker.h"
#include "core/tax/personal_planner.h"
#include "core/tax/tax_planner.h"

#include "core/store/atomic_file.h"
#include "core/store/datafile.h"
#include "core/store/reading/read_books.h"

#include <QDir>
#include <QFileInfo>

#include <QSet>

#include <algorithm>
#include <limits>

namespace qj {

namespace {

constexpr int kSaveDelayMs = 500;

template <class T> QList<std::shared_ptr<T>> shared(const QList<T>& records) {
  QList<std::shared_ptr<T>> out;
  out.reserve(records.size());
  for (const T& r : records) {
    out.append(std::make_shared<T>(r));
  }
  return out;
}

// Replaces the first record with the same id, or appends.
template <class T> void upsert(QList<std::shared_ptr<T>>& list, const std::shared_ptr<T>& rec) {
  const qsizetype at = indexOfId(list, rec->id);
  if (at >= 0) {
    list[at] = rec;
  } else {
    list.append(rec);
  }
}

template <class T> void removeId(QList<std::shared_ptr<T>>& list, const QString& id) {
  list.removeIf([&](const std::shared_ptr<T>& r) { return r->id == id; });
}

int currentYear() { return Clock::now().year(); }

// Microseconds since the epoch that never repeat within a run, even when the clock stands
// still (tests fix it) or steps back (the user sets the system time).
qint64 uniqueMicros() {
  static qint64 last = 0;
  last = std::max(Clock::nowEpochMicros(), last + 1);
  return last;
}

} // namespace

AppStore::AppStore(QObject* parent) : QObject(parent) {
  // First of all connections, so whatever an emitted changed() reaches sees the new generation.
  // A changed() sent from outside is the save path of an in-place edit that named nothing.
  connect(
      this, &AppStore::changed, this,
      [this] {
        if (!ownNotice_) {
          heardAll();
        }
        ownNotice_ = false;
        noteChange();
      },
      Qt::DirectConnection);
  accounts = shared(defaultAccounts());
  saveTimer.setSingleShot(true);
  saveTimer.setInterval(kSaveDelayMs);
  connect(&saveTimer, &QTimer::timeout, this, [this] {
    // Nobody waits for this write: its failure is announced instead.
    writeChanges().then(this, [this](const FileOutcome& out) {
      if (out.ok()) {
        emit written();
      } else {
        emit writeFailed(out.reason());
      }
    });
  });
}

AppStore::~AppStore() = default;

AppStore& AppStore::I() {
  // Never destroyed: screens and pending file work may still reach it while the process ends.
  static AppStore* const store = new AppStore;
  return *store;
}

QString AppStore::nextId(const char* prefix) const {
  return QLatin1String(prefix) + QString::number(uniqueMicros());
}

qint64 AppStore::nextNo(const DateTime& date) const {
  qint64 highest = 0;
  for (const auto& v : vouchers) {
    if (v->date.year() == date.year() && v->date.month() == date.month()) {
      highest = std::max(highest, v->no);
    }
  }
  // A number read from a file may be the largest one; going past it would be undefined.
  return highest < std::numeric_limits<qint64>::max() ? highest + 1 : highest;
}

std::shared_ptr<Voucher> AppStore::createDraft(const DateTime& date) const {
  auto v = std::make_shared<Voucher>();
  v->id = nextId("v");
  v->date = date;
  v->word = QStringLiteral("记");
  v->no = nextNo(date);
  v->lines = {VoucherLine{}, VoucherLine{}};
  v->status = VoucherStatus::draft;
  v->source = QStringLiteral("手工");
  v->attachment.reset();
  return v;
}

namespace {

bool voucherBefore(const std::shared_ptr<Voucher>& a, const std::shared_ptr<Voucher>& b) {
  if (a->date != b->date) {
    return a->date < b->date;
  }
  return a->no < b->no;
}

// Whether [first, last) is in order. The records lie all over the heap: the next ones are asked
// for while these are compared.
bool inOrder(const std::shared_ptr<Voucher>* first, const std::shared_ptr<Voucher>* last) {
  constexpr qsizetype kAhead = 8;
  for (const auto* at = first; last - at > 1; ++at) {
    if (last - at > kAhead) {
      __builtin_prefetch(at[kAhead].get());
    }
    if (voucherBefore(at[1], at[0])) {
      return false;
    }
  }
  return true;
}

} // namespace

void AppStore::sortVouchers() { std::stable_sort(vouchers.begin(), vouchers.end(), voucherBefore); }

// Puts the voucher at `at` where the stable sort would put it, when all the others are in
// order already (the usual case: one voucher saved); else sorts all, as after a load. Unless
// the places say so, the others are read to tell.
// The list is only written to when something moves: a list shared with what the figures keep
// is then not copied.
bool AppStore::placeVoucher(qsizetype at, bool ordered) {
  const std::shared_ptr<Voucher>* const self = std::as_const(vouchers).constData() + at;
  const std::shared_ptr<Voucher>* const end = std::as_const(vouchers).constData() + vouchers.size();
  if (!ordered && (!inOrder(self - at, self) || !inOrder(self + 1, end) ||
                   (at > 0 && self + 1 != end && voucherBefore(self[1], self[-1])))) {
    releaseVoucherList();
    sortVouchers();
    return true;
  }
  // Binary searches over the others (index i of them is i or i + 1 of the list).
  const std::shared_ptr<Voucher>& v = *self;
  const auto other = [&](qsizetype i) -> const auto& {
    return std::as_const(vouchers)[i < at ? i : i + 1];
  };
  const auto first = [&](auto&& holds) {
    qsizetype lo = 0;
    qsizetype hi = vouchers.size() - 1;
    while (lo < hi) {
      const qsizetype mid = lo + (hi - lo) / 2;
      if (holds(other(mid))) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    return lo;
  };
  const qsizetype from = first([&](const auto& o) { return !voucherBefore(o, v); });
  const qsizetype to = first([&](const auto& o) { return voucherBefore(v, o); });
  // Among equal keys the stable sort keeps the voucher's own place, so it lands within the
  // run of its equals, as near its old index as the run allows.
  const qsizetype place = std::clamp(at, from, to);
  if (place != at) {
    releaseVoucherList();
  }
  if (place < at) {
    const auto begin = vouchers.begin();
    std::rotate(begin + place, begin + at, begin + at + 1);
  } else if (place > at) {
    const auto begin = vouchers.begin();
    std::rotate(begin + at, begin + at + 1, begin + place + 1);
  }
  return place != at;
}

void AppStore::sortEntries() {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a->date < b->date; });
}

std::optional<Failure> AppStore::saveVoucher(const std::shared_ptr<Voucher>& voucher, bool post) {
  if (post && !voucher->balanced()) {
    return Failure{QStringLiteral("借贷不平衡，无法过账")};
  }
  {
    // The voucher handed in may be a stored one, which a summary being made ahead still reads.
    const std::lock_guard lock(summarySlot_.lock);
    summarySlot_.settled();
  }
  voucher->status = post ? VoucherStatus::posted : VoucherStatus::draft;
  // The places find the stored one (the editor hands in a copy of it) and tell that the others
  // are in order; without them the list is read.
  const auto& list = std::as_const(vouchers);
  bool known = places_.knows(vouchers);
  qsizetype at = known ? places_.indexOf(vouchers, *voucher) : VoucherPlaces::kUnknown;
  if (at == VoucherPlaces::kUnknown) {
    known = false;
    const auto own = std::find(list.cbegin(), list.cend(), voucher);
    at = own != list.cend() ? own - list.cbegin() : indexOfId(vouchers, voucher->id);
  }
  // Held until the places have taken the change.
  const std::shared_ptr<Voucher> replaced = at >= 0 ? list[at] : nullptr;
  if (at < 0) {
    voucher->no = nextNo(voucher->date);
    releaseVoucherList();
    vouchers.append(voucher);
  } else if (list[at] != voucher) {
    releaseVoucherList();
    vouchers[at] = voucher; // keeps the number it has, even in another month now
  }
  const bool moved = placeVoucher(at < 0 ? vouchers.size() - 1 : at, known);
  if (at >= 0 && replaced != voucher && !moved) {
    const std::lock_guard lock(summarySlot_.lock);
    if (ledger::Tracker* tracker = summarySlot_.settled()) {
      tracker->replaced(vouchers, at);
    }
  }
  if (known) {
    places_.placed(vouchers, *voucher, replaced.get());
  } else {
    places_.learn(vouchers);
  }
  heardVoucher(voucher.get());
  touchNamed();
  return std::nullopt;
}

ledger::Tracker* AppStore::SummarySlot::settled() {
  if (ahead.valid()) {
    try {
      tracker = ahead.get();
    } catch (const std::bad_alloc&) {
      tracker.reset(); // the next look builds it itself
    }
  }
  return tracker.get();
}

void AppStore::releaseVoucherList() {
  places_.letGo();
  const std::lock_guard lock(summarySlot_.lock);
  if (ledger::Tracker* tracker = summarySlot_.settled()) {
    tracker->letGo(vouchers);
  }
}

std::optional<QString> AppStore::voucherFromInvoice(Invoice& invoice) {
  if (invoice.voucherId) {
    return std::nullopt;
  }
  auto v = createDraft(invoice.date);
  const QString party = invoice.party;
  if (invoice.dir == InvoiceDir::output) {
    const QString summary = QStringLiteral("销售商品/服务 · ") + party;
    v->lines = {
        VoucherLine{chart::kReceivable, summary, invoice.total, 0},
        VoucherLine{chart::kMainRevenue, summary, 0, invoice.amount},
        VoucherLine{chart::kOutputVat, QStringLiteral("销项税额"), 0, invoice.tax},
    };
  } else {
    const QString summary = QStringLiteral("采购 · ") + party;
    const bool deductible = !company.smallScale && invoice.kind == InvoiceKind::special;
    v->lines = {
        VoucherLine{chart::kAdmin, summary, deductible ? invoice.amount : invoice.total, 0}};
    if (deductible) {
      v->lines.append(VoucherLine{chart::kInputVat, QStringLiteral("进项税额"), invoice.tax, 0});
    }
    v->lines.append(VoucherLine{chart::kBankBasic, summary, 0, invoice.total});
  }
  v->source = QStringLiteral("发票");
  if (saveVoucher(v, true)) {
    return std::nullopt; // its amounts do not add up to its total: nothing is booked
  }
  invoice.voucherId = v->id;
  frozen_.heard.invoices.note(&invoice);
  touchNamed();
  return v->id;
}

std::shared_ptr<Account> AppStore::account(const QString& code) const {
  for (const auto& a : accounts) {
    if (a->code == code) {
      return a;
    }
  }
  return nullptr;
}

QList<std::shared_ptr<Account>> AppStore::leafAccounts() const {
  QSet<QString> parents;
  for (const auto& a : accounts) {
    if (a->parent) {
      parents.insert(*a->parent);
    }
  }
  QList<std::shared_ptr<Account>> out;
  for (const auto& a : accounts) {
    if (!parents.contains(a->code)) {
      out.append(a);
    }
  }
  return out;
}

void AppStore::upsertTask(const std::shared_ptr<TaxTask>& task) {
  upsert(tasks, task);
  touchNamed();
}

void AppStore::upsertPersonalTask(const std::shared_ptr<TaxTask>& task) {
  upsert(personalTasks, task);
  touchNamed();
}

std::shared_ptr<TaxTask> AppStore::taskById(const QString& id) const {
  const qsizetype at = indexOfId(tasks, id);
  return at >= 0 ? tasks[at] : nullptr;
}

void AppStore::addInvoice(const std::shared_ptr<Invoice>& invoice) {
  invoices.append(invoice);
  // A new record may lie where one removed since the last write lay, in the same place of the
  // list: only its name tells the next write to look at it.
  frozen_.heard.invoices.note(invoice.get());
  touchNamed();
}

void AppStore::updateInvoice(const std::shared_ptr<Invoice>& invoice) {
  upsert(invoices, invoice);
  frozen_.heard.invoices.note(invoice.get());
  touchNamed();
}

void AppStore::deleteInvoice(const QString& id) {
  removeId(invoices, id);
  touchNamed();
}

void AppStore::addEmployee(const std::shared_ptr<Employee>& employee) {
  employees.append(employee);
  touchNamed();
}

void AppStore::updateEmployee(const std::shared_ptr<Employee>& employee, const Employee& with) {
  *employee = with;
  touchNamed();
}

bool AppStore::removeEmployee(const std::shared_ptr<Employee>& employee) {
  if (!employees.removeOne(employee)) {
    return false;
  }
  touchNamed();
  return true;
}

void AppStore::setOpening(const QMap<QString, qint64>& balances) {
  opening = balances;
  touchNamed();
}

std::shared_ptr<PersonalEntry> AppStore::addEntry(qint64 amount, const QString& category,
                                                  const DateTime& date, bool income,
                                                  IncomeKind kind, const QString& note) {
  auto e = std::make_shared<PersonalEntry>();
  e->id = nextId("pe");
  e->date = date;
  e->income = income;
  e->kind = kind;
  e->category = category;
  e->amount = amount;
  e->note = note;
  entries.append(e);
  sortEntries();
  frozen_.heard.entries.note(e.get()); // as in addInvoice
  touchNamed();
  return e;
}

void AppStore::updateEntry(const std::shared_ptr<PersonalEntry>& entry) {
  const qsizetype at = indexOfId(entries, entry->id);
  if (at >= 0) {
    entries[at] = entry;
  }
  sortEntries();
  frozen_.heard.entries.note(entry.get());
  touchNamed();
}

void AppStore::removeEntry(const QString& id) {
  removeId(entries, id);
  touchNamed();
}

void AppStore::newBlank() { replaceCompanyBook(DemoBook{}, false); }

void AppStore::loadDemo() { replaceCompanyBook(buildDemo(), true); }

// The company book's records are replaced whole; the chart and the profile stay, the filing
// plan is made anew for the new records.
void AppStore::replaceCompanyBook(const DemoBook& book, bool isDemo) {
  places_.forget(); // lets the old records go
  vouchers = shared(book.vouchers);
  invoices = shared(book.invoices);
  employees = shared(book.employees);
  tasks.clear();
  opening.clear();
  demo = isDemo;
  // New records all, some perhaps where removed ones lay: the next write looks at each.
  frozen_.heard.vouchers.noteAll();
  frozen_.heard.invoices.noteAll();
  TaxPlanner::refresh(*this, currentYear());
  touchNamed();
}

void AppStore::loadPersonalDemo() {
  PersonalProfile p;
  p.name = QStringLiteral("陈思源");
  p.idNo.clear();
  p.city = QStringLiteral("长沙");
  p.social = 80000;
  p.special = 100000;
  p.hasBusiness = false;
  person = p;
  entries = shared(buildPersonalDemo());
  frozen_.heard.entries.noteAll(); // as in replaceCompanyBook
  personalTasks.clear();
  PersonalPlanner::refresh(*this, currentYear());
  touchNamed();
}

void AppStore::clearAllDemo() {
  newBlank();
  entries.clear();
  personalTasks.clear();
  PersonalProfile p;
  p.name = person.name.isEmpty() ? QStringLiteral("我") : person.name;
  p.idNo.clear();
  p.city = QStringLiteral("长沙");
  p.social = 0;
  p.special = 0;
  p.hasBusiness = false;
  person = p;
  PersonalPlanner::refresh(*this, currentYear());
  touchNamed();
}

void AppStore::applySkin() const { Skin::setDark(dark); }

void AppStore::setDark(bool on) {
  dark = on;
  applySkin();
  touchNamed();
}

bool AppStore::setDefaultMode(BookMode m) {
  defaultMode = m;
  mode = m;
  touchNamed();
  return true;
}

void AppStore::switchMode(BookMode m) {
  if (m == mode) {
    return;
  }
  mode = m;
  touchNamed();
}

void AppStore::setSession(std::optional<OaSession> s) {
  session = std::move(s);
  skipLogin = false;
  touchNamed();
}

void AppStore::setPerson(const PersonalProfile& profile) {
  person = profile;
  notify();
}

void AppStore::markOnboarded() {
  if (onboarded) {
    return;
  }
  onboarded = true;
  // Written at once without notifying; nobody waits, so a failure is announced.
  writeChanges().then(this, [this](const FileOutcome& out) {
    if (out.ok()) {
      emit written();
    } else {
      emit writeFailed(out.reason());
    }
  });
}

void AppStore::noteEdited(const Voucher& voucher) {
  places_.forget(); // its date or number may have changed
  heardVoucher(&voucher);
  touchNamed();
}

void AppStore::noteEdited(const Invoice& invoice) {
  frozen_.heard.invoices.note(&invoice);
  touchNamed();
}

void AppStore::noteEdited(const PersonalEntry& entry) {
  frozen_.heard.entries.note(&entry);
  touchNamed();
}

void AppStore::_touch() {
  heardAll();
  touchNamed();
}

void AppStore::touchNamed() {
  noteChange();
  saveTimer.start(); // restarting cancels the pending one
  notify();
}

void AppStore::notify() {
  ownNotice_ = true; // taken back by the first receiver, this store's own
  emit changed();
  ownNotice_ = false; // also when signals were blocked
}

void AppStore::heardAll() {
  places_.forget();
  frozen_.heard.vouchers.noteAll();
  frozen_.heard.invoices.noteAll();
  frozen_.heard.entries.noteAll();
  const std::lock_guard lock(summarySlot_.lock);
  summarySlot_.heard.noteAll();
}

void AppStore::heardVoucher(const Voucher* v) {
  frozen_.heard.vouchers.note(v);
  const std::lock_guard lock(summarySlot_.lock);
  summarySlot_.heard.note(v);
}

// ---- Edits of the profiles, settings and personal tasks that screens make ----

void AppStore::updateCompany(const Company& with) {
  company = with;
  touchNamed(); // the company is taken whole by every write
}

void AppStore::setSmallScale(bool on) {
  company.smallScale = on;
  touchNamed();
}

void AppStore::setFilingCycle(const QString& cycle) {
  company.filingCycle = cycle;
  touchNamed();
}

void AppStore::setSmallProfit(bool on) {
  company.smallProfit = on;
  // The halving of the surtaxes is granted to small low-profit companies: switching one
  // switches the other, whatever it was before.
  company.halfSurtax = on;
  touchNamed();
}

void AppStore::setHasBusiness(bool on) {
  person.hasBusiness = on;
  touchNamed();
}

QFuture<FileOutcome> AppStore::markPersonalTask(const std::shared_ptr<TaxTask>& task,
                                                TaskStatus status,
                                                const std::optional<DateTime>& filedAt) {
  const TaskStatus oldStatus = task->status;
  const std::optional<DateTime> oldFiledAt = task->filedAt;
  task->status = status;
  task->filedAt = filedAt;
  // The task lists are compared whole by every write: nothing more to name.
  noteChange();
  notify();
  const auto putBack = [this, task, status, filedAt, oldStatus,
                        oldFiledAt](const FileOutcome& out) {
    // Not on disk: the books show the task as the file still has it.
    if (!out.ok() && task->status == status && task->filedAt == filedAt) {
      task->status = oldStatus;
      task->filedAt = oldFiledAt;
      noteChange();
      notify();
    }
    return out;
  };
  return writeChanges().then(this, putBack);
}

// ---- The data file: boot, writes, restore and backups ----

namespace datafile {
namespace {

Failure refusedReason(const QString& dataFile) {
  return {QStringLiteral("数据文件 %1 无法读取，也未能另存副本；为保护原文件，本次运行不写入")
              .arg(QDir::toNativeSeparators(dataFile))};
}

BootNotice unreadableNotice(const QString& dataFile, const QString& copy, const Failure& why) {
  return {QStringLiteral("数据文件无法读取"),
          QStringLiteral("数据文件 %1 无法读取，已原样另存为 %2。账套从空白开始（出错之前读到的部分"
                         "除外），原来的全部内容都在这份副本里。")
              .arg(QDir::toNativeSeparators(dataFile), QDir::toNativeSeparators(copy)),
          why.reason};
}

BootNotice notCopiedNotice(const QString& dataFile, const Failure& why, const Failure& notCopied) {
  return {QStringLiteral("数据文件无法读取"),
          refusedReason(dataFile).reason + QStringLiteral("。账套从空白开始，原文件保持不动。"),
          why.reason + QStringLiteral("; not copied: ") + notCopied.reason};
}

BootNotice sealedCookieNotice(bool protectorSet) {
  return {
      QStringLiteral("请重新登录"),
      QStringLiteral("保存的登录在本机无法解开（保护登录的密钥已丢失或更换，或数据文件来自另一位"
                     "用户），已退出登录。请重新登录。"),
      protectorSet ? QStringLiteral("the stored cookie is sealed and does not open here")
                   : QStringLiteral("the stored cookie is sealed and nothing can open it")};
}

Failure writeFailure(const Failure& why) {
  return {QStringLiteral("写入数据文件失败：") + why.reason};
}

} // namespace
} // namespace datafile

QString AppStore::dataDir() const { return datafile::dataDir(dataDirSuffix); }

QString AppStore::docsDir() const { return datafile::docsDir(); }

QFuture<FileOutcome> AppStore::write() { return writeState(true); }

QFuture<FileOutcome> AppStore::writeChanges() { return writeState(false); }

QFuture<FileOutcome> AppStore::writeState(bool compareEvery) {
  // write() is also the save path of in-place edits that notify nobody: what is kept from the
  // books must not outlive them. Without a snapshot to tell, every such write counts as a
  // change of any record.
  const auto unknown = [this, compareEvery] {
    if (compareEvery) {
      heardAll();
      noteChange();
    }
  };
  if (!dataFile) {
    unknown();
    return FileQueue::done({}); // before boot nothing is written
  }
  if (refused_) {
    unknown();
    return FileQueue::done(FileOutcome::failed(*refused_));
  }
  // The state is taken here, whole, before any file work, so changes made while this write
  // waits for the disk go into the next one. Encoding a large book takes long, so it runs on
  // the worker.
  using Compare = datafile::Snapshot::Compare;
  auto state = std::make_shared<const datafile::Snapshot>(
      *this, Clock::now(), compareEvery ? Compare::every : Compare::named);
  if (compareEvery && state->vouchers.changed()) {
    // What the figures keep is of the vouchers alone; the edit found was named to nobody.
    places_.forget();
    const std::lock_guard lock(summarySlot_.lock);
    summarySlot_.heard.noteAll();
    noteChange();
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
    const std::optional<Failure> why = takeRead(datafile::readDataFile(path));
    if (why) {
      // The copy is private like the data file and on the disk before any write replaces
      // the original.
      const QString copy = datafile::corruptCopyPath(dir, Clock::nowEpochMicros() / 1000);
      if (const std::optional<Failure> notCopied =
              copyReplacing(path, copy, datafile::kMaxDataFileBytes)) {
        // The only copy of the user's books stays untouched for the rest of the run.
        refused_ = datafile::refusedReason(path);
        bootNotices_.append(datafile::notCopiedNotice(path, *why, *notCopied));
      } else {
        bootNotices_.append(datafile::unreadableNotice(path, copy, *why));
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
  if (sealCookieNow) {
    // A cookie that an older version kept in clear is sealed on disk now, not at some later
    // write.
    (void)write();
  }
  notify();
}

void AppStore::primeWrites() {
  (void)datafile::Snapshot(*this, Clock::now());
  writesPrimed_ = true;
}

std::optional<Failure> AppStore::takeRead(datafile::BooksRead&& read) {
  // Each value takes effect as it was read; a failure keeps what came before it.
  datafile::CompanyBookRead& cb = read.company;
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
  if (datafile::PersonalBookRead* pb = read.personal ? &*read.personal : nullptr) {
    if (pb->person)
      person = std::move(*pb->person);
    if (pb->entries)
      entries = std::move(*pb->entries);
    if (pb->tasks)
      personalTasks = std::move(*pb->tasks);
  }
  if (read.session) {
    session = std::move(*read.session);
    if (session) {
      if (std::optional<QString> cookie = openCookie(cookieProtector_, session->cookie)) {
        session->cookie = std::move(*cookie);
      } else {
        // A login without its cookie would look signed in and only be refused by the account
        // service later: the user signs in again now.
        session.reset();
        bootNotices_.append(datafile::sealedCookieNotice(cookieProtector_.isSet()));
      }
    }
    cookieInClear_ = read.cookieInClear;
  }
  if (read.defaultMode)
    defaultMode = *read.defaultMode;
  const std::pair<const std::optional<bool>&, bool*> flags[] = {{read.dark, &dark},
                                                                {read.autoStart, &autoStart},
                                                                {read.trayOnClose, &trayOnClose},
                                                                {read.demo, &demo}};
  for (const auto& [value, field] : flags) {
    if (value)
      *field = *value;
  }
  if (read.onboarded) {
    // Files from before the first-run dialog: anyone with records has been using the books.
    onboarded =
        read.onboarded->value_or(!vouchers.isEmpty() || !invoices.isEmpty() || !entries.isEmpty());
  }
  return read.failure;
}

QFuture<FileOutcome> AppStore::restore(const QString& file) {
  // Read and checked on the worker, after any write queued before; applied here, whole.
  // The copies that writes keep are made there too, of the records read, before anything else
  // holds them: the first write after the restore copies only what changed, as after boot.
  auto primed = std::make_shared<Freezers>();
  QFuture<std::shared_ptr<datafile::BooksRead>> read =
      files_.run<std::shared_ptr<datafile::BooksRead>>([file, primed] {
        auto r = std::make_shared<datafile::BooksRead>();
        const Result<QByteArray> bytes = datafile::readFile(file);
        if (!bytes) {
          r->failure = bytes.failure();
          return r;
        }
        *r = datafile::readBooks(*bytes, datafile::ReadParts::books);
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
  return read.then(this, [this, file, primed](const std::shared_ptr<datafile::BooksRead>& r) {
    if (r->failure) {
      return FileOutcome::failed(QStringLiteral("恢复失败：") + r->failure->reason);
    }
    datafile::CompanyBookRead& cb = r->company;
    company = std::move(*cb.company);
    accounts = std::move(*cb.accounts); // taken as read, even when empty
    places_.forget();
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
    // The copies are of exactly these records: nothing heard before matters now.
    frozen_.heard.vouchers.clear();
    frozen_.heard.invoices.clear();
    if (r->personal) {
      frozen_.heard.entries.clear();
    }
    touchNamed();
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
  // Every edit a screen makes is named (or names nothing, and then every record is compared).
  auto state = std::make_shared<const datafile::Snapshot>(*this, Clock::now(),
                                                          datafile::Snapshot::Compare::named);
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
    if (const auto why = copyReplacing(path, target, datafile::kMaxDataFileBytes)) {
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
