/*
 * Builds the contents of the exported files in memory from the books and a FilingData, without
 * touching the disk. Each workbook function lays out a title row, identification rows, an empty
 * row and a header, then amount rows converted from cents to yuan, and hands them to one Xlsx
 * sheet. statementRows and textRow are shared by the statement, invoice and trial-balance sheets.
 * packageManifest gathers the same FilingData amounts in cents, lists the three workbook files and
 * adds the code from packageCheckCode. packageInstructions gives the text file's bytes, and the
 * exporter does all the writing.
 */
#include "core/xlsx/export_content.h"

#include "core/base/app_version.h"
#include "core/base/checked_sum.h"
#include "core/base/tokens.h"
#include "core/books/enums.h"
#include "core/store/store.h"
#include "core/tax/tax.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace qj {

namespace {

// Fixed weights of the check code; any values serve, as long as every package uses them.
constexpr quint64 kTotalWeight = 1000003;
constexpr quint64 kYearWeight = 7919;

// Shown in place of an empty tax number on the forms; the manifest keeps the raw field instead.
const QString kNoTaxNo = QStringLiteral("—");

// Cents to yuan as a double, so 12345 becomes 123.45; amounts stay in cents until a cell is made.
double yuan(qint64 cents) { return double(cents) / 100.0; }

// Four spaces per level, and a negative level gives none; level 2 gives eight spaces before the
// label.
QString blanks(int levels) { return QString(4 * std::max(levels, 0), u' '); }

QString taxNoShown(const Company& c) { return c.taxNo.isEmpty() ? kNoTaxNo : c.taxNo; }

QString preparedBy(const Company& c) { return QStringLiteral("编制单位：") + c.name; }

QString rangeText(const QString& from, const QString& to) {
  return QStringLiteral("期间：") + from + QStringLiteral(" 至 ") + to;
}

XlsxRow textRow(const QStringList& texts) {
  XlsxRow row;
  row.reserve(texts.size());
  for (const QString& t : texts) {
    row.append(XlsxCell(t));
  }
  return row;
}

// Title, the two texts under it, an empty row, the statement's header, then its lines.
QList<XlsxRow> statementRows(const Statement& s, XlsxRow info, bool secondAmount) {
  QList<XlsxRow> rows;
  // Four rows precede the statement's lines, hence the size plus four.
  rows.reserve(s.rows.size() + 4);
  rows.append({XlsxCell(s.title)});
  rows.append(std::move(info));
  rows.append(XlsxRow{});
  rows.append(textRow(s.header));
  for (const FinRow& r : s.rows) {
    XlsxRow row{XlsxCell(blanks(r.indent) + r.label), XlsxCell(yuan(r.amount))};
    // The flag adds a column for amount2; statementsWorkbook passes false only for the cash-flow
    // statement.
    if (secondAmount) {
      row.append(XlsxCell(yuan(r.amount2)));
    }
    rows.append(std::move(row));
  }
  return rows;
}

// Level of an account by the length of its code: up to four digits 1, five or six 2, else 3.
int accountLevel(const QString& code) {
  // For example, 1002 is level 1, 100201 is level 2 and 10020101 is level 3; trialBalanceWorkbook
  // indents by one level less than this.
  if (code.size() <= 4) {
    return 1;
  }
  return code.size() <= 6 ? 2 : 3;
}

} // namespace

