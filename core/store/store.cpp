#include "core/store/store.h"
#include "core/books/find_by_id.h"

#include "core/base/theme.h"

#include "core/base/clock.h"
#include "core/books/chart_codes.h"
#include "core/books/seed.h"
#include "core/tax/personal_planner.h"
#include "core/tax/tax_planner.h"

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
  connect(
      this, &AppStore::changed, this, [this] { noteChange(); }, Qt::DirectConnection);
  accounts = shared(defaultAccounts());
  saveTimer.setSingleShot(true);
  saveTimer.setInterval(kSaveDelayMs);
  connect(&saveTimer, &QTimer::timeout, this, [this] {
    // Nobody waits for this write: its failure is announced instead.
    write().then(this, [this](const FileOutcome& out) {
      if (!out.ok()) {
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

} // namespace

void AppStore::sortVouchers() { std::stable_sort(vouchers.begin(), vouchers.end(), voucherBefore); }

// Puts the voucher at `at` where the stable sort would put it, when all the others are in
// order already (the usual case: one voucher saved); else sorts all, as after a load.
void AppStore::placeVoucher(qsizetype at) {
  const auto self = vouchers.begin() + at;
  if (!std::is_sorted(vouchers.begin(), self, voucherBefore) ||
      !std::is_sorted(self + 1, vouchers.end(), voucherBefore) ||
      (at > 0 && self + 1 != vouchers.end() && voucherBefore(self[1], self[-1]))) {
    sortVouchers();
    return;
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
  const auto begin = vouchers.begin();
  if (place < at) {
    std::rotate(begin + place, begin + at, begin + at + 1);
  } else if (place > at) {
    std::rotate(begin + at, begin + at + 1, begin + place + 1);
  }
}

void AppStore::sortEntries() {
  std::stable_sort(entries.begin(), entries.end(),
                   [](const auto& a, const auto& b) { return a->date < b->date; });
}

std::optional<Failure> AppStore::saveVoucher(const std::shared_ptr<Voucher>& voucher, bool post) {
  if (post && !voucher->balanced()) {
    return Failure{QStringLiteral("借贷不平衡，无法过账")};
  }
  voucher->status = post ? VoucherStatus::posted : VoucherStatus::draft;
  const qsizetype at = indexOfId(vouchers, voucher->id);
  if (at < 0) {
    voucher->no = nextNo(voucher->date);
    vouchers.append(voucher);
  } else {
    vouchers[at] = voucher; // keeps the number it has, even in another month now
  }
  placeVoucher(at < 0 ? vouchers.size() - 1 : at);
  _touch();
  return std::nullopt;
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
  _touch();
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
  _touch();
}

void AppStore::upsertPersonalTask(const std::shared_ptr<TaxTask>& task) {
  upsert(personalTasks, task);
  _touch();
}

std::shared_ptr<TaxTask> AppStore::taskById(const QString& id) const {
  const qsizetype at = indexOfId(tasks, id);
  return at >= 0 ? tasks[at] : nullptr;
}

void AppStore::addInvoice(const std::shared_ptr<Invoice>& invoice) {
  invoices.append(invoice);
  _touch();
}

void AppStore::updateInvoice(const std::shared_ptr<Invoice>& invoice) {
  upsert(invoices, invoice);
  _touch();
}

void AppStore::deleteInvoice(const QString& id) {
  removeId(invoices, id);
  _touch();
}

void AppStore::addEmployee(const std::shared_ptr<Employee>& employee) {
  employees.append(employee);
  _touch();
}

void AppStore::updateEmployee(const std::shared_ptr<Employee>& employee, const Employee& with) {
  *employee = with;
  _touch();
}

bool AppStore::removeEmployee(const std::shared_ptr<Employee>& employee) {
  if (!employees.removeOne(employee)) {
    return false;
  }
  _touch();
  return true;
}

void AppStore::setOpening(const QMap<QString, qint64>& balances) {
  opening = balances;
  _touch();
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
  _touch();
  return e;
}

void AppStore::updateEntry(const std::shared_ptr<PersonalEntry>& entry) {
  const qsizetype at = indexOfId(entries, entry->id);
  if (at >= 0) {
    entries[at] = entry;
  }
  sortEntries();
  _touch();
}

void AppStore::removeEntry(const QString& id) {
  removeId(entries, id);
  _touch();
}

void AppStore::newBlank() { replaceCompanyBook(DemoBook{}, false); }

void AppStore::loadDemo() { replaceCompanyBook(buildDemo(), true); }

// The company book's records are replaced whole; the chart and the profile stay, the filing
// plan is made anew for the new records.
void AppStore::replaceCompanyBook(const DemoBook& book, bool isDemo) {
  vouchers = shared(book.vouchers);
  invoices = shared(book.invoices);
  employees = shared(book.employees);
  tasks.clear();
  opening.clear();
  demo = isDemo;
  TaxPlanner::refresh(*this, currentYear());
  _touch();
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
  personalTasks.clear();
  PersonalPlanner::refresh(*this, currentYear());
  _touch();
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
  _touch();
}

void AppStore::applySkin() const { Skin::setDark(dark); }

void AppStore::setDark(bool on) {
  dark = on;
  applySkin();
  _touch();
}

bool AppStore::setDefaultMode(BookMode m) {
  defaultMode = m;
  mode = m;
  _touch();
  return true;
}

void AppStore::switchMode(BookMode m) {
  if (m == mode) {
    return;
  }
  mode = m;
  _touch();
}

void AppStore::setSession(std::optional<OaSession> s) {
  session = std::move(s);
  skipLogin = false;
  _touch();
}

void AppStore::setPerson(const PersonalProfile& profile) {
  person = profile;
  emit changed();
}

void AppStore::markOnboarded() {
  if (onboarded) {
    return;
  }
  onboarded = true;
  // Written at once without notifying; nobody waits, so a failure is announced.
  write().then(this, [this](const FileOutcome& out) {
    if (!out.ok()) {
      emit writeFailed(out.reason());
    }
  });
}

void AppStore::_touch() {
  noteChange();
  saveTimer.start(); // restarting cancels the pending one
  emit changed();
}

} // namespace qj
