/*
 * Builds the cash-flow statement from start cash, end cash and the net cash of each voucher,
 * classed as operating, investing or financing. Opening balances of cash codes seed both cash
 * sums. The rest comes from the cached summary when it is exact with the opening entries,
 * otherwise from a walk over the posted vouchers. A voucher is classed by its first non-cash line
 * in an investing or financing group; without one it counts as operating.
 */
#include "core/figures/accounting.h"

#include "core/base/checked_sum.h"
#include "core/books/chart_codes.h"
#include "core/figures/cash_classes.h"
#include "core/figures/ledger_summary.h"
#include "core/figures/ledger_walk.h"
#include "core/figures/prefix_buckets.h"
#include "core/store/store.h"

#include <algorithm>

namespace qj {

namespace {

using namespace ledger;

struct Flows {
  CentsSum startCash; // at the end of the day before `from`
  CentsSum endCash;   // at the end of the day of `to`
  CashFlows sums{};   // by class
};

// From the summary: the cash lines' sums and the classes' flows of the days and months.
void addFromSummary(const Summary& summary, const PrefixBuckets& match, qint64 fromDay,
                    qint64 toDay, Flows& out) {
  // Maps each code of the summary's table to its group number: gCash, gInvesting, gFinancing or
  // none.
  const std::vector<int> group =
      summary.tableOf([&](const QString& code) { return match.bucket(code); });
  const auto cash = [&](CentsSum& sum) {
    return [&](const CodeSums& c) {
      if (group[c.code] == gCash) {
        sum += subCents(c.dr, c.cr);
      }
    };
  };
  // Start cash covers every day up to the day before from, end cash every day up to to.
  summary.forEach(kFirstDay, dayBefore(fromDay), cash(out.startCash));
  summary.forEach(kFirstDay, toDay, cash(out.endCash));
  out.sums = summary.flows(fromDay, toDay);
}

// Voucher by voucher in list order, as saturating sums need.
void addByWalk(const AppStore& store, const PrefixBuckets& match, qint64 fromDay, qint64 toDay,
               Flows& out) {
  const qint64 beforeDay = dayBefore(fromDay);
  CentsSum sums[kCashClasses];
  // Walks to the later of the two days, because when from is after to the start cash still needs
  // days up to the day before from. For example, from day 10 and to day 5 walk through day 9.
  forEachPosted(store, kFirstDay, std::max(toDay, beforeDay), [&](const Voucher& v, qint64 day) {
    CentsSum cash;
    // gCash marks a voucher not yet classed, since a cash line never sets the group.
    int group = gCash; // not yet classed
    for (const VoucherLine& line : v.lines) {
      const int b = match.bucket(line.accountCode);
      if (b == gCash) {
        cash += lineMove(line);
      } else if (group == gCash && b != PrefixBuckets::kNone) {
        group = b;
      }
    }
    if (day <= beforeDay) {
      out.startCash += cash.value();
    }
    if (day <= toDay) {
      out.endCash += cash.value();
    }
    // A voucher without net cash (none at all, or a move between cash accounts) is no flow.
    if (day < fromDay || day > toDay || cash.value() == 0) {
      return;
    }
    // For example, bank debited 500 and a short loan credited 500 give cash 500 with the financing
    // group, adding 500 to financing.
    sums[cashClassOf(group)] += cash.value();
  });
  for (int k = 0; k < kCashClasses; ++k) {
    out.sums[k] = sums[k].value();
  }
}

} // namespace

Statement cashFlow(const AppStore& store, const DateTime& from, const DateTime& to) {
  const PrefixBuckets& match = cashBuckets();
  const qint64 fromDay = dayOf(from);
  const qint64 toDay = dayOf(to);

  Flows flows;
  for (auto it = store.opening.cbegin(); it != store.opening.cend(); ++it) {
    if (match.bucket(it.key()) == gCash) {
      flows.startCash += it.value();
      flows.endCash += it.value();
    }
  }
  const std::shared_ptr<const Summary> summary = Summary::of(store);
  if (summary->exactWith(store.opening)) {
    addFromSummary(*summary, match, fromDay, toDay, flows);
  } else {
    addByWalk(store, match, fromDay, toDay, flows);
  }
  const qint64 operating = flows.sums[cOperating];
  const qint64 investing = flows.sums[cInvesting];
  const qint64 financing = flows.sums[cFinancing];
  const qint64 net = addCents(addCents(operating, investing), financing);

  Statement s;
  s.title = QStringLiteral("现金流量表");
  s.header = {QStringLiteral("项目"), QStringLiteral("本期金额")};
  const auto row = [&](const QString& label, qint64 amount, bool bold, bool total) {
    s.rows.append({label, amount, 0, bold, total, 0});
  };
  row(QStringLiteral("一、经营活动产生的现金流量净额"), operating, true, false);
  row(QStringLiteral("二、投资活动产生的现金流量净额"), investing, true, false);
  row(QStringLiteral("三、筹资活动产生的现金流量净额"), financing, true, false);
  row(QStringLiteral("四、现金及现金等价物净增加额"), net, false, true);
  row(QStringLiteral("加：期初现金及现金等价物余额"), flows.startCash.value(), false, false);
  row(QStringLiteral("五、期末现金及现金等价物余额"), flows.endCash.value(), false, true);
  return s;
}

} // namespace qj
