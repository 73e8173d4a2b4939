#pragma once
// Small books for tests: a store holding the records a test gives, and the store of a demo
// start.
//
//   auto s = BookBuilder()
//                .voucher(VoucherBuilder("2026-03-05").line("100201", 500).line("5001", 0, 500))
//                .invoice(InvoiceBuilder::sale("2026-03-05").amount(10000))
//                .store();
//   BookBuilder().demoRecords().addTo(store); // the company demo records, no filing plan
//   auto demo = demoStore();                  // both demo books as of kDemoNow

#include "core/store/store.h"
#include "tests/support/records.h"

#include <QList>
#include <QMap>

#include <memory>

namespace qj {

// When the demo books are looked at: after their last month, with the year's filings open.
inline const DateTime kDemoNow = DateTime::of(2026, 12, 10, 9, 30);

class BookBuilder {
public:
  BookBuilder& voucher(const Voucher& v);
  BookBuilder& invoice(const Invoice& i);
  BookBuilder& employee(const Employee& e);
  BookBuilder& task(const TaxTask& t); // a company filing task
  BookBuilder& entry(const PersonalEntry& e);
  BookBuilder& personalTask(const TaxTask& t);
  BookBuilder& opening(const QString& code, qint64 cents);
  // The company demo book's vouchers, invoices and employees, without its filing plan.
  BookBuilder& demoRecords();

  // A new store (default chart and company) holding these records. No planner runs and
  // nothing is written.
  std::unique_ptr<AppStore> store() const;
  // Adds these records to `store`, each where the store keeps it.
  void addTo(AppStore& store) const;

private:
  QList<Voucher> vouchers_;
  QList<Invoice> invoices_;
  QList<Employee> employees_;
  QList<TaxTask> tasks_;
  QList<PersonalEntry> entries_;
  QList<TaxTask> personalTasks_;
  QMap<QString, qint64> opening_;
};

// Puts a copy of `v` where the store keeps it (after every voucher of an earlier or equal
// date and number), numbered within its month when its number is 0; returns that copy.
std::shared_ptr<Voucher> insertVoucher(AppStore& store, const Voucher& v);

// The store of a demo start: both demo books with the filing plans of the year of `now`.
// Fixes the clock at `now` and leaves it there; reset it when the test ends (the screen
// fixture does).
std::unique_ptr<AppStore> demoStore(const DateTime& now = kDemoNow);

} // namespace qj
