#pragma once
// Individual income tax of the personal book: the withholding during the year on salaries,
// labour remuneration, royalties and business income, the annual settlement of comprehensive
// income and the income totals by kind. Pure functions over the book's entries and profile;
// each tax product is rounded half away from zero to whole cents on its own.

#include "core/books/enums.h"
#include "core/books/models.h"

#include <QList>
#include <QMap>

#include <memory>
#include <optional>
#include <utility>

namespace qj {

class AppStore;

// The personal book as the computations read it: the entries and the taxpayer profile. It
// holds its own copies (the list is shared until written, so a copy is cheap), so it may be
// built from temporaries and outlive them. Converts from the store, whose book it copies.
struct PersonalBook {
  PersonalBook(QList<std::shared_ptr<PersonalEntry>> bookEntries, PersonalProfile profile)
      : entries(std::move(bookEntries)), person(std::move(profile)) {}
  PersonalBook(const AppStore& store); // implicit: callers pass the store itself

  QList<std::shared_ptr<PersonalEntry>> entries;
  PersonalProfile person;
};

// Settlement of the comprehensive income of one year, in cents.
struct AnnualSettle {
  qint64 salary = 0;     // salary income
  qint64 service = 0;    // labour remuneration, before the 20 % reduction
  qint64 royalty = 0;    // royalties, before reductions
  qint64 business = 0;   // business income
  qint64 income = 0;     // salary + service x 0.8 + royalty x 0.56
  qint64 deductions = 0; // twelve months of social + special, plus 60,000 yuan
  qint64 taxable = 0;    // income - deductions, at least 0
  qint64 tax = 0;        // by the annual comprehensive-income table
  qint64 withheld = 0;   // withheld during the year (personalWithheld)
  qint64 bizTax = 0;     // tax on the business income (businessTaxYtd)

  friend bool operator==(const AnnualSettle&, const AnnualSettle&) = default;
};

// Income and expenses of one year, or of one month of it, in cents.
struct PersonalTotals {
  qint64 income = 0;
  qint64 expense = 0;
  QMap<IncomeKind, qint64> byKind; // every kind present, in declaration order
  qint64 taxableIncome = 0;        // income of every kind but other
};

// Income amount of one payment of labour remuneration or royalties (每次收入): above
// 4,000 yuan the amount less 20 %, else the amount less 800 yuan; never below 0.
qint64 paymentIncomeAmount(qint64 amount);
// Preliminary withholding of one labour-remuneration payment (20 / 30 / 40 %).
qint64 serviceWithhold(qint64 amount);
// Preliminary withholding of one royalty payment: income amount x 70 % x 20 %.
qint64 royaltyWithhold(qint64 amount);

// Cumulative salary withholding of the year, up to the last month with salary.
qint64 salaryWithheld(const PersonalBook& book, int year);
// Withholding on the year's labour remuneration and royalty payments plus salaryWithheld.
qint64 personalWithheld(const PersonalBook& book, int year);
// Tax on the year's business income, on a deemed profit of 30 % of the receipts.
qint64 businessTaxYtd(const PersonalBook& book, int year);
// Tax on a profit by the five-level business-income table.
qint64 businessTax(qint64 amount);

AnnualSettle annualSettle(const PersonalBook& book, int year);
PersonalTotals personalTotals(const PersonalBook& book, int year,
                              std::optional<int> month = std::nullopt);

} // namespace qj
