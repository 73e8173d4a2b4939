#pragma once
// The benchmarks' large company book: 100,000 posted three-line vouchers over three years on
// the default chart, the same on every run.

#include "core/base/datetime.h"
#include "core/books/seed.h"
#include "core/store/store.h"

#include <QDate>
#include <iterator>
#include <memory>

namespace qj::bench {

constexpr int kVouchers = 100000;

// A fixed sequence, so every run times the same book.
struct Lcg {
  quint64 state = 20240101;
  quint32 next(quint32 below) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return quint32((state >> 33) % below);
  }
};

// Three-line vouchers of the kinds a small company posts: sales, purchases, expenses, payroll,
// taxes, depreciation, loans and asset purchases.
inline void fill(AppStore& store) {
  struct Pattern {
    const char* debit[2];
    const char* credit[2];
  };
  static const Pattern kPatterns[] = {
      {{"100201", nullptr}, {"5001", "22210101"}}, {{"1122", nullptr}, {"5001", "22210101"}},
      {{"5401", "22210102"}, {"100201", nullptr}}, {{"560202", "22210102"}, {"100202", nullptr}},
      {{"560201", "560205"}, {"221101", nullptr}}, {{"221101", nullptr}, {"222104", "100201"}},
      {{"5403", "5603"}, {"222105", nullptr}},     {{"560204", nullptr}, {"1602", "1702"}},
      {{"1601", nullptr}, {"100201", "2001"}},     {{"100201", nullptr}, {"2501", "5301"}},
      {{"5602", "5711"}, {"1001", nullptr}},       {{"100202", nullptr}, {"1122", "5051"}},
      {{"1405", nullptr}, {"2202", "22210102"}},   {{"5801", nullptr}, {"222103", "1012"}},
  };
  Lcg rng;
  const QDate first(2024, 1, 1);
  const qint64 days = first.daysTo(QDate(2026, 12, 31)) + 1;
  store.vouchers.reserve(kVouchers);
  for (int i = 0; i < kVouchers; ++i) {
    auto v = std::make_shared<Voucher>();
    v->id = QStringLiteral("b%1").arg(i);
    v->date = DateTime(first.addDays(i * days / kVouchers), qint64(rng.next(86400)) * 1000000);
    v->no = i;
    v->status = VoucherStatus::posted;
    const Pattern& p = kPatterns[rng.next(std::size(kPatterns))];
    const qint64 amount = 100 + rng.next(5000000);
    const qint64 part = amount * (1 + rng.next(9)) / 10;
    // Two debits and one credit, or one debit and two credits: three lines either way.
    if (p.debit[1]) {
      v->lines = {{p.debit[0], {}, amount - part, 0},
                  {p.debit[1], {}, part, 0},
                  {p.credit[0], {}, 0, amount}};
    } else {
      v->lines = {{p.debit[0], {}, amount, 0},
                  {p.credit[0], {}, 0, amount - part},
                  {p.credit[1], {}, 0, part}};
    }
    store.vouchers.append(std::move(v));
  }
}

// The default chart, an opening balance and the vouchers.
inline void makeBook(AppStore& store) {
  store.accounts.clear();
  for (const Account& a : defaultAccounts()) {
    store.accounts.append(std::make_shared<Account>(a));
  }
  store.opening.insert(QStringLiteral("100201"), 50000000);
  store.opening.insert(QStringLiteral("3001"), -50000000);
  fill(store);
}

} // namespace qj::bench
