/*
 * Builds the company demo book from fixed inputs: two opening vouchers, then for each row of
 * kMonths three invoices and ten vouchers, then one interest voucher. Invoice amounts and taxes
 * are split exactly from their totals with roundDiv, and invoice numbers take digits from a
 * DemoRng with a fixed seed, so every call gives the same book. Vouchers are created with their
 * ids in order, then sorted by date and numbered within each calendar month.
 */
#include "core/books/chart_codes.h"
#include "core/books/demo_rng.h"
#include "core/books/seed.h"

#include <algorithm>

namespace qj {

namespace {

// num / den rounded to the nearest integer, halves away from zero; den above 0. Exact, so
// amounts such as total / 1.01 never suffer from binary fractions.
qint64 roundDiv(qint64 num, qint64 den) {
  // Doubling both sides adds one half before the integer division truncates: roundDiv(7, 2) gives
  // (14 + 2) / 4 = 4, and roundDiv(-3, 2) gives -((6 + 2) / 4) = -2. 2 * num must fit in qint64.
  return num >= 0 ? (2 * num + den) / (2 * den) : -((-2 * num + den) / (2 * den));
}

VoucherLine line(QLatin1String account, const char* summary, qint64 debit, qint64 credit) {
  return VoucherLine{account, QString::fromUtf8(summary), debit, credit};
}

// Every demo voucher is posted; its number stays 0 until buildDemo numbers the sorted list.
Voucher voucher(int id, const DateTime& date, const char* source, QList<VoucherLine> lines) {
  Voucher v;
  v.id = QStringLiteral("demo-%1").arg(id);
  v.date = date;
  v.word = QStringLiteral("记");
  v.lines = std::move(lines);
  v.status = VoucherStatus::posted;
  v.source = QString::fromUtf8(source);
  return v;
}

// Two lines of the same summary: debit one account, credit the other.
Voucher transfer(int id, const DateTime& date, const char* source, QLatin1String debitAccount,
                 const char* debitSummary, QLatin1String creditAccount, const char* creditSummary,
                 qint64 amount) {
  return voucher(
      id, date, source,
      {line(debitAccount, debitSummary, amount, 0), line(creditAccount, creditSummary, 0, amount)});
}

// The invoice of a price-plus-tax total at a whole-percent VAT rate.
Invoice invoice(QString id, InvoiceDir dir, InvoiceKind kind, const DateTime& date,
                const char* party, qint64 total, int ratePercent, QString number) {
  Invoice inv;
  inv.id = std::move(id);
  inv.dir = dir;
  inv.kind = kind;
  inv.number = std::move(number);
  inv.date = date;
  inv.party = QString::fromUtf8(party);
  // Tax is what is left of the total, so amount plus tax always equals it: a total of 12000000 at
  // 1 % gives amount 11881188 and tax 118812.
  inv.amount = roundDiv(total * 100, 100 + ratePercent);
  inv.rate = ratePercent / 100.0;
  inv.tax = total - inv.amount;
  inv.total = total;
  inv.status = InvoiceStatus::verified;
  return inv;
}

struct DemoMonth {
  int year;
  int month;
  qint64 sales;
  qint64 outsourcing;
  qint64 office;
  qint64 rent;
};

constexpr DemoMonth kMonths[] = {
    {2026, 9, 12000000, 1800000, 230000, 600000},
    {2026, 10, 9800000, 2500000, 320000, 600000},
    {2026, 11, 13500000, 1600000, 180000, 600000},
};

constexpr quint64 kInvoiceSeed = 20261204;

// Receipt of the sales invoice; in November part of it is sold on credit.
Voucher receipt(int id, const DateTime& date, const Invoice& sales, int month) {
  const qint64 tot = sales.total;
  const qint64 a = sales.amount;
  const qint64 t = sales.tax;
  const qint64 h = month == 11 ? 6000000 : 0;
  // Splits the credit part h between revenue and tax in the invoice's proportions. In month 11 the
  // total 13500000 at 1 % gives amount 13366337 and tax 133663, so hp = 5940594 and tc = 74257;
  // the credits are then 7425743 + 74257 on the cash part and 5940594 + 59406 on the credit part,
  // 13500000 in all. Taking each second share as a remainder keeps credits equal to debits.
  const qint64 hp = roundDiv(h * a, tot);
  const qint64 tc = roundDiv((tot - h) * t, tot);
  QList<VoucherLine> lines;
  lines.append(line(chart::kBankBasic, "收到技术服务费", tot - h, 0));
  if (h != 0) {
    lines.append(line(chart::kReceivable, "应收技术服务费", h, 0));
  }
  lines.append(line(chart::kMainRevenue, "技术服务收入", 0, a - hp));
  // With no credit part tc equals the whole tax; a zero tax line is left out.
  if (tc > 0) {
    lines.append(line(chart::kOutputVat, "应交增值税（1%）", 0, tc));
  }
  if (h != 0) {
    lines.append(line(chart::kMainRevenue, "技术服务收入（赊销）", 0, hp));
    lines.append(line(chart::kOutputVat, "应交增值税（1%）（赊销）", 0, t - tc));
  }
  return voucher(id, date, "发票", std::move(lines));
}

// Surtaxes on the month's sales VAT, halved: 12 % of the tax, split 7 : 3 : 2.
Voucher surtaxes(int id, const DateTime& date, qint64 salesTax) {
  // s is 6 % of the sales tax; the first two shares are rounded and the last takes the remainder,
  // so the credits sum to s. E.g. a tax of 118812 gives s = 7129, split 4159, 1782 and 1188.
  const qint64 s = roundDiv(salesTax * 6, 100);
  const qint64 city = roundDiv(s * 7, 12);
  const qint64 edu = roundDiv(s * 3, 12);
  return voucher(id, date, "手工",
                 {line(chart::kTaxSurcharges, "计提城建税及教育费附加", s, 0),
                  line(chart::kCityTaxDue, "城市维护建设税", 0, city),
                  line(chart::kEduDue, "教育费附加", 0, edu),
                  line(chart::kLocalEduDue, "地方教育附加", 0, s - city - edu)});
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

DemoBook buildDemo() {
  DemoBook book;
  QList<Voucher>& vs = book.vouchers;

  vs.append(transfer(1, DateTime::of(2026, 1, 6), "手工", chart::kBankBasic, "收到股东实缴注册资本",
                     chart::kCapital, "收到股东实缴注册资本", 30000000));
  vs.append(transfer(2, DateTime::of(2026, 1, 12), "手工", chart::kFixedAssets,
                     "购入研发用工作站与设备", chart::kBankBasic, "购入研发用工作站与设备",
                     12000000));

  // One generator serves all months and is drawn in a fixed order (sales, outsourcing, office), so
  // reordering or adding a draw changes every later invoice number.
  DemoRng rng(kInvoiceSeed);
  for (int k = 0; k < int(std::size(kMonths)); ++k) {
    const DemoMonth& mo = kMonths[k];
    const int y = mo.year;
    const int m = mo.month;
    // The voucher ids of month k run from b + 1 to b + 10, giving 3 to 12, 13 to 22 and 23 to 32,
    // which is why the interest voucher below takes 33.
    const int b = 2 + 10 * k;
    const auto day = [&](int d) { return DateTime::of(y, m, d); };
    const QString ym = QString::number(y) + QString::number(m);
    const QString yy = twoDigits(y % 100);

    const QString salesNo =
        QStringLiteral("2432") + yy + twoDigits(m) + QString::number(1000 + rng.below(8000));
    const QString outNo =
        QStringLiteral("2431") + yy + QString::number(m) + QString::number(2000 + rng.below(7000));
    const QString officeNo =
        QStringLiteral("2431") + yy + QString::number(m) + QString::number(3000 + rng.below(6000));

    // Each invoice is linked to the voucher below that books it, so the demo never invites
    // booking it a second time.
    const auto linked = [](Invoice inv, int voucherId) {
      inv.voucherId = QStringLiteral("demo-%1").arg(voucherId);
      return inv;
    };
    const Invoice sales =
        linked(invoice(QStringLiteral("inv-out-") + ym, InvoiceDir::output, InvoiceKind::electronic,
                       day(15), m == 10 ? "湖南澄湖数字科技有限公司" : "长沙岚桥网络科技有限公司",
                       mo.sales, 1, salesNo),
               b + 1);
    book.invoices.append(sales);
    book.invoices.append(
        linked(invoice(QStringLiteral("inv-in-") + ym, InvoiceDir::input, InvoiceKind::normal,
                       day(8), m == 10 ? "长沙松柏软件服务有限公司" : "湖南溪石数据服务有限公司",
                       mo.outsourcing, 6, outNo),
               b + 2));
    book.invoices.append(
        linked(invoice(QStringLiteral("inv-office-") + ym, InvoiceDir::input, InvoiceKind::normal,
                       day(9), "长沙方格办公用品有限公司", mo.office, 13, officeNo),
               b + 3));

    // The receipt takes id b + 1, the id linked into the sales invoice above; the other linked ids
    // match their vouchers the same way.
    vs.append(receipt(b + 1, day(15), sales, m));
    vs.append(transfer(b + 2, day(8), "发票", chart::kMainCost, "外包开发与云资源成本",
                       chart::kBankBasic, "支付外包开发与云资源成本", mo.outsourcing));
    vs.append(transfer(b + 3, day(9), "发票", chart::kAdminOffice, "办公用品采购",
                       chart::kBankBasic, "办公用品采购", mo.office));
    vs.append(transfer(b + 4, day(5), "手工", chart::kAdmin, "办公场地租金", chart::kBankBasic,
                       "办公场地租金", mo.rent));
    vs.append(transfer(b + 5, day(28), "手工", chart::kAdminWages, "计提本月工资",
                       chart::kPayrollWages, "计提本月工资", 1400000));
    vs.append(transfer(b + 6, day(28), "手工", chart::kAdminWages, "计提单位社保",
                       chart::kPayrollSocial, "计提单位社保", 200000));
    // The paid-out wages balance: 1400000 = 30000 + 100000 + 1270000.
    vs.append(voucher(b + 7, day(10), "手工",
                      {line(chart::kPayrollWages, "发放上月工资", 1400000, 0),
                       line(chart::kIitDue, "代扣个人所得税", 0, 30000),
                       line(chart::kPayrollSocial, "代扣个人社保", 0, 100000),
                       line(chart::kBankBasic, "实发工资", 0, 1270000)}));
    vs.append(transfer(b + 8, day(28), "手工", chart::kFinance, "银行账户服务费", chart::kBankBasic,
                       "银行账户服务费", 12000));
    vs.append(transfer(b + 9, day(30), "手工", chart::kAdminDepreciation, "计提固定资产折旧",
                       chart::kDepreciation, "计提固定资产折旧", 200000));
    vs.append(surtaxes(b + 10, day(30), sales.tax));
  }

  vs.append(transfer(33, DateTime::of(2026, 9, 21), "手工", chart::kBankBasic, "收到银行存款利息",
                     chart::kFinance, "收到银行存款利息", 60000));

  // Equal dates keep the order of creation, so the numbering is the same on every build.
  std::stable_sort(vs.begin(), vs.end(),
                   [](const Voucher& a, const Voucher& b) { return a.date < b.date; });
  int year = 0;
  int month = 0;
  qint64 no = 0;
  for (Voucher& v : vs) {
    // Starting year and month at 0 makes the first voucher open a new month. E.g. in the first
    // trading month the rent (day 5) becomes 1, the two invoice payments 2 and 3, the wage payment
    // 4, the receipt 5, the interest 6, the three day-28 vouchers 7 to 9 in creation order and the
    // two day-30 ones 10 and 11.
    if (v.date.year() != year || v.date.month() != month) {
      year = v.date.year();
      month = v.date.month();
      no = 0;
    }
    v.no = ++no;
  }

  // Amounts are in cents, in field order: salary, insurance, special, other.
  book.employees = {
      Employee{QStringLiteral("陈思源"), 800000, 80000, 100000, 0},
      Employee{QStringLiteral("王若溪"), 600000, 60000, 0, 0},
  };
  return book;
}

} // namespace qj
