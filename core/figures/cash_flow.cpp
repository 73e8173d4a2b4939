#include "core/figures/accounting.h"

#include "core/figures/ledger_walk.h"
#include "core/figures/prefix_buckets.h"
#include "core/store/store.h"

#include <algorithm>

namespace qj {

namespace {

using namespace ledger;

enum : int { kCash, kInvesting, kFinancing };

QList<QStringList> cashGroups() {
  return {{QStringLiteral("1001"), QStringLiteral("1002"), QStringLiteral("1012")},
          {QStringLiteral("1601"), QStringLiteral("1602"), QStringLiteral("1701"),
           QStringLiteral("1702"), QStringLiteral("1801"), QStringLiteral("5111")},
          {QStringLiteral("2001"), QStringLiteral("2501"), QStringLiteral("3001"),
           QStringLiteral("3103"), QStringLiteral("3104")}};
}

} // namespace

Statement cashFlow(const AppStore& store, const DateTime& from, const DateTime& to) {
  const PrefixBuckets match(cashGroups());
  const qint64 fromDay = dayOf(from);
  const qint64 toDay = dayOf(to);
  const qint64 beforeDay = dayBefore(fromDay);

  qint64 startCash = 0; // at the end of the day before `from`
  qint64 endCash = 0;   // at the end of the day of `to`
  for (auto it = store.opening.cbegin(); it != store.opening.cend(); ++it) {
    if (match.bucket(it.key()) == kCash) {
      startCash += it.value();
      endCash += it.value();
    }
  }
  qint64 operating = 0;
  qint64 investing = 0;
  qint64 financing = 0;
  forEachPosted(store, kFirstDay, std::max(toDay, beforeDay), [&](const Voucher& v, qint64 day) {
    qint64 cash = 0;
    int kind = kCash; // not yet classed
    for (const VoucherLine& line : v.lines) {
      const int b = match.bucket(line.accountCode);
      if (b == kCash) {
        cash += line.debit - line.credit;
      } else if (kind == kCash && b != PrefixBuckets::kNone) {
        kind = b;
      }
    }
    if (day <= beforeDay) {
      startCash += cash;
    }
    if (day <= toDay) {
      endCash += cash;
    }
    // A voucher without net cash (none at all, or a move between cash accounts) is no flow.
    if (day < fromDay || day > toDay || cash == 0) {
      return;
    }
    (kind == kInvesting ? investing : kind == kFinancing ? financing : operating) += cash;
  });

  Statement s;
  s.title = QStringLiteral("现金流量表");
  s.header = {QStringLiteral("项目"), QStringLiteral("本期金额")};
  const auto row = [&](const QString& label, qint64 amount, bool bold, bool total) {
    s.rows.append({label, amount, 0, bold, total, 0});
  };
  row(QStringLiteral("一、经营活动产生的现金流量净额"), operating, true, false);
  row(QStringLiteral("二、投资活动产生的现金流量净额"), investing, true, false);
  row(QStringLiteral("三、筹资活动产生的现金流量净额"), financing, true, false);
  row(QStringLiteral("四、现金及现金等价物净增加额"), operating + investing + financing, false,
      true);
  row(QStringLiteral("加：期初现金及现金等价物余额"), startCash, false, false);
  row(QStringLiteral("五、期末现金及现金等价物余额"), endCash, false, true);
  return s;
}

} // namespace qj