Xlsx vatWorkbook(const Company& company, const FilingData& d) {
  const VatResult& v = d.vat;
  const qint64 surtaxes = v.surtaxes();
  auto line = [](const char* item, const char* no, double amount) {
    return XlsxRow{XlsxCell(item), XlsxCell(no), XlsxCell(amount)};
  };
  QList<XlsxRow> rows{
      {XlsxCell("增值税及附加税费申报表")},
      {XlsxCell("纳税人名称"), XlsxCell(company.name), XlsxCell("纳税人识别号"),
       XlsxCell(taxNoShown(company))},
      {XlsxCell("所属期"), XlsxCell(periodLabel(d.period)), XlsxCell("申报期限"),
       XlsxCell(cnDate(d.due))},
      {},
      {XlsxCell("项目"), XlsxCell("栏次"), XlsxCell("金额（元）")},
      line("一、应征增值税销售额（不含税）", "1", yuan(v.sales)),
      line("其中：开具发票销售额", "2", yuan(v.sales)),
      line("　　　未开票销售额", "3", 0.0),
      line("二、销项税额", "4", yuan(v.outputTax)),
      line("三、进项税额", "5", yuan(v.inputTax)),
      line("四、上期留抵税额", "6", 0.0),
      line("五、本期应纳增值税", "7", yuan(v.payable)),
      line("六、城市维护建设税（7%）", "8", yuan(v.cityTax)),
      line("七、教育费附加（3%）", "9", yuan(v.eduSurcharge)),
      line("八、地方教育附加（2%）", "10", yuan(v.localEduSurcharge)),
      line("九、附加税费合计", "11", yuan(surtaxes)),
      line("十、本期应缴税费合计", "12", yuan(v.total())),
      {},
      {XlsxCell("计算口径"), XlsxCell(v.note)},
      {XlsxCell("纳税人身份"), XlsxCell(v.general ? "增值税一般纳税人" : "增值税小规模纳税人")},
      {XlsxCell("减免说明"), XlsxCell(company.halfSurtax ? "“六税两费”减半征收" : "不适用减半")},
  };
  Xlsx book;
  book.sheet(QStringLiteral("增值税申报表"), std::move(rows), {4}, {0}, {40, 10, 20, 24});
  return book;
}

Xlsx citWorkbook(const AppStore& store, const FilingData& d) {
  const Company& company = store.company;
  const CitResult& c = d.cit;
  // Revenue and cost run from 1 January of the period's year to the month's last day, matching the
  // year-to-date label on the period row.
  const DateTime monthEndDay = monthEnd(periodStart(d.period));
  const DateTime yearStart = DateTime::of(monthEndDay.year(), 1, 1);
  // The small-profit relief: what 25 % would have been, less what is due.
  const qint64 relief = c.small ? std::llround(double(c.taxable) * 0.25) - c.tax : 0;
  // The rate is shown as a whole percent, so 0.05 gives "5%"; llround drops any finer digits.
  const QString rate = QString::number(std::llround(c.rate * 100)) + QLatin1Char('%');
  QList<XlsxRow> rows{
      {XlsxCell("企业所得税月（季）度预缴纳税申报表（A类）")},
      {XlsxCell("纳税人名称"), XlsxCell(company.name), XlsxCell("纳税人识别号"),
       XlsxCell(taxNoShown(company))},
      {XlsxCell("所属期"), XlsxCell(periodLabel(d.period) + QStringLiteral("（本年累计）")),
       XlsxCell("申报期限"), XlsxCell(cnDate(d.due))},
      {},
      {XlsxCell("项目"), XlsxCell("行次"), XlsxCell("金额（元）")},
      {XlsxCell("营业收入"), XlsxCell("1"),
       XlsxCell(yuan(revenueOf(store, yearStart, monthEndDay)))},
      {XlsxCell("营业成本"), XlsxCell("2"), XlsxCell(yuan(costOf(store, yearStart, monthEndDay)))},
      {XlsxCell("利润总额"), XlsxCell("3"), XlsxCell(yuan(c.profit))},
      {XlsxCell("纳税调整增加（减少）额"), XlsxCell("4"), XlsxCell(0.0)},
      {XlsxCell("弥补以前年度亏损"), XlsxCell("5"), XlsxCell(0)},
      {XlsxCell("应纳税所得额"), XlsxCell("6"), XlsxCell(yuan(c.taxable))},
      {XlsxCell("税率"), XlsxCell("7"), XlsxCell(rate)},
      {XlsxCell("应纳所得税额"), XlsxCell("8"), XlsxCell(yuan(c.tax))},
      {XlsxCell("减免所得税额"), XlsxCell("9"), c.small ? XlsxCell(yuan(relief)) : XlsxCell(0)},
      {XlsxCell("本期应补（退）所得税额"), XlsxCell("10"), XlsxCell(yuan(c.payable))},
      {},
      {XlsxCell("小型微利企业"),
       XlsxCell(c.small ? "是（应纳税所得额≤300万元，实际税负5%）" : "否")},
  };
  Xlsx book;
  book.sheet(QStringLiteral("企业所得税"), std::move(rows), {4}, {0}, {40, 10, 32});
  return book;
}

