// Speed of the invoices page with 20,000 invoices (two thirds sales): each step should stay
// within one frame (16 ms). Prints the fastest and the median of 25 runs of each step:
//   data      what the page shows, computed from the store (core/pages)
//   rebuild   that, laid out: the rows in view built, the layouts settled
//   open      a new page made, shown and painted once, as the frame does when it switches to it

#include "bench/bench_time.h"
#include "bench/screen_bench.h"
#include "core/base/clock.h"
#include "core/pages/invoices_page.h"
#include "core/store/store.h"
#include "ui/components/lazy_rows.h"
#include "ui/invoices/invoices_page.h"

#include <cstdio>
#include <memory>

using namespace qj;
using bench::settle;
using bench::time;

namespace {

constexpr int kInvoices = 20000;

// Invoices over five years in an order other than by date, with a spread of parties, rates
// and statuses.
void fill(AppStore& store) {
  const double rates[] = {0.13, 0.09, 0.06, 0.03, 0.01, 0.0};
  const InvoiceStatus statuses[] = {InvoiceStatus::pending, InvoiceStatus::verified,
                                    InvoiceStatus::deducted, InvoiceStatus::voided};
  quint32 seed = 7;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  for (int i = 0; i < kInvoices; ++i) {
    auto inv = std::make_shared<Invoice>();
    inv->id = QStringLiteral("b%1").arg(i);
    inv->dir = i % 3 == 2 ? InvoiceDir::input : InvoiceDir::output;
    inv->number = QStringLiteral("2432%1").arg(10000000 + i);
    inv->date = DateTime::of(2022 + int(next() % 5), 1 + int(next() % 12), 1 + int(next() % 28));
    inv->party = QStringLiteral("长沙第%1号科技有限公司").arg(next() % 400);
    inv->rate = rates[next() % 6];
    inv->total = 10000 + qint64(next() % 10000000);
    inv->amount = qint64(double(inv->total) / (1 + inv->rate));
    inv->tax = inv->total - inv->amount;
    inv->status = statuses[next() % 4];
    if (next() % 2 == 0) {
      inv->voucherId = QStringLiteral("v%1").arg(i);
    }
    store.invoices.append(inv);
  }
}

} // namespace

int main(int argc, char** argv) {
  bench::ScreenBench screen(argc, argv);
  AppStore store;
  fill(store);
  bench::ScreenBench::fixClock();

  const InvoicesPageData data = invoicesPage(store, {});
  std::printf("%d invoices; %lld sales listed\n", kInvoices,
              static_cast<long long>(data.list.size()));

  time("data (sales)", [&] { return invoicesPage(store, {}).totalSum; });
  time("data, query \"第12\"", [&] {
    return qint64(invoicesPage(store, {0, QStringLiteral("第12")}).list.size());
  });

  auto* page = screen.show(new InvoicesPage(store));
  time("rebuild (sales)", [&] {
    page->rebuild();
    settle();
    return qint64(page->rows()->builtCount());
  });
  time("open (sales)", [&] {
    auto* fresh = screen.add(new InvoicesPage(store));
    fresh->repaint();
    const qint64 rows = fresh->data().list.size();
    delete fresh;
    return rows;
  });
  return 0;
}
