// Speed of the accounting engine on a large company book: 100,000 posted vouchers with
// 300,000 lines over three years on the default chart. Screens recompute these figures at every
// rebuild, so each call should stay under 2 ms; the first call after a change of the books also
// builds the summary that the calls share, as the start does once. Prints the fastest and the
// median of 25 calls.

#include "bench/bench_book.h"
#include "bench/bench_time.h"
#include "core/base/clock.h"
#include "core/books/seed.h"
#include "core/figures/accounting.h"
#include "core/figures/ledger_summary.h"
#include "core/store/store.h"

#include <QCoreApplication>

#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

using namespace qj;
using bench::time;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  AppStore store;
  bench::makeBook(store);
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
  // A change of the books (what every save path announces): the next call builds the summary.
  time(
      "first call after a change (build)",
      [&] { return trialBalance(store, from, to).first().closeDr; }, [&] { emit store.changed(); });
  time("trialBalance (December 2026)",
       [&] { return trialBalance(store, from, to).first().closeDr; });
  time("incomeStatement (December 2026)",
       [&] { return incomeStatement(store, from, to).rows.last().amount2; });
  time("balanceSheet (2026-12-31)", [&] { return balanceSheet(store, to).rows.last().amount; });
  time("cashFlow (December 2026)", [&] { return cashFlow(store, from, to).rows.last().amount; });
  time("revenueSeries (Jul-Dec 2026)", [&] { return revenueSeries(store).last().second; });
  time("periodMove 1002 (whole book)",
       [&] { return periodMove(store, {QStringLiteral("1002")}, DateTime::of(2024, 1, 1), to); });
  // What the start pays once, before the first figure: the summary of every line. Last, so
  // that its large scratch memory does not change the heap the lines above run on.
  time("summary built afresh (start)",
       [&] { return qint64(ledger::Summary(store.vouchers).codes().size()); });
  // The same vouchers made in another order, as a book read from a file whose vouchers are not
  // in date order lies in memory: the list's order is the records' order, not the days'.
  QList<std::shared_ptr<Voucher>> mixed;
  {
    std::vector<qsizetype> order(size_t(store.vouchers.size()));
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    for (const qsizetype i : order) {
      // A copy of its own, lines and codes too, made one after another.
      auto v = std::make_shared<Voucher>(*std::as_const(store.vouchers)[i]);
      QList<VoucherLine> own;
      for (VoucherLine line : std::as_const(v->lines)) {
        line.accountCode = QString(line.accountCode.constData(), line.accountCode.size());
        own.append(line);
      }
      v->lines = own;
      mixed.append(v);
    }
  }
  time("summary built afresh, out of date order",
       [&] { return qint64(ledger::Summary(mixed).codes().size()); });
  return 0;
}
