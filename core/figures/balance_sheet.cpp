#include "core/figures/accounting.h"

#include "core/base/checked_sum.h"
#include "core/books/chart_codes.h"
#include "core/figures/code_moves.h"
#include "core/figures/prefix_buckets.h"
#include "core/figures/profit_moves.h"
#include "core/store/store.h"

#include <algorithm>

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
  using namespace chart;
  static const QList<Mapped> lines = {
      {QStringLiteral("货币资金"), {kCash, kBank, kOtherMoney}, false},
      {QStringLiteral("应收账款"), {kReceivable}, false},
      {QStringLiteral("预付账款"), {kPrepayment}, false},
      {QStringLiteral("其他应收款"), {kOtherReceivable}, false},
      // 4101 collects production overheads on their way into stock, so it is stock too.
      {QStringLiteral("存货"), {kMaterials, kGoods, kProduction, kOverheads}, false},
      {QStringLiteral("固定资产原价"), {kFixedAssets}, false},
      {QStringLiteral("减：累计折旧"), {kDepreciation}, false},
      {QStringLiteral("无形资产"), {kIntangibles}, false},
      {QStringLiteral("减：累计摊销"), {kAmortisation}, false},
      {QStringLiteral("长期待摊费用"), {kLongPrepaid}, false},
      {QStringLiteral("短期借款"), {kShortLoans}, true},
      {QStringLiteral("应付账款"), {kPayable}, true},
      {QStringLiteral("预收账款"), {kAdvances}, true},
      {QStringLiteral("应付职工薪酬"), {kPayroll}, true},
      {QStringLiteral("应交税费"), {kTaxesDue}, true},
      {QStringLiteral("其他应付款"), {kOtherPayable}, true},
      {QStringLiteral("长期借款"), {kLongLoans}, true},
      {QStringLiteral("实收资本"), {kCapital}, true},
      {QStringLiteral("盈余公积"), {kSurplusReserve}, true},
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
  groups.append(QStringList{chart::kYearProfit});
  groups.append(QStringList{chart::kDistribution});
  groups.append(profitGroups());
  const PrefixBuckets match(groups); // for the opening balances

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
      end[b] = addCents(end[b], it.value());
      start[b] = addCents(start[b], it.value());
    }
  }
  // Days up to the year start count in both columns, later ones in the end column only; the
  // profit of the year's days is the year's. A sheet without a date has one day, at the start.
  struct Part {
    bool byStart;
    bool inYear;
  };
  const bool dated = yearDay != kFirstDay;
  const DayRange none{1, 0};
  static constexpr Part kParts[] = {{true, false}, {true, true}, {false, true}};
  movesByGroup(store, groups)
      .forEach({dated ? DayRange{kFirstDay, std::min(endDay, startDay)} : none,
                dated ? none : DayRange{kFirstDay, kFirstDay},
                {std::max(yearDay, startDay + 1), endDay}},
               [&](int b, qint64 dr, qint64 cr, int part) {
                 const qint64 move = subCents(dr, cr);
                 end[b] = addCents(end[b], move);
                 if (kParts[part].byStart) {
                   start[b] = addCents(start[b], move);
                 }
                 if (b >= kProfit) {
                   (kParts[part].inYear ? year : earlier).add(b - kProfit, move);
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
      const qint64 a = m.credit ? negCents(end[i]) : end[i];
      const qint64 b = m.credit ? negCents(start[i]) : start[i];
      row(m.label, a, b, false, false, 1);
      sum.end = addCents(sum.end, a);
      sum.start = addCents(sum.start, b);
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
  const qint64 retainedStart =
      subCents(subCents(earlier.profitAfterTax(), start[k3104]), start[k3103]);
  const qint64 retainedEnd = subCents(
      subCents(addCents(earlier.profitAfterTax(), year.profitAfterTax()), end[k3104]), end[k3103]);
  row(QStringLiteral("未分配利润"), retainedEnd, retainedStart, false, false, 1);
  equity.end = addCents(equity.end, retainedEnd);
  equity.start = addCents(equity.start, retainedStart);
  row(QStringLiteral("所有者权益合计"), equity.end, equity.start, false, true, 0);
  const Sum claims{addCents(liabilities.end, equity.end),
                   addCents(liabilities.start, equity.start)};
  row(QStringLiteral("负债和所有者权益总计"), claims.end, claims.start, false, true, 0);

  const qint64 gap = subCents(assets.end, claims.end);
  s.balanced = gap >= -1 && gap <= 1;
  return s;
}

} // namespace qj
