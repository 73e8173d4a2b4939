// Speed of the company dashboard on the large benchmark book (100,000 vouchers): the frame
// makes it anew at every store change, so data and build together should fit in one frame
// (16 ms). Prints the fastest and the median of 25 runs of each step:
//   data      what the page shows, computed from the store (core/pages)
//   build     a new page made and laid out in the window, as the frame does after a change
//   paint     that page drawn once into a picture

#include "bench/bench_book.h"
#include "bench/bench_time.h"
#include "core/base/clock.h"
#include "core/pages/dashboard.h"
#include "core/tax/tax_planner.h"
#include "ui/dashboard/dashboard_page.h"
#include "ui/motion/anim.h"
#include "ui/style/style.h"

#include <QApplication>
#include <QVBoxLayout>

#include <cstdio>

using namespace qj;
using bench::time;

namespace {
void settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QCoreApplication::sendPostedEvents();
}
} // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  Anim::setInstant(true);
  applyAppTheme(appTheme(false));
  AppStore store;
  bench::makeBook(store);
  Clock::setFixed(DateTime::of(2026, 12, 15, 10));
  TaxPlanner::refresh(store, 2026);
  std::printf("%lld vouchers, %lld tasks\n", static_cast<long long>(store.vouchers.size()),
              static_cast<long long>(store.tasks.size()));

  time("data", [&] { return dashboard(store, Clock::now()).revenue; });

  QWidget window;
  window.resize(1380, 880);
  auto* layout = new QVBoxLayout(&window);
  window.show();
  settle();
  DashboardPage* page = nullptr;
  time("build", [&] {
    delete page;
    page = new DashboardPage(store, {});
    layout->addWidget(page);
    settle();
    return page->data().revenue;
  });
  time("paint", [&] { return qint64(page->grab().width()); });
  delete page;
  return 0;
}
