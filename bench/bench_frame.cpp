// Speed of the main window frame on the store benchmarks' whole book (100,000 vouchers, 20,000
// invoices, 10,000 entries): making a shell on the dashboard (a page that follows the store),
// rebuilding the frame, grabbing it at 1380 x 880, and a real change to the window's own
// repaint: one voucher saved as the editor saves it (a fresh copy of the stored record), and a
// company field edited. Each change should stay under one frame (16 ms). The lines that end in
// a grab add a second, full render on top of the repaint, as a screenshot would. Prints the
// fastest and the median of 25 runs. Run offscreen: QT_QPA_PLATFORM=offscreen.

#include "bench/bench_store_book.h"
#include "bench/bench_time.h"
#include "core/base/clock.h"
#include "core/base/tokens.h"
#include "core/pages/dashboard.h"
#include "core/pages/page_index.h"
#include "ui/motion/anim.h"
#include "ui/shell/page_host.h"
#include "ui/shell/shell.h"

#include <QApplication>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

using namespace qj;
using bench::time;

namespace {

// The top-level window, counting the repaints it ends: the paint of what changed into its
// backing store and the flush of it, as the event loop runs them.
class Window : public QWidget {
public:
  int repaints = 0;

protected:
  bool event(QEvent* e) override {
    const bool done = QWidget::event(e);
    if (e->type() == QEvent::UpdateRequest) {
      ++repaints;
    }
    return done;
  }
};

// What the event loop does after a rebuild: posted events, then the pages it let go of are
// deleted. Outside exec() deferred deletes wait for an explicit call, and the pages left behind
// would pile up under the page host and be walked at every paint.
void settle() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the event loop until the window has ended a repaint that began after this call. False
// when none came.
bool untilRepainted(Window& window) {
  const int before = window.repaints;
  for (int turn = 0; turn < 1000 && window.repaints == before; ++turn) {
    QCoreApplication::processEvents();
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return window.repaints != before;
}

} // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  Anim::setInstant(true); // the frame at rest, as after its entrance
  AppStore store;
  bench::fillStoreBook(store);
  Clock::setFixed(DateTime::of(2026, 12, 15, 10));
  std::printf(
      "%lld vouchers, %lld invoices, %lld entries\n", static_cast<long long>(store.vouchers.size()),
      static_cast<long long>(store.invoices.size()), static_cast<long long>(store.entries.size()));

  Window window;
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
    return qint64(shell->host()->builds());
  });
  settle();
  time("frame rebuilt, nothing changed", [&] {
    shell->rebuild();
    settle();
    return qint64(shell->host()->builds());
  });
  QSize painted;
  time("frame grabbed (1380 x 880)", [&] {
    painted = window.grab().size();
    return qint64(painted.width());
  });
  std::printf("grabbed %d x %d\n", painted.width(), painted.height());

  // A voucher saved as the editor saves it: a fresh copy of the stored record, edited (still
  // balanced) and handed to the store, which finds the stored one by its id.
  int step = 0;
  int missed = 0;
  const auto saveCopy = [&](const std::shared_ptr<Voucher>& stored) {
    auto copy = std::make_shared<Voucher>(*stored);
    copy->lines[0].debit += 100;
    copy->lines[1].credit += 100;
    (void)store.saveVoucher(copy, true);
  };
  const auto anyVoucher = [&] {
    return std::as_const(store.vouchers)[(step++ * 7919) % store.vouchers.size()];
  };
  // The file holds the book in the order it was filled; the first save sorts it, once.
  saveCopy(anyVoucher());
  settle();
  // From the change through the store's notice and the queued rebuild to the end of the
  // window's repaint.
  time("voucher saved, window's repaint", [&] {
    saveCopy(anyVoucher());
    missed += untilRepainted(window) ? 0 : 1;
    return qint64(shell->host()->builds());
  });
  time("company field edited, window's repaint", [&] {
    store.company.shortName = QStringLiteral("远帆%1").arg(step++);
    store.noteEdited(store.company); // as the settings page ends its edit
    missed += untilRepainted(window) ? 0 : 1;
    return qint64(shell->host()->builds());
  });
  // A voucher of the month the dashboard shows: its figures and latest vouchers change too.
  QList<std::shared_ptr<Voucher>> shown;
  const DateTime focus = dashboardFocus(store, Clock::now());
  for (const auto& v : std::as_const(store.vouchers)) {
    if (v->date >= focus && v->date < addMonths(focus, 1) && v->lines.size() >= 2) {
      shown.append(v);
    }
  }
  std::printf("%lld vouchers in the month shown\n", static_cast<long long>(shown.size()));
  std::shared_ptr<Voucher> next;
  time(
      "shown month's voucher, window's repaint",
      [&] {
        saveCopy(next);
        missed += untilRepainted(window) ? 0 : 1;
        return qint64(shell->host()->builds());
      },
      [&] {
        // The stored record of that voucher now: each save puts a new one in its place.
        const QString id = shown[step++ % shown.size()]->id;
        next = *std::find_if(store.vouchers.cbegin(), store.vouchers.cend(),
                             [&](const auto& v) { return v->id == id; });
      });
  // The same changes, then a grab of the whole window on top: two renders.
  time("voucher saved, repaint, then a grab", [&] {
    saveCopy(anyVoucher());
    missed += untilRepainted(window) ? 0 : 1;
    return qint64(window.grab().width()) + shell->host()->builds();
  });
  time("company edited, repaint, then a grab", [&] {
    store.company.shortName = QStringLiteral("远帆%1").arg(step++);
    store.noteEdited(store.company);
    missed += untilRepainted(window) ? 0 : 1;
    return qint64(window.grab().width()) + shell->host()->builds();
  });
  if (missed > 0) {
    std::printf("%d changes ended without a repaint of the window\n", missed);
  }
  store.saveTimer.stop();
  delete shell;
  return missed > 0 ? 1 : 0;
}