Xlsx statementsWorkbook(const Company& company, const FilingData& d) {
  // The balance sheet is dated at the month's last day, while the income and cash-flow statements
  // share periodInfo, the FilingData range.
  const QString monthEndDay = dateStr(monthEnd(periodStart(d.period)));
  const XlsxRow periodInfo{XlsxCell(preparedBy(company)), XlsxCell(rangeText(d.start, d.end))};
  Xlsx book;
  book.sheet(QStringLiteral("资产负债表"),
             statementRows(
                 d.bs,
                 {XlsxCell(preparedBy(company)), XlsxCell(QStringLiteral("截至：") + monthEndDay)},
                 true),
             {3}, {0}, {36, 18, 18});
  book.sheet(QStringLiteral("利润表"), statementRows(d.pl, periodInfo, true), {3}, {0},
             {36, 18, 18});
  book.sheet(QStringLiteral("现金流量表"), statementRows(d.cf, periodInfo, false), {3}, {0},
             {42, 18});
  return book;
}

// With total 100, year 2026 and month 3: 100×1000003 + 2026×7919 + 3 = 100000300 + 16043894 + 3 =
// 116044197, printed in uppercase hexadecimal.
QString packageCheckCode(qint64 total, int year, int month) {
  // Wrapping unsigned arithmetic: any total gives a code, never an overflow.
  const quint64 bits =
      quint64(total) * kTotalWeight + quint64(qint64(year)) * kYearWeight + quint64(qint64(month));
  const qint64 code = qint64(bits);
  // A sum above the signed range reads as negative here. For example, total −100 for 2026-03 gives
  // −83956403, shown as "-" and the hex of 83956403, taken from 0 − bits.
  if (code < 0) {
    return QLatin1Char('-') + QString::number(0 - bits, 16).toUpper();
  }
  return QString::number(bits, 16).toUpper();
}

OrderedJson packageManifest(const Company& company, const FilingData& d,
                            const DateTime& writtenAt) {
  const qint64 vat = d.vat.payable;
  const qint64 surtaxes = d.vat.surtaxes();
  const qint64 cit = d.cit.payable;
  const qint64 stamp = d.stamp.tax;
  const qint64 total = addCents(addCents(d.vat.total(), cit), stamp);
  const DateTime month = periodStart(d.period);

  OrderedJson amounts = OrderedJson::object();
  amounts.insert(QStringLiteral("增值税"), vat);
  amounts.insert(QStringLiteral("附加税费"), surtaxes);
  amounts.insert(QStringLiteral("企业所得税"), cit);
  amounts.insert(QStringLiteral("印花税"), stamp);
  amounts.insert(QStringLiteral("合计"), total);

  OrderedJson files = OrderedJson::array();
  // The list follows the order in which the exporter writes the workbooks.
  for (const char* f : {kVatBookFile, kCitBookFile, kStatementsBookFile}) {
    files.append(f);
  }

  OrderedJson m = OrderedJson::object();
  m.insert(QStringLiteral("软件"),
           QString::fromUtf8(kProductName) + QLatin1Char(' ') + QString::fromUtf8(kAppVersion));
  m.insert(QStringLiteral("生成时间"), writtenAt.toIso());
  m.insert(QStringLiteral("纳税人名称"), company.name);
  m.insert(QStringLiteral("纳税人识别号"), company.taxNo);
  m.insert(QStringLiteral("所属期"), d.period);
  m.insert(QStringLiteral("申报期限"), dateStr(d.due));
  m.insert(QStringLiteral("金额（分）"), std::move(amounts));
  // Year and month come from the period key, not from the due date.
  m.insert(QStringLiteral("校验码"), packageCheckCode(total, month.year(), month.month()));
  m.insert(QStringLiteral("文件"), std::move(files));
  m.insert(QStringLiteral("通道"), "本地申报包（可导入电子税务局 / 服务商系统）");
  return m;
}

