// Speed of the main window frame on the accounting benchmark's book (100,000 vouchers): making
// a shell on the dashboard (a page that follows the store), rebuilding the frame after a store
// change, and painting it at 1380 x 880. Each should stay under one frame (16 ms). Prints the
// fastest and the median of 25 runs. Run offscreen: QT_QPA_PLATFORM=offscreen.

#include "bench/bench_book.h"
#include "core/base/clock.h"
#include "core/pages/page_index.h"
#include "ui/motion/anim.h"
#include "ui/shell/shell.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace qj;

namespace {

constexpr int kRuns = 25;

void time(const char* name, const std::function<void()>& call) {
  std::vector<double> ms;
  for (int i = 0; i < kRuns; ++i) {
    QElapsedTimer t;
    t.start();
    call();
    ms.push_back(double(t.nsecsElapsed()) / 1e6);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("%-44s min %7.2f ms   median %7.2f ms\n", name, ms.front(), ms[ms.size() / 2]);
}

} // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Anim::setInstant(true); // the frame at rest, as after its entrance
  Clock::setFixed(DateTime::of(2026, 12, 15, 10));
  AppStore store;
  bench::makeBook(store);
  std::printf("%lld vouchers\n", static_cast<long long>(store.vouchers.size()));

  QWidget window;
  window.resize(1380, 880);
  auto* lay = new QVBoxLayout(&window);
  lay->setContentsMargins(0, 0, 0, 0);
  window.show();

  Shell* shell = nullptr;
  time("frame built on the dashboard", [&] {
    delete shell;
    shell = new Shell(store, {}, companyPage::dashboard, &window);
    lay->addWidget(shell);
    shell->show();
    lay->activate();
  });
  QCoreApplication::processEvents();
  time("frame rebuilt after a store change", [&] { shell->rebuild(); });
  QSize painted;
  time("frame painted (1380 x 880)", [&] { painted = window.grab().size(); });
  std::printf("painted %d x %d\n", painted.width(), painted.height());
  delete shell;
  return 0;
}
