// Speed of the ledgers and statements pages on the large benchmark book (100,000 vouchers over
// three years): each tab and each statement of the latest month should build within one frame
// (16 ms). Prints the fastest and the median of 25 runs of each step:
//   data      what the tab shows, computed from the store (core/pages)
//   rebuild   that, laid out: the rows in view built, the layouts settled

#include "bench/bench_book.h"
#include "bench/bench_time.h"
#include "bench/screen_bench.h"
#include "core/base/clock.h"
#include "core/pages/ledger_page.h"
#include "core/pages/reports_page.h"
#include "core/pages/vouchers_page.h"
#include "ui/ledger/ledger_page.h"
#include "ui/reports/reports_page.h"

using namespace qj;
using bench::settle;
using bench::time;

int main(int argc, char** argv) {
  bench::ScreenBench screen(argc, argv);
  AppStore store;
  bench::makeBook(store);
  bench::ScreenBench::fixClock();
  const DateTime month = initialVoucherMonth(store, Clock::now());

  const char* tabs[] = {"trial balance", "detail ledger", "general ledger"};
  for (int tab = 0; tab < 3; ++tab) {
    const std::string name = std::string("data, ") + tabs[tab];
    time(name.c_str(), [&] {
      const LedgerPageData d = ledgerPage(store, {tab, month, kDefaultLedgerAccount});
      return qint64(d.trialRows.size() + d.entries.size() + d.generalRows.size());
    });
  }
  const char* statements[] = {"balance sheet", "income statement", "cash flow"};
  for (int tab = 0; tab < 3; ++tab) {
    const std::string name = std::string("data, ") + statements[tab];
    time(name.c_str(), [&] {
      return reportsPage(store, {tab, month}).statement.rows.first().amount;
    });
  }

  auto* ledger = screen.show(new LedgerPage(store));
  for (int tab = 0; tab < 3; ++tab) {
    ledger->showTab(tab);
    settle();
    const std::string name = std::string("rebuild, ") + tabs[tab];
    time(name.c_str(), [&] {
      ledger->rebuild();
      settle();
      return qint64(ledger->data().entries.size());
    });
  }
  delete ledger;

  auto* reports = screen.add(new ReportsPage(store));
  for (int tab = 0; tab < 3; ++tab) {
    reports->showTab(tab);
    settle();
    const std::string name = std::string("rebuild, ") + statements[tab];
    time(name.c_str(), [&] {
      reports->rebuild();
      settle();
      return qint64(reports->data().statement.rows.size());
    });
  }
  return 0;
}
