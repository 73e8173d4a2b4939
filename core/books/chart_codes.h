#pragma once
// The accounts of the default chart that the engines, the tax rules, the store and the demo
// book name, by their codes. The chart itself (seed_chart) lists every account.

#include <QLatin1String>

namespace qj::chart {

// Assets
inline constexpr QLatin1String kCash("1001");            // 库存现金
inline constexpr QLatin1String kBank("1002");            // 银行存款
inline constexpr QLatin1String kBankBasic("100201");     // 银行存款 · 基本户
inline constexpr QLatin1String kOtherMoney("1012");      // 其他货币资金
inline constexpr QLatin1String kReceivable("1122");      // 应收账款
inline constexpr QLatin1String kPrepayment("1123");      // 预付账款
inline constexpr QLatin1String kOtherReceivable("1221"); // 其他应收款
inline constexpr QLatin1String kMaterials("1403");       // 原材料
inline constexpr QLatin1String kGoods("1405");           // 库存商品
inline constexpr QLatin1String kFixedAssets("1601");     // 固定资产
inline constexpr QLatin1String kDepreciation("1602");    // 累计折旧
inline constexpr QLatin1String kIntangibles("1701");     // 无形资产
inline constexpr QLatin1String kAmortisation("1702");    // 累计摊销
inline constexpr QLatin1String kLongPrepaid("1801");     // 长期待摊费用

// Liabilities
inline constexpr QLatin1String kShortLoans("2001");      // 短期借款
inline constexpr QLatin1String kPayable("2202");         // 应付账款
inline constexpr QLatin1String kAdvances("2203");        // 预收账款
inline constexpr QLatin1String kPayroll("2211");         // 应付职工薪酬
inline constexpr QLatin1String kPayrollWages("221101");  // 应付职工薪酬 · 工资
inline constexpr QLatin1String kPayrollSocial("221102"); // 应付职工薪酬 · 社保
inline constexpr QLatin1String kTaxesDue("2221");        // 应交税费
inline constexpr QLatin1String kOutputVat("22210101");   // 应交增值税 · 销项税额
inline constexpr QLatin1String kInputVat("22210102");    // 应交增值税 · 进项税额
inline constexpr QLatin1String kUnpaidVat("222102");     // 应交税费 · 未交增值税
inline constexpr QLatin1String kCitDue("222103");        // 应交税费 · 企业所得税
inline constexpr QLatin1String kIitDue("222104");        // 应交税费 · 个人所得税
inline constexpr QLatin1String kCityTaxDue("222105");    // 应交税费 · 城市维护建设税
inline constexpr QLatin1String kEduDue("222106");        // 应交税费 · 教育费附加
inline constexpr QLatin1String kLocalEduDue("222107");   // 应交税费 · 地方教育附加
inline constexpr QLatin1String kStampDue("222108");      // 应交税费 · 印花税
inline constexpr QLatin1String kOtherPayable("2241");    // 其他应付款
inline constexpr QLatin1String kLongLoans("2501");       // 长期借款

// Equity
inline constexpr QLatin1String kCapital("3001");        // 实收资本
inline constexpr QLatin1String kYearProfit("3103");     // 本年利润
inline constexpr QLatin1String kDistribution("3104");   // 利润分配
inline constexpr QLatin1String kSurplusReserve("3121"); // 盈余公积

// Costs
inline constexpr QLatin1String kProduction("4001"); // 生产成本
inline constexpr QLatin1String kOverheads("4101");  // 制造费用

// Profit and loss
inline constexpr QLatin1String kMainRevenue("5001");         // 主营业务收入
inline constexpr QLatin1String kOtherRevenue("5051");        // 其他业务收入
inline constexpr QLatin1String kInvestIncome("5111");        // 投资收益
inline constexpr QLatin1String kNonOpIncome("5301");         // 营业外收入
inline constexpr QLatin1String kMainCost("5401");            // 主营业务成本
inline constexpr QLatin1String kOtherCost("5402");           // 其他业务成本
inline constexpr QLatin1String kTaxSurcharges("5403");       // 税金及附加
inline constexpr QLatin1String kSelling("5601");             // 销售费用
inline constexpr QLatin1String kAdmin("5602");               // 管理费用
inline constexpr QLatin1String kAdminWages("560201");        // 管理费用 · 工资薪酬
inline constexpr QLatin1String kAdminOffice("560202");       // 管理费用 · 办公费
inline constexpr QLatin1String kAdminDepreciation("560204"); // 管理费用 · 折旧摊销
inline constexpr QLatin1String kFinance("5603");             // 财务费用
inline constexpr QLatin1String kNonOpExpense("5711");        // 营业外支出
inline constexpr QLatin1String kIncomeTax("5801");           // 所得税费用

} // namespace qj::chart
