#include "core/figures/accounting.h"

#include "core/base/checked_sum.h"
#include "core/books/chart_codes.h"
#include "core/figures/ledger_walk.h"
#include "core/figures/prefix_buckets.h"
#include "core/store/store.h"

#include <algorithm>

namespace qj {

namespace {

using namespace ledger;

enum : int { kCash, kInvesting, kFinancing };

QList<QStringList> cashGroups() {
  namespace c = chart;
  return {{c::kCash, c::kBank, c::kOtherMoney},
          {c::kFixedAssets, c::kDepreciation, c::kIntangibles, c::kAmortisation, c::kLongPrepaid,
           c::kInvestIncome},
          {c::kShortLoans, c::kLongLoans, c::kCapital, c::kYearProfit, c::kDistribution}};
}

} // namespace

Statement cashFlow(const AppStore& store, const DateTime& from, const DateTime& to) {
  const PrefixBuckets match(cashGroups());
  const qint64 fromDay = dayOf(from);
  const qint64 toDay = dayOf(to);
  const qint64 beforeDay = dayBefore(fromDay);

  CentsSum startCash; // at the end of the day before `from`
  CentsSum endCash;   // at the end of the day of `to`
  for (auto it = store.opening.cbegin(); it != store.opening.cend(); ++it) {
    if (match.bucket(it.key()) == kCash) {
      startCash += it.value();
      endCash += it.value();
    }
  }
  CentsSum operating;
  CentsSum investing;
  CentsSum financing;
  forEachPosted(store, kFirstDay, std::max(toDay, beforeDay), [&](const Voucher& v, qint64 day) {
    CentsSum cash;
    int kind = kCash; // not yet classed
    for (const VoucherLine& line : v.lines) {
      const int b = match.bucket(line.accountCode);
      if (b == kCash) {
        cash += lineMove(line);
      } else if (kind == kCash && b != PrefixBuckets::kNone) {
        kind = b;
      }
    }
    if (day <= beforeDay) {
      startCash += cash.value();
    }
    if (day <= toDay) {
      endCash += cash.value();
    }
    // A voucher without net cash (none at all, or a move between cash accounts) is no flow.
    if (day < fromDay || day > toDay || cash.value() == 0) {
      return;
    }
    (kind == kInvesting ? investing : kind == kFinancing ? financing : operating) += cash.value();
  });
  const qint64 net = addCents(addCents(operating.value(), investing.value()), financing.value());

  Statement s;
  s.title = QStringLiteral("现金流量表");
  s.header = {QStringLiteral("项目"), QStringLiteral("本期金额")};
  const auto row = [&](const QString& label, qint64 amount, bool bold, bool total) {
    s.rows.append({label, amount, 0, bold, total, 0});
  };
  row(QStringLiteral("一、经营活动产生的现金流量净额"), operating.value(), true, false);
  row(QStringLiteral("二、投资活动产生的现金流量净额"), investing.value(), true, false);
  row(QStringLiteral("三、筹资活动产生的现金流量净额"), financing.value(), true, false);
  row(QStringLiteral("四、现金及现金等价物净增加额"), net, false, true);
  row(QStringLiteral("加：期初现金及现金等价物余额"), startCash.value(), false, false);
  row(QStringLiteral("五、期末现金及现金等价物余额"), endCash.value(), false, true);
  return s;
}

} // namespace qj
