/*
 * Turns a constexpr table of chart rows into Account records for a new company book. Each row
 * gives a digit code, a name, a category and its parent's code or none; defaultAccounts copies the
 * rows in table order, and the table lists each parent before the rows that name it, so the result
 * keeps parents first.
 */
#include "core/books/seed.h"

namespace qj {

namespace {

// Plain C strings keep the table a compile-time constant; they become QString only when accounts
// are built.
struct ChartRow {
  const char* code;
  const char* name;
  AcctCat cat;
  const char* parent; // nullptr: a first-level account
};

using C = AcctCat;

// A sub-account code extends its parent's, e.g. 22210101 under 222101 under 2221; a new row must
// name an existing code as parent and come after it.
constexpr ChartRow kChart[] = {
    {"1001", "库存现金", C::asset, nullptr},
    {"1002", "银行存款", C::asset, nullptr},
    {"100201", "银行存款 · 基本户", C::asset, "1002"},
    {"100202", "银行存款 · 一般户", C::asset, "1002"},
    {"1012", "其他货币资金", C::asset, nullptr},
    {"1122", "应收账款", C::asset, nullptr},
    {"1123", "预付账款", C::asset, nullptr},
    {"1221", "其他应收款", C::asset, nullptr},
    {"1403", "原材料", C::asset, nullptr},
    {"1405", "库存商品", C::asset, nullptr},
    {"1601", "固定资产", C::asset, nullptr},
    {"1602", "累计折旧", C::asset, nullptr},
    {"1701", "无形资产", C::asset, nullptr},
    {"1702", "累计摊销", C::asset, nullptr},
    {"1801", "长期待摊费用", C::asset, nullptr},
    {"2001", "短期借款", C::liability, nullptr},
    {"2202", "应付账款", C::liability, nullptr},
    {"2203", "预收账款", C::liability, nullptr},
    {"2211", "应付职工薪酬", C::liability, nullptr},
    {"221101", "应付职工薪酬 · 工资", C::liability, "2211"},
    {"221102", "应付职工薪酬 · 社保", C::liability, "2211"},
    {"2221", "应交税费", C::liability, nullptr},
    {"222101", "应交税费 · 应交增值税", C::liability, "2221"},
    {"22210101", "应交增值税 · 销项税额", C::liability, "222101"},
    {"22210102", "应交增值税 · 进项税额", C::liability, "222101"},
    {"222102", "应交税费 · 未交增值税", C::liability, "2221"},
    {"222103", "应交税费 · 企业所得税", C::liability, "2221"},
    {"222104", "应交税费 · 个人所得税", C::liability, "2221"},
    {"222105", "应交税费 · 城市维护建设税", C::liability, "2221"},
    {"222106", "应交税费 · 教育费附加", C::liability, "2221"},
    {"222107", "应交税费 · 地方教育附加", C::liability, "2221"},
    {"222108", "应交税费 · 印花税", C::liability, "2221"},
    {"2241", "其他应付款", C::liability, nullptr},
    {"2501", "长期借款", C::liability, nullptr},
    {"3001", "实收资本", C::equity, nullptr},
    {"3103", "本年利润", C::equity, nullptr},
    {"3104", "利润分配", C::equity, nullptr},
    {"3121", "盈余公积", C::equity, nullptr},
    {"4001", "生产成本", C::cost, nullptr},
    {"4101", "制造费用", C::cost, nullptr},
    {"5001", "主营业务收入", C::income, nullptr},
    {"5051", "其他业务收入", C::income, nullptr},
    {"5111", "投资收益", C::income, nullptr},
    {"5301", "营业外收入", C::income, nullptr},
    {"5401", "主营业务成本", C::expense, nullptr},
    {"5402", "其他业务成本", C::expense, nullptr},
    {"5403", "税金及附加", C::expense, nullptr},
    {"5601", "销售费用", C::expense, nullptr},
    {"5602", "管理费用", C::expense, nullptr},
    {"560201", "管理费用 · 工资薪酬", C::expense, "5602"},
    {"560202", "管理费用 · 办公费", C::expense, "5602"},
    {"560203", "管理费用 · 差旅费", C::expense, "5602"},
    {"560204", "管理费用 · 折旧摊销", C::expense, "5602"},
    {"560205", "管理费用 · 服务费", C::expense, "5602"},
    {"5603", "财务费用", C::expense, nullptr},
    {"5711", "营业外支出", C::expense, nullptr},
    {"5801", "所得税费用", C::expense, nullptr},
};

} // namespace

QList<Account> defaultAccounts() {
  QList<Account> out;
  // One slot per row, since every row yields exactly one account.
  out.reserve(std::size(kChart));
  for (const ChartRow& r : kChart) {
    Account a;
    // Codes are ASCII digits, so Latin-1 is enough; names hold Chinese text and are decoded as
    // UTF-8.
    a.code = QString::fromLatin1(r.code);
    a.name = QString::fromUtf8(r.name);
    a.cat = r.cat;
    // A first-level row leaves parent as an empty optional rather than an empty string.
    if (r.parent) {
      a.parent = QString::fromLatin1(r.parent);
    }
    a.active = true;
    out.append(std::move(a));
  }
  return out;
}

} // namespace qj
