// Speed of the voucher list on the large benchmark book (100,000 vouchers, 300,000 lines): the
// page of the busiest month, about 2,900 vouchers and 8,600 table rows, should build within one
// frame (16 ms). Prints the fastest and the median of 25 runs of each step:
//   data      what the page shows, computed from the store (core/pages)
//   rebuild   that, laid out: the rows in view built, the layouts settled
//   open      a new page made, shown and painted once, as the frame does when it switches to it

#include "bench/bench_book.h"
#include "bench/bench_time.h"
#include "bench/screen_bench.h"
#include "core/base/clock.h"
#include "core/base/tokens.h"
#include "core/pages/vouchers_page.h"
#include "ui/components/lazy_rows.h"
#include "ui/vouchers/vouchers_page.h"

#include <QMap>

#include <cstdio>

using namespace qj;
using bench::settle;
using bench::time;

namespace {

// The month with the most vouchers, and how many months lie after it up to the latest.
std::pair<DateTime, int> busiestMonth(const AppStore& store) {
  QMap<DateTime, int> counts;
  for (const auto& v : store.vouchers) {
    ++counts[monthStart(v->date)];
  }
  DateTime best = counts.firstKey();
  for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
    if (it.value() > counts[best]) {
      best = it.key();
    }
  }
  const DateTime latest = counts.lastKey();
  const int back = (latest.year() - best.year()) * 12 + latest.month() - best.month();
  return {best, back};
}

} // namespace

int main(int argc, char** argv) {
  bench::ScreenBench screen(argc, argv);
  AppStore store;
  bench::makeBook(store);
  bench::ScreenBench::fixClock();
  const auto [month, back] = busiestMonth(store);

  const VouchersPageData data = vouchersPage(store, {month, QString()});
  std::printf("%lld vouchers; busiest month %s: %lld vouchers, %lld rows\n",
              static_cast<long long>(store.vouchers.size()), qPrintable(monthStr(month)),
              static_cast<long long>(data.list.size()), static_cast<long long>(data.rows.size()));

  time("data (busiest month)", [&] { return vouchersPage(store, {month, QString()}).debitSum; });
  time("data, query \"银行\"", [&] {
    return qint64(vouchersPage(store, {month, QStringLiteral("银行")}).rows.size());
  });

  auto* page = screen.show(new VouchersPage(store));
  for (int i = 0; i < back; ++i) {
    page->showPreviousMonth();
  }
  settle();
  time("rebuild (busiest month)", [&] {
    page->rebuild();
    settle();
    return qint64(page->rows()->builtCount());
  });

  // A new page opens on the latest month, which the book fills as full as the busiest.
  time("open (latest month)", [&] {
    auto* fresh = screen.add(new VouchersPage(store));
    fresh->repaint();
    const qint64 rows = fresh->data().rows.size();
    delete fresh;
    return rows;
  });
  return 0;
}
