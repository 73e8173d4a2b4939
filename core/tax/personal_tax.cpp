// Withholding, business-income tax, the annual settlement and income totals of the personal book.
#include "core/tax/personal_tax.h"
#include "core/base/checked_sum.h"
#include "core/store/store.h"
#include "core/tax/brackets.h"
#include "core/tax/tax.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qj {

namespace {

// The test is strictly above: a payment of exactly 4,000 yuan has the fixed 800 taken off, giving
// 320,000 cents, while 5,000 yuan gives 400,000.
constexpr qint64 kPaymentReductionLimit = 400000; // 4,000 yuan: above it, 20 % off
constexpr qint64 kPaymentFixedReduction = 80000;  // 800 yuan off at or below the limit

qint64 rounded(double v) { return std::llround(v); }

// The year's income entries, optionally of one kind only.
template <class F> void eachIncome(const PersonalBook& book, int year, F&& f) {
  // Skips null entries, expenses, undated entries and entries of other years.
  for (const auto& e : book.entries) {
    if (e && e->income && e->date.isValid() && e->date.year() == year) {
      f(*e);
    }
  }
}

qint64 sumOfKind(const PersonalBook& book, int year, IncomeKind kind) {
  CentsSum sum;
  eachIncome(book, year, [&](const PersonalEntry& e) {
    if (e.kind == kind) {
      sum += e.amount;
    }
  });
  return sum.value();
}

// Social insurance and special deductions of `months` months, plus the basic deduction.
qint64 deductionsOf(const PersonalProfile& person, int months) {
  // Example of 12 months with social 100,000 and special 200,000 cents a month: 3,600,000 plus
  // 6,000,000 of basic deduction gives 9,600,000.
  const qint64 own = mulCents(addCents(person.social, person.special), months);
  return addCents(own, mulCents(kMonthlyBasicDeduction, months));
}

} // namespace

PersonalBook::PersonalBook(const AppStore& store) : entries(store.entries), person(store.person) {}

qint64 paymentIncomeAmount(qint64 amount) {
  if (amount <= 0) {
    return 0;
  }
  if (amount > kPaymentReductionLimit) {
    return rounded(double(amount) * 0.8);
  }
  return std::max<qint64>(0, amount - kPaymentFixedReduction);
}

// A 30,000-yuan payment gives 2,400,000 cents of income amount, which falls in the 30 % bracket,
// so 720,000 less 200,000 withholds 520,000.
qint64 serviceWithhold(qint64 amount) { return kServiceTable.taxOn(paymentIncomeAmount(amount)); }

qint64 royaltyWithhold(qint64 amount) {
  const qint64 base = paymentIncomeAmount(amount);
  // Example: 1,000,000 cents gives an income amount of 800,000, and 800,000 x 0.14 withholds
  // 112,000.
  return rounded(double(base) * 0.7 * 0.2);
}

// Sums salary by calendar month, then walks the months with running income and deductions,
// recomputing the cumulative tax each month. It returns the last value, the year's withholding
// through the last month with salary, not a sum of monthly taxes. With two months of 1,000,000 and
// only the basic deduction, 2,000,000 less 1,000,000 is taxed at 3 %, giving 30,000.
qint64 salaryWithheld(const PersonalBook& book, int year) {
  std::array<CentsSum, 12> monthly{};
  eachIncome(book, year, [&](const PersonalEntry& e) {
    if (e.kind == IncomeKind::salary) {
      monthly[std::size_t(e.date.month() - 1)] += e.amount;
    }
  });
  const qint64 perMonth = deductionsOf(book.person, 1);
  CentsSum income;
  CentsSum deductions;
  qint64 tax = 0;
  for (const CentsSum& salary : monthly) {
    if (salary.value() == 0) {
      continue; // a month without salary deducts nothing
    }
    income += salary.value();
    deductions += perMonth;
    tax = cumulativeIit(std::max<qint64>(0, subCents(income.value(), deductions.value())));
  }
  return tax;
}

qint64 personalWithheld(const PersonalBook& book, int year) {
  CentsSum sum;
  // Each payment is reduced and taxed on its own, so two payments in one month are not combined.
  eachIncome(book, year, [&](const PersonalEntry& e) {
    if (e.kind == IncomeKind::service) {
      sum += serviceWithhold(e.amount);
    } else if (e.kind == IncomeKind::royalty) {
      sum += royaltyWithhold(e.amount);
    }
  });
  sum += salaryWithheld(book, year);
  return sum.value();
}

qint64 businessTax(qint64 amount) { return kBusinessTable.taxOn(amount); }

qint64 businessTaxYtd(const PersonalBook& book, int year) {
  const qint64 receipts = sumOfKind(book, year, IncomeKind::business);
  // Example: 10,000,000 cents of receipts give 3,000,000 of profit, which sits at the first bound,
  // so 5 % gives 150,000.
  return businessTax(rounded(double(receipts) * 0.3)); // deemed profit: 30 % of receipts
}

// Totals each kind, and other income is left out of every figure. The 0.56 factor is the 20 %
// reduction times the 70 % royalty share. Withholding and business tax are computed separately and
// are not set against the tax here.
AnnualSettle annualSettle(const PersonalBook& book, int year) {
  AnnualSettle s;
  CentsSum salary;
  CentsSum service;
  CentsSum royalty;
  CentsSum business;
  eachIncome(book, year, [&](const PersonalEntry& e) {
    switch (e.kind) {
    case IncomeKind::salary:
      salary += e.amount;
      break;
    case IncomeKind::service:
      service += e.amount;
      break;
    case IncomeKind::royalty:
      royalty += e.amount;
      break;
    case IncomeKind::business:
      business += e.amount;
      break;
    case IncomeKind::other:
      break;
    }
  });
  s.salary = salary.value();
  s.service = service.value();
  s.royalty = royalty.value();
  s.business = business.value();
  CentsSum income(s.salary);
  income += rounded(double(s.service) * 0.8);
  income += rounded(double(s.royalty) * 0.56);
  s.income = income.value();
  // Twelve months always, whatever the months with salary.
  s.deductions = deductionsOf(book.person, 12);
  s.taxable = std::max<qint64>(0, subCents(s.income, s.deductions));
  s.tax = cumulativeIit(s.taxable);
  s.withheld = personalWithheld(book, year);
  s.bizTax = businessTaxYtd(book, year);
  return s;
}

// Every kind starts at 0, so the map always has all keys. Expense entries count only toward
// expense, whatever their kind, and `month` narrows the year further.
PersonalTotals personalTotals(const PersonalBook& book, int year, std::optional<int> month) {
  PersonalTotals t;
  for (IncomeKind k : enumValues<IncomeKind>()) {
    t.byKind.insert(k, 0);
  }
  for (const auto& e : book.entries) {
    if (!e || !e->date.isValid() || e->date.year() != year) {
      continue;
    }
    if (month && e->date.month() != *month) {
      continue;
    }
    if (!e->income) {
      t.expense = addCents(t.expense, e->amount);
      continue;
    }
    t.income = addCents(t.income, e->amount);
    t.byKind[e->kind] = addCents(t.byKind[e->kind], e->amount);
    if (e->kind != IncomeKind::other) {
      t.taxableIncome = addCents(t.taxableIncome, e->amount);
    }
  }
  return t;
}

} // namespace qj
