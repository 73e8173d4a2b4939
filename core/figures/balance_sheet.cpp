#include "core/figures/accounting.h"

#include "core/figures/ledger_walk.h"
#include "core/figures/prefix_buckets.h"
#include "core/figures/profit_moves.h"
#include "core/store/store.h"

#include <cstdlib>

namespace qj {

namespace {

using namespace ledger;

// A mapped line of the sheet: its codes, and whether it shows credit balances as positive.
struct Mapped {
  QString label;
  QStringList codes;
  bool credit;
};

// The mapped lines in sheet order: ten of assets, seven of liabilities, then equity. Their
// buckets are their indices; 3103, 3104 and the profit-and-loss codes follow.
enum : int { kAssets = 10, kLiabilities = 7 };

const QList<Mapped>& mappedLines() {
  static const QList<Mapped> lines = {
      {QStringLiteral("货币资金"), {"1001", "1002", "1012"}, false},
      {QStringLiteral("应收账款"), {"1122"}, false},
      {QStringLiteral("预付账款"), {"1123"}, false},
      {QStringLiteral("其他应收款"), {"1221"}, false},
      // 4101 collects production overheads on their way into stock, so it is stock too.
      {QStringLiteral("存货"), {"1403", "1405", "4001", "4101"}, false},
      {QStringLiteral("固定资产原价"), {"1601"}, false},
      {QStringLiteral("减：累计折旧"), {"1602"}, false},
      {QStringLiteral("无形资产"), {"1701"}, false},
      {QStringLiteral("减：累计摊销"), {"1702"}, false},
      {QStringLiteral("长期待摊费用"), {"1801"}, false},
      {QStringLiteral("短期借款"), {"2001"}, true},
      {QStringLiteral("应付账款"), {"2202"}, true},
      {QStringLiteral("预收账款"), {"2203"}, true},
      {QStringLiteral("应付职工薪酬"), {"2211"}, true},
      {QStringLiteral("应交税费"), {"2221"}, true},
      {QStringLiteral("其他应付款"), {"2241"}, true},
      {QStringLiteral("长期借款"), {"2501"}, true},
      {QStringLiteral("实收资本"), {"3001"}, true},
      {QStringLiteral("盈余公积"), {"3121"}, true},
  };
  return lines;
}

} // namespace

Statement balanceSheet(const AppStore& store, const DateTime& date) {
  const QList<Mapped>& mapped = mappedLines();
  const int k3103 = int(mapped.size());
  const int k3104 = k3103 + 1;
  const int kProfit = k3104 + 1;
  QList<QStringList> groups;
  for (const Mapped& m : mapped) {
    groups.append(m.codes);
  }
  groups.append(QStringList{QStringLiteral("3103")});
  groups.append(QStringList{QStringLiteral("3104")});
  groups.append(profitGroups());
  const PrefixBuckets match(groups);

  // The year start is the end of 31 December before the year of `date`.
  const qint64 endDay = dayOf(date);
  const qint64 yearDay = date.isValid() ? QDate(date.year(), 1, 1).toJulianDay() : kFirstDay;
  const qint64 startDay = dayBefore(yearDay);
  QList<qint64> end(groups.size(), 0);
  QList<qint64> start(groups.size(), 0);
  ProfitMoves year;
  ProfitMoves earlier; // years before: without a closing entry their profit is still unposted
  for (auto it = store.opening.cbegin(); it != store.opening.cend(); ++it) {
    if (const int b = match.bucket(it.key()); b != PrefixBuckets::kNone) {
      end[b] += it.value();
      start[b] += it.value();
    }
  }
  forEachPosted(store, kFirstDay, endDay, [&](const Voucher& v, qint64 day) {
    const bool byStart = day <= startDay;
    const bool inYear = day >= yearDay;
    for (const VoucherLine& line : v.lines) {
      const int b = match.bucket(line.accountCode);
      if (b == PrefixBuckets::kNone) {
        continue;
      }
      const qint64 move = line.debit - line.credit;
      end[b] += move;
      if (byStart) {
        start[b] += move;
      }
      if (b >= kProfit) {
        (inYear ? year : earlier).move[b - kProfit] += move;
      }
    }
  });

  Statement s;
  s.title = QStringLiteral("资产负债表");
  s.header = {QStringLiteral("项目"), QStringLiteral("期末余额"), QStringLiteral("年初余额")};
  const auto row = [&](const QString& label, qint64 a, qint64 b, bool bold, bool total,
                       int indent) {
    s.rows.append({label, a, b, bold, total, indent});
  };
  struct Sum {
    qint64 end = 0;
    qint64 start = 0;
  };
  const auto lines = [&](int first, int last) {
    Sum sum;
    for (int i = first; i < last; ++i) {
      const Mapped& m = mapped[i];
      const qint64 a = m.credit ? -end[i] : end[i];
      const qint64 b = m.credit ? -start[i] : start[i];
      row(m.label, a, b, false, false, 1);
      sum.end += a;
      sum.start += b;
    }
    return sum;
  };

  row(QStringLiteral("流动资产"), 0, 0, true, false, 0);
  const Sum assets = lines(0, kAssets);
  row(QStringLiteral("资产总计"), assets.end, assets.start, false, true, 0);

  row(QStringLiteral("负债"), 0, 0, true, false, 0);
  const Sum liabilities = lines(kAssets, kAssets + kLiabilities);
  row(QStringLiteral("负债合计"), liabilities.end, liabilities.start, false, true, 0);

  row(QStringLiteral("所有者权益"), 0, 0, true, false, 0);
  Sum equity = lines(kAssets + kLiabilities, int(mapped.size()));
  // Undistributed profit: the net profit not yet carried to 3103 or 3104, on top of what those
  // carry. Profit of earlier years counts too, or a sheet after the first year never balances;
  // a closing entry that moved it to 3103/3104 nets it out again.
  const qint64 retainedStart = earlier.profitAfterTax() - start[k3104] - start[k3103];
  const qint64 retainedEnd =
      earlier.profitAfterTax() + year.profitAfterTax() - end[k3104] - end[k3103];
  row(QStringLiteral("未分配利润"), retainedEnd, retainedStart, false, false, 1);
  equity.end += retainedEnd;
  equity.start += retainedStart;
  row(QStringLiteral("所有者权益合计"), equity.end, equity.start, false, true, 0);
  const Sum claims{liabilities.end + equity.end, liabilities.start + equity.start};
  row(QStringLiteral("负债和所有者权益总计"), claims.end, claims.start, false, true, 0);

  s.balanced = std::llabs(assets.end - claims.end) <= 1;
  return s;
}

} // namespace qj
