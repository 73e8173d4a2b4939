// Speed of the company dashboard on the large benchmark book (100,000 vouchers): the frame
// makes it anew at every store change, so data and build together should fit in one frame
// (16 ms). Prints the fastest and the median of 25 runs of each step:
//   data      what the page shows, computed from the store (core/pages)
//   build     a new page made and laid out in the window, as the frame does after a change
//   paint     that page drawn once into a picture

#include "bench/bench_book.h"
#include "bench/bench_time.h"
#include "bench/screen_bench.h"
#include "core/base/clock.h"
#include "core/pages/dashboard.h"
#include "core/tax/tax_planner.h"
#include "ui/dashboard/dashboard_page.h"

#include <cstdio>

using namespace qj;
using bench::settle;
using bench::time;

int main(int argc, char** argv) {
  bench::ScreenBench screen(argc, argv);
  AppStore store;
  bench::makeBook(store);
  bench::ScreenBench::fixClock();
  TaxPlanner::refresh(store, 2026);
  std::printf("%lld vouchers, %lld tasks\n", static_cast<long long>(store.vouchers.size()),
              static_cast<long long>(store.tasks.size()));

  time("data", [&] { return dashboard(store, Clock::now()).revenue; });

  screen.show();
  DashboardPage* page = nullptr;
  time("build", [&] {
    delete page;
    page = screen.add(new DashboardPage(store, {}));
    return page->data().revenue;
  });
  time("paint", [&] { return qint64(page->grab().width()); });
  delete page;
  return 0;
}
