// Speed of the accounting engine on a large company book: 100,000 posted vouchers with
// 300,000 lines over three years on the default chart. Screens recompute these figures at every
// rebuild, so each call should stay under 2 ms; the first call after a change of the books also
// builds the summary that the calls share. Prints the fastest and the median of 25 calls.

#include "bench/bench_book.h"
#include "bench/bench_time.h"
#include "core/base/clock.h"
#include "core/books/seed.h"
#include "core/figures/accounting.h"
#include "core/figures/ledger_summary.h"
#include "core/store/store.h"

#include <QCoreApplication>

#include <cstdio>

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
  // What the start pays once, before the first figure: the summary of every line.
  time("summary built afresh (start)",
       [&] { return qint64(ledger::Summary(store.vouchers).codes().size()); });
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
  return 0;
}