QByteArray packageInstructions(const FilingData& d) {
  const QStringList lines{
      QStringLiteral("青简账税 · 申报包"),
      QStringLiteral("所属期：") + d.period,
      QStringLiteral("申报期限：") + dateStr(d.due),
      QString(),
      QStringLiteral("使用方式："),
      QStringLiteral("1. 登录国家电子税务局（湖南），进入“我要办税-税费申报及缴纳”。"),
      QStringLiteral("2. 按税种选择申报表，使用“导入”功能选择本目录内的 xlsx 文件核对数据。"),
      QStringLiteral("3. 核对无误后提交，并回到青简账税登记回执号。"),
      QString(),
      QStringLiteral("提示：申报表为本地核算结果，提交前请与账簿、发票台账交叉核对。"),
  };
  // Every line, the last one too, ends with "\n" before the UTF-8 encoding.
  return (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
}

Xlsx statementWorkbook(const Company& company, const Statement& s, const QString& periodText) {
  // The period sits in column C, over the amounts.
  XlsxRow info{XlsxCell(preparedBy(company)), XlsxCell(),
               XlsxCell(QStringLiteral("期间：") + periodText)};
  Xlsx book;
  // A header longer than two columns means a second amount column, so one function serves
  // statements with and without comparison figures.
  book.sheet(s.title, statementRows(s, std::move(info), s.header.size() > 2), {3}, {0},
             {36, 18, 18});
  return book;
}

Xlsx invoiceBookWorkbook(const AppStore& store, const DateTime& from, const DateTime& to) {
  const QDate first = from.date();
  const QDate last = to.date();
  QList<const Invoice*> listed;
  for (const auto& inv : store.invoices) {
    // Invoices without a valid date are left out. The range compares calendar days, so the times
    // of day in from and to have no effect.
    if (inv && inv->date.isValid() && inv->date.date() >= first && inv->date.date() <= last) {
      listed.append(inv.get());
    }
  }
  // stable_sort keeps store order among invoices of the same date.
  std::stable_sort(listed.begin(), listed.end(),
                   [](const Invoice* a, const Invoice* b) { return a->date < b->date; });

  QList<XlsxRow> rows;
  rows.reserve(listed.size() + 4);
  rows.append({XlsxCell("发票台账")});
  rows.append(
      {XlsxCell(preparedBy(store.company)), XlsxCell(rangeText(dateStr(from), dateStr(to)))});
  rows.append(XlsxRow{});
  rows.append(
      textRow({QStringLiteral("日期"), QStringLiteral("类型"), QStringLiteral("发票号码"),
               QStringLiteral("对方单位"), QStringLiteral("不含税金额"), QStringLiteral("税率"),
               QStringLiteral("税额"), QStringLiteral("价税合计"), QStringLiteral("状态")}));
  const QString sales = QStringLiteral("销项");
  const QString purchase = QStringLiteral("进项");
  for (const Invoice* inv : listed) {
    // Percent to two decimals, so 0.13 shows as 13 and not 13.000000000000002.
    const double percent = std::round(inv->rate * 10000.0) / 100.0;
    rows.append({XlsxCell(dateStr(inv->date)),
                 XlsxCell(inv->dir == InvoiceDir::output ? sales : purchase), XlsxCell(inv->number),
                 XlsxCell(inv->party), XlsxCell(yuan(inv->amount)), XlsxCell(percent),
                 XlsxCell(yuan(inv->tax)), XlsxCell(yuan(inv->total)),
                 XlsxCell(enumName(inv->status))});
  }
  Xlsx book;
  book.sheet(QStringLiteral("发票台账"), std::move(rows), {3}, {0},
             {12, 8, 20, 30, 14, 8, 12, 14, 10});
  return book;
}

Xlsx trialBalanceWorkbook(const AppStore& store, const DateTime& from, const DateTime& to) {
  // Rows keep trialBalance's order. The code column is left as is, and only the name is indented,
  // a level-1 account getting no indent.
  const QList<BalanceRow> balances = trialBalance(store, from, to);
  QList<XlsxRow> rows;
  rows.reserve(balances.size() + 4);
  rows.append({XlsxCell("科目余额表")});
  rows.append(
      {XlsxCell(preparedBy(store.company)), XlsxCell(rangeText(dateStr(from), dateStr(to)))});
  rows.append(XlsxRow{});
  rows.append(
      textRow({QStringLiteral("科目编码"), QStringLiteral("科目名称"), QStringLiteral("期初借方"),
               QStringLiteral("期初贷方"), QStringLiteral("本期借方"), QStringLiteral("本期贷方"),
               QStringLiteral("期末借方"), QStringLiteral("期末贷方")}));
  for (const BalanceRow& b : balances) {
    rows.append({XlsxCell(b.account.code),
                 XlsxCell(blanks(accountLevel(b.account.code) - 1) + b.account.name),
                 XlsxCell(yuan(b.openDr)), XlsxCell(yuan(b.openCr)), XlsxCell(yuan(b.periodDr)),
                 XlsxCell(yuan(b.periodCr)), XlsxCell(yuan(b.closeDr)), XlsxCell(yuan(b.closeCr))});
  }
  Xlsx book;
  book.sheet(QStringLiteral("科目余额表"), std::move(rows), {3}, {0},
             {12, 28, 14, 14, 14, 14, 14, 14});
  return book;
}

} // namespace qj
