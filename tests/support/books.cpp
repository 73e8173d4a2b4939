/*
 * Collects test records in lists and places them into an AppStore in the store's own order.
 * Vouchers are sorted by date and number and numbered when they have none; personal entries are
 * sorted by date; invoices, employees and tasks are appended. demoStore fixes the clock before
 * loading both demo books.
 */
#include "tests/support/books.h"

#include "core/base/clock.h"
#include "core/books/seed.h"

#include <algorithm>

namespace qj {

BookBuilder& BookBuilder::voucher(const Voucher& v) {
  vouchers_.append(v);
  return *this;
}

BookBuilder& BookBuilder::invoice(const Invoice& i) {
  invoices_.append(i);
  return *this;
}

BookBuilder& BookBuilder::employee(const Employee& e) {
  employees_.append(e);
  return *this;
}

BookBuilder& BookBuilder::task(const TaxTask& t) {
  tasks_.append(t);
  return *this;
}

BookBuilder& BookBuilder::entry(const PersonalEntry& e) {
  entries_.append(e);
  return *this;
}

BookBuilder& BookBuilder::personalTask(const TaxTask& t) {
  personalTasks_.append(t);
  return *this;
}

// The opening map keeps the last amount given for a code.
BookBuilder& BookBuilder::opening(const QString& code, qint64 cents) {
  opening_.insert(code, cents);
  return *this;
}

// Appends the demo's records after any added earlier, in the demo's order.
BookBuilder& BookBuilder::demoRecords() {
  const DemoBook demo = buildDemo();
  vouchers_ += demo.vouchers;
  invoices_ += demo.invoices;
  employees_ += demo.employees;
  return *this;
}

std::unique_ptr<AppStore> BookBuilder::store() const {
  auto s = std::make_unique<AppStore>();
  addTo(*s);
  return s;
}

// Records go in vouchers first, then the other lists, then personal entries and opening balances.
void BookBuilder::addTo(AppStore& store) const {
  for (const Voucher& v : vouchers_)
    insertVoucher(store, v);
  store.invoices += sharedList(invoices_);
  store.employees += sharedList(employees_);
  store.tasks += sharedList(tasks_);
  for (const PersonalEntry& e : entries_) {
    // upper_bound puts an entry after every entry of an earlier or equal date, so same-day entries
    // keep the order they were added in. This assumes store.entries is already sorted by date.
    const auto at = std::upper_bound(store.entries.begin(), store.entries.end(), e.date,
                                     [](const DateTime& d, const auto& x) { return d < x->date; });
    store.entries.insert(at, std::make_shared<PersonalEntry>(e));
  }
  store.personalTasks += sharedList(personalTasks_);
  for (auto it = opening_.begin(); it != opening_.end(); ++it)
    store.opening.insert(it.key(), it.value());
}

std::shared_ptr<Voucher> insertVoucher(AppStore& store, const Voucher& v) {
  auto copy = std::make_shared<Voucher>(v);
  // A number of 0 means none was given; nextNo picks the next number for that date.
  if (copy->no == 0)
    copy->no = store.nextNo(copy->date);
  // The order is by date, then by number. An equal date and number lands after the existing
  // voucher.
  const auto at = std::upper_bound(store.vouchers.begin(), store.vouchers.end(), copy,
                                   [](const auto& a, const auto& b) {
                                     return a->date != b->date ? a->date < b->date : a->no < b->no;
                                   });
  store.vouchers.insert(at, copy);
  return copy;
}

std::unique_ptr<AppStore> demoStore(const DateTime& now) {
  // The clock is fixed before loading, so the demo's filing plans are for the year of `now`.
  Clock::setFixed(now);
  auto s = std::make_unique<AppStore>();
  s->loadDemo();
  s->loadPersonalDemo();
  return s;
}

} // namespace qj
