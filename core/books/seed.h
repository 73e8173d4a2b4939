#pragma once
// Fixed data for the store: the chart of accounts of every new or emptied company book and the
// sample records of the two demo books. Each call builds fresh records that the caller owns.

#include "core/books/models.h"

#include <QList>

namespace qj {

// The records of the company demo book.
struct DemoBook {
  QList<Voucher> vouchers; // sorted by date, numbered within each calendar month
  QList<Invoice> invoices;
  QList<Employee> employees;
};

// The 57 accounts of the default chart, parents before their sub-accounts.
QList<Account> defaultAccounts();

// The company demo book: opening vouchers, three months of trading (September to November
// 2026) with their invoices, and two employees. The same on every call and platform.
DemoBook buildDemo();

// The personal demo book: 40 entries of 2026, sorted by date.
QList<PersonalEntry> buildPersonalDemo();

} // namespace qj
