// Withholding, business-income tax, the annual settlement and income totals of the personal book.
#include "core/tax/personal_tax.h"
#include "core/store/store.h"
#include "core/tax/tax.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qj {

namespace {

constexpr qint64 kPaymentReductionLimit = 400000; // 4,000 yuan: above it, 20 % off
constexpr qint64 kPaymentFixedReduction = 80000;  // 800 yuan off at or below the limit
constexpr qint64 kMonthlyBasicDeduction = 500000; // 5,000 yuan a month
constexpr qint64 kAnnualBasicDeduction = 6000000; // 60,000 yuan a year

// The five-level table for business income.
constexpr std::array<BizBracket, 5> kBizBrackets{{
    {3000000, 0.05, 0},
    {9000000, 0.10, 150000},
    {30000000, 0.20, 1050000},
    {50000000, 0.30, 4050000},
    {0, 0.35, 6550000},
}};

qint64 rounded(double v) { return std::llround(v); }

// The year's income entries, optionally of one kind only.
template <class F> void eachIncome(const PersonalBook& book, int year, F&& f) {
  for (const auto& e : book.entries) {
    if (e && e->income && e->date.isValid() && e->date.year() == year) {
      f(*e);
    }
  }
}

qint64 sumOfKind(const PersonalBook& book, int year, IncomeKind kind) {
  qint64 sum = 0;
  eachIncome(book, year, [&](const PersonalEntry& e) {
    if (e.kind == kind) {
      sum += e.amount;
    }
  });
  return sum;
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

qint64 serviceWithhold(qint64 amount) {
  const qint64 base = paymentIncomeAmount(amount);
  double rate = 0.3;
  qint64 quick = 200000;
  if (base <= 2000000) {
    rate = 0.2;
    quick = 0;
  } else if (base > 5000000) {
    rate = 0.4;
    quick = 700000;
  }
  return std::max<qint64>(0, rounded(double(base) * rate) - quick);
}

qint64 royaltyWithhold(qint64 amount) {
  const qint64 base = paymentIncomeAmount(amount);
  return rounded(double(base) * 0.7 * 0.2);
}

qint64 salaryWithheld(const PersonalBook& book, int year) {
  std::array<qint64, 12> monthly{};
  eachIncome(book, year, [&](const PersonalEntry& e) {
    if (e.kind == IncomeKind::salary) {
      monthly[std::size_t(e.date.month() - 1)] += e.amount;
    }
  });
  const qint64 perMonth = book.person.social + book.person.special + kMonthlyBasicDeduction;
  qint64 income = 0;
  qint64 deductions = 0;
  qint64 tax = 0;
  for (qint64 salary : monthly) {
    if (salary == 0) {
      continue; // a month without salary deducts nothing
    }
    income += salary;
    deductions += perMonth;
    tax = cumulativeIit(std::max<qint64>(0, income - deductions));
  }
  return tax;
}

qint64 personalWithheld(const PersonalBook& book, int year) {
  qint64 sum = 0;
  eachIncome(book, year, [&](const PersonalEntry& e) {
    if (e.kind == IncomeKind::service) {
      sum += serviceWithhold(e.amount);
    } else if (e.kind == IncomeKind::royalty) {
      sum += royaltyWithhold(e.amount);
    }
  });
  return sum + salaryWithheld(book, year);
}

qint64 businessTax(qint64 amount) {
  if (amount <= 0) {
    return 0;
  }
  const BizBracket* b = &kBizBrackets.back();
  for (const BizBracket& x : kBizBrackets) {
    if (x.upper == 0 || amount <= x.upper) {
      b = &x;
      break;
    }
  }
  return std::max<qint64>(0, rounded(double(amount) * b->rate) - b->quick);
}

qint64 businessTaxYtd(const PersonalBook& book, int year) {
  const qint64 receipts = sumOfKind(book, year, IncomeKind::business);
  return businessTax(rounded(double(receipts) * 0.3)); // deemed profit: 30 % of receipts
}

AnnualSettle annualSettle(const PersonalBook& book, int year) {
  AnnualSettle s;
  eachIncome(book, year, [&](const PersonalEntry& e) {
    switch (e.kind) {
    case IncomeKind::salary:
      s.salary += e.amount;
      break;
    case IncomeKind::service:
      s.service += e.amount;
      break;
    case IncomeKind::royalty:
      s.royalty += e.amount;
      break;
    case IncomeKind::business:
      s.business += e.amount;
      break;
    case IncomeKind::other:
      break;
    }
  });
  s.income = s.salary + rounded(double(s.service) * 0.8) + rounded(double(s.royalty) * 0.56);
  // Twelve months always, whatever the months with salary.
  s.deductions = (book.person.social + book.person.special) * 12 + kAnnualBasicDeduction;
  s.taxable = std::max<qint64>(0, s.income - s.deductions);
  s.tax = cumulativeIit(s.taxable);
  s.withheld = personalWithheld(book, year);
  s.bizTax = businessTaxYtd(book, year);
  return s;
}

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
      t.expense += e->amount;
      continue;
    }
    t.income += e->amount;
    t.byKind[e->kind] += e->amount;
    if (e->kind != IncomeKind::other) {
      t.taxableIncome += e->amount;
    }
  }
  return t;
}

} // namespace qj
