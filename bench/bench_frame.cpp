// Speed of the main window frame on the accounting benchmark's book (100,000 vouchers): making
// a shell on the dashboard (a page that follows the store), rebuilding the frame, painting it at
// 1380 x 880, and a real change to its repainted frame: one voucher edited and saved as the
// editor saves it, and a company field edited. Each should stay under one frame (16 ms). Prints
// the fastest and the median of 25 runs. Run offscreen: QT_QPA_PLATFORM=offscreen.

#include "bench/bench_book.h"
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

#include <cstdio>

using namespace qj;
using bench::time;

namespace {
// What the event loop does after a rebuild: posted events, then the pages it let go of are
// deleted. Outside exec() deferred deletes wait for an explicit call, and the pages left behind
// would pile up under the page host and be walked at every paint.
void settle() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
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
    return qint64(shell->host()->builds());
  });
  settle();
  time("frame rebuilt, nothing changed", [&] {
    shell->rebuild();
    settle();
    return qint64(shell->host()->builds());
  });
  QSize painted;
  time("frame painted (1380 x 880)", [&] {
    painted = window.grab().size();
    return qint64(painted.width());
  });
  std::printf("painted %d x %d\n", painted.width(), painted.height());
  // From the change through the store's notice and the queued rebuild to the repainted frame.
  int step = 0;
  time("voucher saved, to its frame", [&] {
    const auto& v = std::as_const(store.vouchers)[(step++ * 7919) % store.vouchers.size()];
    v->lines[0].debit += 100; // in place, as the editor edits its record
    v->lines[1].credit += 100;
    (void)store.saveVoucher(v, true); // still balanced
    settle();
    return qint64(window.grab().width()) + shell->host()->builds();
  });
  // The same without the grab: the frame as the window's own repaint of what changed gives it.
  time("voucher saved, window's repaint", [&] {
    const auto& v = std::as_const(store.vouchers)[(step++ * 7919) % store.vouchers.size()];
    v->lines[0].debit += 100;
    v->lines[1].credit += 100;
    (void)store.saveVoucher(v, true);
    settle();
    return qint64(shell->host()->builds());
  });
  // A voucher of the month the dashboard shows: its figures and latest vouchers change too.
  QList<std::shared_ptr<Voucher>> shown;
  const DateTime focus = dashboardFocus(store, Clock::now());
  for (const auto& v : std::as_const(store.vouchers))
    if (v->date >= focus && v->date < addMonths(focus, 1) && v->lines.size() >= 2)
      shown.append(v);
  std::printf("%lld vouchers in the month shown\n", static_cast<long long>(shown.size()));
  time("shown month's voucher, to frame", [&] {
    const auto& v = shown[step++ % shown.size()];
    v->lines[0].debit += 100;
    v->lines[1].credit += 100;
    (void)store.saveVoucher(v, true);
    settle();
    return qint64(window.grab().width()) + shell->host()->builds();
  });
  time("company field edited, to its frame", [&] {
    store.company.shortName = QStringLiteral("远帆%1").arg(step++);
    store.noteEdited(store.company); // as the settings page ends its edit
    settle();
    return qint64(window.grab().width()) + shell->host()->builds();
  });
  store.saveTimer.stop();
  delete shell;
  return 0;
}
