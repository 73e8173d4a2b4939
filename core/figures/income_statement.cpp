/*
 * Builds the income statement. One pass over the profit-and-loss groups gathers movements for the
 * period and for the year up to its end. column() turns each set into thirteen rows, and each row
 * is paired with its label in a Statement.
 */
#include "core/figures/accounting.h"

#include "core/base/checked_sum.h"
#include "core/figures/code_moves.h"
#include "core/figures/profit_moves.h"
#include "core/store/store.h"

#include <algorithm>
#include <array>

namespace qj {

namespace {

using namespace ledger;

constexpr int kRows = 13;

// Revenue, investment income and non-operating income are negated so that credit balances show
// positive: a credit of 1000 to a revenue code gives a move of -1000 and row 0 of 1000. Rows 7, 10
// and 12 are operating profit, total profit and net profit.
std::array<qint64, kRows> column(const ProfitMoves& p) {
  const auto& m = p.move;
  std::array<qint64, kRows> c{};
  c[0] = p.revenue();
  c[1] = p.cost();
  c[2] = m[p5403];
  c[3] = m[p5601];
  c[4] = m[p5602];
  c[5] = m[p5603];
  c[6] = negCents(m[p5111]);
  CentsSum operating(c[0]);
  for (int i = 1; i <= 5; ++i) {
    operating -= c[i];
  }
  operating += c[6];
  c[7] = operating.value();
  c[8] = negCents(m[p5301]);
  c[9] = m[p5711];
  c[10] = subCents(addCents(c[7], c[8]), c[9]);
  c[11] = m[p5801];
  c[12] = subCents(c[10], c[11]);
  return c;
}

} // namespace

Statement incomeStatement(const AppStore& store, const DateTime& from, const DateTime& to) {
  // Both columns in one go from 1 January of the year of `from`: the days before `from` count
  // for the year only.
  const qint64 fromDay = dayOf(from);
  const qint64 yearDay = from.isValid() ? QDate(from.year(), 1, 1).toJulianDay() : kFirstDay;
  const qint64 toDay = dayOf(to);
  enum { kYearOnly, kBoth };
  ProfitMoves period;
  ProfitMoves year;
  // Range 0 runs from 1 January to the day before from, and range 1 from from to to, so the two
  // never overlap and their order matches kYearOnly and kBoth. For from 15 March and to 31 May, 1
  // January to 14 March adds to the year only, and 15 March to 31 May adds to both.
  movesByGroup(store, profitGroups())
      .forEach(
          {fromDay == kFirstDay ? DayRange{1, 0} : DayRange{yearDay, std::min(toDay, fromDay - 1)},
           {std::max(fromDay, yearDay), toDay}},
          [&](int code, qint64 dr, qint64 cr, int range) {
            const qint64 move = subCents(dr, cr);
            year.add(code, move);
            if (range == kBoth) {
              period.add(code, move);
            }
          });

  struct Line {
    const char16_t* label;
    bool bold;
    bool total;
    int indent;
  };
  // Rows follow column()'s order, and the three bold rows are the subtotals.
  static constexpr Line kLines[kRows] = {
      {u"一、营业收入", false, false, 0},   {u"减：营业成本", false, false, 1},
      {u"　　税金及附加", false, false, 1}, {u"　　销售费用", false, false, 1},
      {u"　　管理费用", false, false, 1},   {u"　　财务费用", false, false, 1},
      {u"加：投资收益", false, false, 1},   {u"二、营业利润", true, false, 0},
      {u"加：营业外收入", false, false, 1}, {u"减：营业外支出", false, false, 1},
      {u"三、利润总额", true, false, 0},    {u"减：所得税费用", false, false, 1},
      {u"四、净利润", true, true, 0},
  };
  const auto now = column(period);
  const auto ytd = column(year);

  Statement s;
  s.title = QStringLiteral("利润表");
  s.header = {QStringLiteral("项目"), QStringLiteral("本期金额"), QStringLiteral("本年累计")};
  s.rows.reserve(kRows);
  for (int i = 0; i < kRows; ++i) {
    const Line& l = kLines[i];
    s.rows.append({QString::fromUtf16(l.label), now[i], ytd[i], l.bold, l.total, l.indent});
  }
  return s;
}

} // namespace qj
