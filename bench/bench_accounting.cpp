// Speed of the accounting engine on a large company book: 100,000 posted vouchers with
// 300,000 lines over three years on the default chart. Screens recompute these figures at every
// rebuild, so each call should stay under 20 ms. Prints the fastest and the median of 25 calls.

#include "core/base/clock.h"
#include "core/books/seed.h"
#include "core/figures/accounting.h"
#include "core/store/store.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace qj;

namespace {

constexpr int kVouchers = 100000;
constexpr int kRuns = 25;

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
void fill(AppStore& store) {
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

void time(const char* name, const std::function<qint64()>& call) {
  std::vector<double> ms;
  qint64 sink = 0;
  for (int i = 0; i < kRuns; ++i) {
    QElapsedTimer t;
    t.start();
    sink += call();
    ms.push_back(double(t.nsecsElapsed()) / 1e6);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%-34s min %7.2f ms   median %7.2f ms   (check %lld)\n", name, ms.front(),
              ms[ms.size() / 2], static_cast<long long>(sink / kRuns));
}

} // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  AppStore store;
  store.accounts.clear();
  for (const Account& a : defaultAccounts()) {
    store.accounts.append(std::make_shared<Account>(a));
  }
  store.opening.insert(QStringLiteral("100201"), 50000000);
  store.opening.insert(QStringLiteral("3001"), -50000000);
  fill(store);
  qsizetype lines = 0;
  for (const auto& v : store.vouchers) {
    lines += v->lines.size();
  }
  std::printf("%lld vouchers, %lld lines, %s to %s\n",
              static_cast<long long>(store.vouchers.size()), static_cast<long long>(lines),
              qPrintable(store.vouchers.first()->date.toIso()),
              qPrintable(store.vouchers.last()->date.toIso()));

  Clock::setFixed(DateTime::of(2026, 12, 15, 10));
  const DateTime from = DateTime::of(2026, 12, 1);
  const DateTime to = DateTime::of(2026, 12, 31);
  time("trialBalance (December 2026)",
       [&] { return trialBalance(store, from, to).first().closeDr; });
  time("incomeStatement (December 2026)",
       [&] { return incomeStatement(store, from, to).rows.last().amount2; });
  time("balanceSheet (2026-12-31)", [&] { return balanceSheet(store, to).rows.last().amount; });
  time("cashFlow (December 2026)", [&] { return cashFlow(store, from, to).rows.last().amount; });
  time("revenueSeries (Jul-Dec 2026)", [&] { return revenueSeries(store).last().second; });
  time("periodMove 1002 (whole book)",
       [&] { return periodMove(store, {QStringLiteral("1002")}, DateTime::of(2024, 1, 1), to); });
  return 0;
}
