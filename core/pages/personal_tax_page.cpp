/*
 * Builds the personal income-tax page for today's year. annualSettle on a PersonalBook of the
 * store supplies the incomes, deductions and taxes. The four cards pair each kind's income with
 * its tax: salary withholding, per-payment sums for service and royalty, and business tax. The
 * settle list lays out the settlement step by step, with a rule row between the incomes and the
 * computation. The balance is combined tax minus what was withheld, and its sign picks refund or
 * payment.
 */
#include "core/pages/personal_tax_page.h"

#include "core/base/checked_sum.h"
#include "core/base/tokens.h"
#include "core/store/store.h"
#include "core/tax/personal_tax.h"

#include <cmath>

namespace qj {

namespace {

// An amount line whose text is money of the cents; the kind defaults to a plain amount.
SettleLine line(const QString& label, qint64 cents,
                SettleLine::Kind kind = SettleLine::Kind::amount) {
  return {kind, label, cents, money(cents)};
}

} // namespace

qint64 sumWithhold(const PersonalBook& book, int year, IncomeKind kind) {
  if (kind != IncomeKind::service && kind != IncomeKind::royalty) {
    return 0;
  }
  CentsSum sum;
  for (const auto& e : book.entries) {
    // Null entries, expenses and undated entries are skipped; each payment is withheld on its own,
    // so two 3000 payments are not treated as one 6000.
    if (e && e->income && e->kind == kind && e->date.isValid() && e->date.year() == year) {
      sum += kind == IncomeKind::service ? serviceWithhold(e->amount) : royaltyWithhold(e->amount);
    }
  }
  return sum.value();
}

PersonalTaxData personalTaxPage(const AppStore& store, const DateTime& today) {
  PersonalTaxData out;
  const PersonalBook book(store);
  const int y = today.year();
  out.year = y;
  out.heading = QString::number(y) + QStringLiteral(" 年度");

  const AnnualSettle s = annualSettle(book, y);
  out.cards = {
      {QStringLiteral("工资薪金"), QStringLiteral("累计预扣 · 5000/月"), s.salary,
       salaryWithheld(book, y)},
      {QStringLiteral("劳务报酬"), QStringLiteral("预扣 20/30/40%"), s.service,
       sumWithhold(book, y, IncomeKind::service)},
      {QStringLiteral("稿酬"), QStringLiteral("收入×56%×20%"), s.royalty,
       sumWithhold(book, y, IncomeKind::royalty)},
      {QStringLiteral("经营所得"), QStringLiteral("五级累进 5–35%"), s.business, s.bizTax},
  };

  using K = SettleLine::Kind;
  out.settle << line(QStringLiteral("工资薪金收入"), s.salary)
             << line(QStringLiteral("劳务报酬收入额（×80%）"),
                     std::llround(double(s.service) * 0.8))
             << line(QStringLiteral("稿酬收入额（×56%）"), std::llround(double(s.royalty) * 0.56));
  // The business line appears only when business income is positive, since that income is taxed
  // apart from the comprehensive total.
  if (s.business >= 1) {
    out.settle << line(QStringLiteral("经营所得（单独计税）"), s.business);
  }
  // The rule row carries no label or amount; it only separates the incomes from the computation.
  out.settle << SettleLine{K::rule, {}, 0, {}}
             << line(QStringLiteral("综合所得收入额"), s.income, K::strong)
             << line(QStringLiteral("减除费用与扣除（6 万 + 三险一金 + 专项附加）"), s.deductions)
             << line(QStringLiteral("应纳税所得额"), s.taxable)
             << line(QStringLiteral("综合所得应纳税额"), s.tax);
  if (s.bizTax > 0) {
    out.settle << line(QStringLiteral("经营所得应纳税额"), s.bizTax);
  }
  out.settle << line(QStringLiteral("已预扣预缴"), s.withheld);

  out.balance = subCents(addCents(s.tax, s.bizTax), s.withheld);
  out.refund = out.balance < 0;
  out.resultLabel = out.refund ? QStringLiteral("预计应退税") : QStringLiteral("预计应补税");
  // A refund is negated through subCents(0, balance), so a balance of -3000 shows as money of 3000
  // cents.
  out.resultAmount = money(out.refund ? subCents(0, out.balance) : out.balance);

  out.rules = {
      QStringLiteral("工资薪金：累计预扣法，每月减除 5000 元，再减三险一金与专项附加扣除"),
      QStringLiteral("劳务报酬：每次收入不超 4000 减 800，超 4000 减 20%，余额按 20/30/40% 预扣"),
      QStringLiteral("稿酬：收入减 20% 后按 70% 计入，预扣率 20%"),
      QStringLiteral("经营所得：收入减成本费用后，5%–35% 五级超额累进，季度终了 15 日内预缴"),
      QStringLiteral("年度汇算：综合所得合并计算，多退少补，次年 3 月 1 日至 6 月 30 日办理"),
  };
  return out;
}

} // namespace qj
