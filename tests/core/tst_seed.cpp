/*
 * Pins the seeded data: defaultAccounts() is checked for its shape and selected rows, buildDemo()
 * for its vouchers, invoices and employees, and buildPersonalDemo() for its personal entries. Each
 * data-driven slot pairs a _data table with a check that fetches a row and looks it up either by
 * list index or by id, so both the order and the content of the seeded lists are fixed. Amounts
 * are integers in hundredths: the 135000.00 noted for demo-23 equals its 7500000 + 6000000 debits.
 * Several checks call the builders more than once and rely on each call returning identical data,
 * which demoRepeatable asserts.
 */
#include "core/books/seed.h"

#include <QSet>
#include <QTest>

#include <algorithm>

using namespace qj;

namespace {

// Linear scan by id. The result points into vs, so it is only usable while that list lives, and it
// is nullptr when no voucher has the id.
const Voucher* findVoucher(const QList<Voucher>& vs, const QString& id) {
  for (const Voucher& v : vs) {
    if (v.id == id) {
      return &v;
    }
  }
  return nullptr;
}

// "account|summary|debit|credit" per line, joined by ";".
QString linesText(const Voucher& v) {
  QStringList parts;
  for (const VoucherLine& l : v.lines) {
    // The two-argument arg fills %1 and %2 in one pass; each later single arg fills the lowest
    // placeholder left, so debit lands in %3 and credit in %4. For example, account 100201 with
    // summary X, debit 30000000 and credit 0 gives "100201|X|30000000|0".
    parts << QStringLiteral("%1|%2|%3|%4").arg(l.accountCode, l.summary).arg(l.debit).arg(l.credit);
  }
  return parts.join(QLatin1Char(';'));
}

} // namespace

class TstSeed : public QObject {
  Q_OBJECT
private slots:
  // Walks the chart in list order, using seen both to reject duplicate codes and to require that
  // every parent appears before its sub-accounts.
  void chartShape() {
    const QList<Account> accts = defaultAccounts();
    QCOMPARE(accts.size(), 57);
    QCOMPARE(accts.first().code, QStringLiteral("1001"));
    QCOMPARE(accts.last().code, QStringLiteral("5801"));

    QSet<QString> seen;
    QSet<QString> parents;
    for (const Account& a : accts) {
      QVERIFY2(!seen.contains(a.code), qPrintable(a.code));
      QVERIFY(a.active);
      if (a.parent) {
        // The parent comes first, and the sub-account's code and name extend it.
        QVERIFY2(seen.contains(*a.parent), qPrintable(a.code));
        QVERIFY(a.code.startsWith(*a.parent));
        // Sub-accounts have 6 or 8 digits, so 22210101 extends 222101, which in turn extends 2221;
        // 222101 is therefore both a child and a parent.
        QVERIFY(a.code.size() == 6 || a.code.size() == 8);
        QVERIFY(a.name.contains(QStringLiteral(" · ")));
        parents.insert(*a.parent);
      } else {
        QCOMPARE(a.code.size(), 4);
      }
      seen.insert(a.code);
    }
    // Exactly five codes are used as parents; adding a sub-account under any other account changes
    // this set.
    QCOMPARE(parents, (QSet<QString>{"1002", "2211", "2221", "222101", "5602"}));
    // 57 accounts minus the 5 parents leaves 52 codes that are no account's parent.
    QCOMPARE(accts.size() - parents.size(), 52);
  }

  // Rows are checked by list position, so the index column pins the order of defaultAccounts() as
  // well as its content; index 56 is the last of the 57 accounts.
  void chartRows_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<AcctCat>("cat");
    QTest::addColumn<QString>("parent");
    QTest::newRow("cash") << 0 << "1001"
                          << "库存现金" << AcctCat::asset << "";
    QTest::newRow("basic-bank") << 2 << "100201"
                                << "银行存款 · 基本户" << AcctCat::asset << "1002";
    QTest::newRow("depreciation") << 11 << "1602"
                                  << "累计折旧" << AcctCat::asset << "";
    QTest::newRow("short-loan") << 15 << "2001"
                                << "短期借款" << AcctCat::liability << "";
    QTest::newRow("output-vat") << 23 << "22210101"
                                << "应交增值税 · 销项税额" << AcctCat::liability << "222101";
    QTest::newRow("input-vat") << 24 << "22210102"
                               << "应交增值税 · 进项税额" << AcctCat::liability << "222101";
    QTest::newRow("stamp") << 31 << "222108"
                           << "应交税费 · 印花税" << AcctCat::liability << "2221";
    QTest::newRow("capital") << 34 << "3001"
                             << "实收资本" << AcctCat::equity << "";
    QTest::newRow("surplus") << 37 << "3121"
                             << "盈余公积" << AcctCat::equity << "";
    QTest::newRow("production") << 38 << "4001"
                                << "生产成本" << AcctCat::cost << "";
    QTest::newRow("revenue") << 40 << "5001"
                             << "主营业务收入" << AcctCat::income << "";
    QTest::newRow("non-op-income") << 43 << "5301"
                                   << "营业外收入" << AcctCat::income << "";
    QTest::newRow("main-cost") << 44 << "5401"
                               << "主营业务成本" << AcctCat::expense << "";
    QTest::newRow("service-fee") << 53 << "560205"
                                 << "管理费用 · 服务费" << AcctCat::expense << "5602";
    QTest::newRow("income-tax") << 56 << "5801"
                                << "所得税费用" << AcctCat::expense << "";
  }
  void chartRows() {
    QFETCH(int, index);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(AcctCat, cat);
    QFETCH(QString, parent);
    const Account a = defaultAccounts().at(index);
    QCOMPARE(a.code, code);
    QCOMPARE(a.name, name);
    QCOMPARE(a.cat, cat);
    // A top-level account has no parent; value_or turns that into an empty string so it compares
    // equal to the "" in the table.
    QCOMPARE(a.parent.value_or(QString()), parent);
  }

  void demoTotals() {
    const DemoBook book = buildDemo();
    // The 33 vouchers must also split 2 + 11 + 10 + 10 across the months checked in demoNumbering.
    QCOMPARE(book.vouchers.size(), 33);
    QCOMPARE(book.invoices.size(), 9);
    QCOMPARE(book.employees.size(), 2);

    QSet<QString> codes;
    for (const Account& a : defaultAccounts()) {
      codes.insert(a.code);
    }
    QSet<QString> ids;
    qint64 debits = 0;
    qint64 credits = 0;
    for (const Voucher& v : book.vouchers) {
      // The voucher id is the failure message, so a broken voucher is named directly.
      QVERIFY2(v.balanced(), qPrintable(v.id));
      QCOMPARE(v.status, VoucherStatus::posted);
      QCOMPARE(v.word, QStringLiteral("记"));
      QVERIFY(!v.attachment);
      QCOMPARE(v.date.usecOfDay(), 0);
      for (const VoucherLine& l : v.lines) {
        // Every line must post to a code that exists in the default chart, so seeded vouchers and
        // chart have to change together.
        QVERIFY2(codes.contains(l.accountCode), qPrintable(v.id + " " + l.accountCode));
        QVERIFY(l.debit >= 0 && l.credit >= 0);
      }
      debits += v.debitTotal();
      credits += v.creditTotal();
      // ids must hold all 33 required values while there are only 33 vouchers, so the loop below
      // also proves the ids are distinct.
      ids.insert(v.id);
    }
    QCOMPARE(debits, credits);
    for (int i = 1; i <= 33; ++i) {
      QVERIFY2(ids.contains(QStringLiteral("demo-%1").arg(i)), qPrintable(QString::number(i)));
    }

    for (const Invoice& inv : book.invoices) {
      QCOMPARE(inv.status, InvoiceStatus::verified);
      QVERIFY(inv.memo.isEmpty());
      // The invoice total must split exactly into amount plus tax with nothing left over, e.g.
      // 11881188 + 118812 = 12000000.
      QCOMPARE(inv.amount + inv.tax, inv.total);
    }
  }

  void demoNumbering() {
    const QList<Voucher> vs = buildDemo().vouchers;
    for (int i = 1; i < vs.size(); ++i) {
      // The order only has to be non-decreasing, so equal dates are allowed; the September check
      // below fixes their relative order.
      QVERIFY(vs[i - 1].date <= vs[i].date);
    }
    // Each month counts 1, 2, 3 ... in list order.
    QMap<int, QList<qint64>> byMonth;
    for (const Voucher& v : vs) {
      // The key is year * 100 + month, so keys sort chronologically and QMap lists them in that
      // order.
      byMonth[v.date.year() * 100 + v.date.month()].append(v.no);
    }
    // 2 + 11 + 10 + 10 = 33, the full voucher count, so every voucher falls in one of these four
    // months.
    QCOMPARE(byMonth.keys(), (QList<int>{202601, 202609, 202610, 202611}));
    QCOMPARE(byMonth[202601], (QList<qint64>{1, 2}));
    QCOMPARE(byMonth[202609], (QList<qint64>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    QCOMPARE(byMonth[202610].size(), 10);
    QCOMPARE(byMonth[202611].size(), 10);
    QCOMPARE(byMonth[202611].last(), 10);

    QCOMPARE(findVoucher(vs, "demo-1")->no, 1);
    QCOMPARE(findVoucher(vs, "demo-2")->no, 2);
    // Numbers follow list position within the month, not the id: demo-33 is dated between demo-3
    // and demo-7 and gets 6.
    QCOMPARE(findVoucher(vs, "demo-33")->no, 6);

    // The whole September order, equal dates (28th, 30th) included, is fixed.
    QStringList sept;
    for (const Voucher& v : vs) {
      if (v.date.month() == 9) {
        sept << v.id;
      }
    }
    QCOMPARE(sept, (QStringList{"demo-6", "demo-4", "demo-5", "demo-9", "demo-3", "demo-33",
                                "demo-7", "demo-8", "demo-10", "demo-11", "demo-12"}));
    QStringList nov;
    for (const Voucher& v : vs) {
      if (v.date.month() == 11) {
        nov << QStringLiteral("%1:%2").arg(v.id).arg(v.no);
      }
    }
    // Numbering comes from date order, so demo-26 is number 1 even though demo-23 has the lower
    // id.
    QCOMPARE(nov, (QStringList{"demo-26:1", "demo-24:2", "demo-25:3", "demo-29:4", "demo-23:5",
                               "demo-27:6", "demo-28:7", "demo-30:8", "demo-31:9", "demo-32:10"}));
  }

  void demoVouchers_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<qint64>("no");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("lines");
    QTest::newRow("capital") << "demo-1" << QDate(2026, 1, 6) << qint64(1) << "手工"
                             << "100201|收到股东实缴注册资本|30000000|0;"
                                "3001|收到股东实缴注册资本|0|30000000";
    QTest::newRow("equipment") << "demo-2" << QDate(2026, 1, 12) << qint64(2) << "手工"
                               << "1601|购入研发用工作站与设备|12000000|0;"
                                  "100201|购入研发用工作站与设备|0|12000000";
    // Revenue is the received 12000000 / 1.01 = 11881188.1 rounded to 11881188, and the VAT credit
    // is the remainder, 118812.
    QTest::newRow("sep-receipt") << "demo-3" << QDate(2026, 9, 15) << qint64(5) << "发票"
                                 << "100201|收到技术服务费|12000000|0;"
                                    "5001|技术服务收入|0|11881188;"
                                    "22210101|应交增值税（1%）|0|118812";
    // Same split: 9800000 / 1.01 = 9702970.3 gives 9702970 and 97030. The November row applies it
    // to each part: 7500000 gives 7425743 + 74257 and 6000000 gives 5940594 + 59406.
    QTest::newRow("oct-receipt") << "demo-13" << QDate(2026, 10, 15) << qint64(5) << "发票"
                                 << "100201|收到技术服务费|9800000|0;"
                                    "5001|技术服务收入|0|9702970;"
                                    "22210101|应交增值税（1%）|0|97030";
    // Of 135000.00, 60000.00 is on credit; revenue and VAT split in that proportion.
    QTest::newRow("nov-receipt") << "demo-23" << QDate(2026, 11, 15) << qint64(5) << "发票"
                                 << "100201|收到技术服务费|7500000|0;"
                                    "1122|应收技术服务费|6000000|0;"
                                    "5001|技术服务收入|0|7425743;"
                                    "22210101|应交增值税（1%）|0|74257;"
                                    "5001|技术服务收入（赊销）|0|5940594;"
                                    "22210101|应交增值税（1%）（赊销）|0|59406";
    // Books the full invoice total of 2500000 as a single cost debit, which is what the debitTotal
    // check in demoInvoices compares against.
    QTest::newRow("oct-outsourcing") << "demo-14" << QDate(2026, 10, 8) << qint64(2) << "发票"
                                     << "5401|外包开发与云资源成本|2500000|0;"
                                        "100201|支付外包开发与云资源成本|0|2500000";
    QTest::newRow("nov-office") << "demo-25" << QDate(2026, 11, 9) << qint64(3) << "发票"
                                << "560202|办公用品采购|180000|0;100201|办公用品采购|0|180000";
    QTest::newRow("sep-rent") << "demo-6" << QDate(2026, 9, 5) << qint64(1) << "手工"
                              << "5602|办公场地租金|600000|0;100201|办公场地租金|0|600000";
    // 30000 + 100000 + 1270000 = 1400000, the debit; this also equals 800000 + 600000, the first
    // amounts of the two demo employees.
    QTest::newRow("oct-payroll") << "demo-19" << QDate(2026, 10, 10) << qint64(4) << "手工"
                                 << "221101|发放上月工资|1400000|0;"
                                    "222104|代扣个人所得税|0|30000;"
                                    "221102|代扣个人社保|0|100000;"
                                    "100201|实发工资|0|1270000";
    QTest::newRow("oct-bank-fee") << "demo-20" << QDate(2026, 10, 28) << qint64(8) << "手工"
                                  << "5603|银行账户服务费|12000|0;100201|银行账户服务费|0|12000";
    QTest::newRow("nov-depreciation") << "demo-31" << QDate(2026, 11, 30) << qint64(9) << "手工"
                                      << "560204|计提固定资产折旧|200000|0;"
                                         "1602|计提固定资产折旧|0|200000";
    // Each surtax row balances one debit against three credits: 4159 + 1782 + 1188 = 7129 here,
    // and the next two rows give 5822 and 8020 the same way.
    QTest::newRow("sep-surtax") << "demo-12" << QDate(2026, 9, 30) << qint64(11) << "手工"
                                << "5403|计提城建税及教育费附加|7129|0;"
                                   "222105|城市维护建设税|0|4159;"
                                   "222106|教育费附加|0|1782;"
                                   "222107|地方教育附加|0|1188";
    QTest::newRow("oct-surtax") << "demo-22" << QDate(2026, 10, 30) << qint64(10) << "手工"
                                << "5403|计提城建税及教育费附加|5822|0;"
                                   "222105|城市维护建设税|0|3396;"
                                   "222106|教育费附加|0|1456;"
                                   "222107|地方教育附加|0|970";
    QTest::newRow("nov-surtax") << "demo-32" << QDate(2026, 11, 30) << qint64(10) << "手工"
                                << "5403|计提城建税及教育费附加|8020|0;"
                                   "222105|城市维护建设税|0|4678;"
                                   "222106|教育费附加|0|2005;"
                                   "222107|地方教育附加|0|1337";
    // Its id is the highest, but its date places it sixth in September, which is why its number is
    // 6.
    QTest::newRow("interest") << "demo-33" << QDate(2026, 9, 21) << qint64(6) << "手工"
                              << "100201|收到银行存款利息|60000|0;5603|收到银行存款利息|0|60000";
  }
  // Lines are compared as joined text, so line order, summaries and amounts are all fixed, not
  // just the totals.
  void demoVouchers() {
    QFETCH(QString, id);
    QFETCH(QDate, date);
    QFETCH(qint64, no);
    QFETCH(QString, source);
    QFETCH(QString, lines);
    const QList<Voucher> vs = buildDemo().vouchers;
    const Voucher* v = findVoucher(vs, id);
    QVERIFY(v);
    // The table holds bare days; demoTotals separately requires every voucher time to be midnight.
    QCOMPARE(v->date, DateTime(date));
    QCOMPARE(v->no, no);
    QCOMPARE(v->source, source);
    QCOMPARE(linesText(*v), lines);
  }

  // In each row the amount is total / (1 + rate), rounded, and the tax is the rest, e.g. 1800000 /
  // 1.06 = 1698113.2 gives 1698113 and tax 101887.
  void demoInvoices_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("id");
    QTest::addColumn<InvoiceDir>("dir");
    QTest::addColumn<InvoiceKind>("kind");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("party");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<double>("rate");
    QTest::addColumn<qint64>("tax");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("voucher");
    const auto out = InvoiceDir::output;
    const auto in = InvoiceDir::input;
    const auto el = InvoiceKind::electronic;
    const auto nm = InvoiceKind::normal;
    QTest::newRow("sep-sales") << 0 << "inv-out-20269" << out << el << QDate(2026, 9, 15)
                               << "长沙岚桥网络科技有限公司" << qint64(11881188) << 0.01
                               << qint64(118812) << qint64(12000000) << "243226098303"
                               << "demo-3";
    QTest::newRow("sep-outsourcing")
        << 1 << "inv-in-20269" << in << nm << QDate(2026, 9, 8) << "湖南溪石数据服务有限公司"
        << qint64(1698113) << 0.06 << qint64(101887) << qint64(1800000) << "24312698245"
        << "demo-4";
    QTest::newRow("sep-office") << 2 << "inv-office-20269" << in << nm << QDate(2026, 9, 9)
                                << "长沙方格办公用品有限公司" << qint64(203540) << 0.13
                                << qint64(26460) << qint64(230000) << "24312694356"
                                << "demo-5";
    QTest::newRow("oct-sales") << 3 << "inv-out-202610" << out << el << QDate(2026, 10, 15)
                               << "湖南澄湖数字科技有限公司" << qint64(9702970) << 0.01
                               << qint64(97030) << qint64(9800000) << "243226103474"
                               << "demo-13";
    QTest::newRow("oct-outsourcing")
        << 4 << "inv-in-202610" << in << nm << QDate(2026, 10, 8) << "长沙松柏软件服务有限公司"
        << qint64(2358491) << 0.06 << qint64(141509) << qint64(2500000) << "243126108843"
        << "demo-14";
    QTest::newRow("oct-office") << 5 << "inv-office-202610" << in << nm << QDate(2026, 10, 9)
                                << "长沙方格办公用品有限公司" << qint64(283186) << 0.13
                                << qint64(36814) << qint64(320000) << "243126104917"
                                << "demo-15";
    // 13366337 = 7425743 + 5940594 and 133663 = 74257 + 59406, the two revenue and two VAT lines
    // of demo-23.
    QTest::newRow("nov-sales") << 6 << "inv-out-202611" << out << el << QDate(2026, 11, 15)
                               << "长沙岚桥网络科技有限公司" << qint64(13366337) << 0.01
                               << qint64(133663) << qint64(13500000) << "243226114894"
                               << "demo-23";
    QTest::newRow("nov-outsourcing")
        << 7 << "inv-in-202611" << in << nm << QDate(2026, 11, 8) << "湖南溪石数据服务有限公司"
        << qint64(1509434) << 0.06 << qint64(90566) << qint64(1600000) << "243126117682"
        << "demo-24";
    QTest::newRow("nov-office") << 8 << "inv-office-202611" << in << nm << QDate(2026, 11, 9)
                                << "长沙方格办公用品有限公司" << qint64(159292) << 0.13
                                << qint64(20708) << qint64(180000) << "243126117707"
                                << "demo-25";
  }
  void demoInvoices() {
    QFETCH(int, index);
    QFETCH(QString, id);
    QFETCH(InvoiceDir, dir);
    QFETCH(InvoiceKind, kind);
    QFETCH(QDate, date);
    QFETCH(QString, party);
    QFETCH(qint64, amount);
    QFETCH(double, rate);
    QFETCH(qint64, tax);
    QFETCH(qint64, total);
    QFETCH(QString, number);
    QFETCH(QString, voucher);
    const Invoice inv = buildDemo().invoices.at(index);
    QCOMPARE(inv.id, id);
    QCOMPARE(inv.dir, dir);
    QCOMPARE(inv.kind, kind);
    QCOMPARE(inv.date, DateTime(date));
    QCOMPARE(inv.party, party);
    QCOMPARE(inv.amount, amount);
    // QCOMPARE on doubles uses QTest's fuzzy comparison, so a rate such as 0.06 matches despite
    // binary rounding.
    QCOMPARE(inv.rate, rate);
    QCOMPARE(inv.tax, tax);
    QCOMPARE(inv.total, total);
    // Pinned: the demo book must be the same with every compiler and standard library.
    QCOMPARE(inv.number, number);
    QCOMPARE(inv.status, InvoiceStatus::verified);
    // Linked to the demo voucher that books it, which comes from the invoice.
    QCOMPARE(inv.voucherId, std::optional<QString>(voucher));
    // A second buildDemo call; the voucher lookup assumes it yields the same book the invoice was
    // read from.
    const DemoBook demo = buildDemo();
    const auto booked = std::find_if(demo.vouchers.cbegin(), demo.vouchers.cend(),
                                     [&](const Voucher& v) { return v.id == voucher; });
    QVERIFY(booked != demo.vouchers.cend());
    QCOMPARE(booked->source, QStringLiteral("发票"));
    QCOMPARE(booked->date, inv.date);
    // For demo-23 this is 7500000 + 6000000 = 13500000, the November sales total.
    QCOMPARE(booked->debitTotal(), inv.total);
    QVERIFY(inv.memo.isEmpty());
  }

  void demoRepeatable() {
    const DemoBook a = buildDemo();
    const DemoBook b = buildDemo();
    QStringList numbersA;
    QStringList numbersB;
    for (const Invoice& inv : a.invoices) {
      numbersA << inv.number;
    }
    for (const Invoice& inv : b.invoices) {
      numbersB << inv.number;
    }
    // Invoice numbers are compared on their own first, so a change in them is reported before the
    // whole-record comparison.
    QCOMPARE(numbersA, numbersB);
    QCOMPARE(a.invoices, b.invoices);
    QCOMPARE(a.vouchers, b.vouchers);
    QCOMPARE(a.employees, b.employees);
  }

  void demoEmployees() {
    const QList<Employee> es = buildDemo().employees;
    // Whole records are compared in order through Employee equality, so every field of both
    // employees is fixed.
    QCOMPARE(es, (QList<Employee>{{"陈思源", 800000, 80000, 100000, 0},
                                  {"王若溪", 600000, 60000, 0, 0}}));
  }

  void personalShape() {
    const QList<PersonalEntry> es = buildPersonalDemo();
    QCOMPARE(es.size(), 40);
    // The first and last ids are pd-2 and pd-38 because the list is ordered by date, not by id
    // number.
    QCOMPARE(es.first().id, QStringLiteral("pd-2"));
    QCOMPARE(es.last().id, QStringLiteral("pd-38"));
    QSet<QString> ids;
    int incomes = 0;
    qint64 incomeSum = 0;
    qint64 expenseSum = 0;
    for (int i = 0; i < es.size(); ++i) {
      const PersonalEntry& e = es[i];
      ids.insert(e.id);
      QCOMPARE(e.date.year(), 2026);
      QCOMPARE(e.date.usecOfDay(), 0);
      QVERIFY(e.amount > 0);
      if (i > 0) {
        // Strict ordering, so a seed that adds an entry must also give it a date no other entry
        // uses.
        QVERIFY(es[i - 1].date < e.date); // no two share a date
      }
      if (e.income) {
        ++incomes;
        incomeSum += e.amount;
      } else {
        QCOMPARE(e.kind, IncomeKind::other);
        expenseSum += e.amount;
      }
    }
    QCOMPARE(ids.size(), 40);
    // 16 incomes leave 24 expenses: 11 rent, 4 + 4 + 3 living costs, one course and one monitor.
    // The eleven monthly living amounts cycle 220000, 260000, 180000, which gives 4, 4 and 3 of
    // each, for an expense total of 6270000.
    QCOMPARE(incomes, 16);
    // 8800000 + 1500000 + 1500000 + 800000 + 1200000 + 600000 = 14400000.
    QCOMPARE(incomeSum, 11 * 800000 + 1500000 + 1500000 + 800000 + 1200000 + 600000);
    // Rent, living costs (2200, 2600, 1800 yuan in turn), course and monitor.
    QCOMPARE(expenseSum, 11 * 250000 + 4 * 220000 + 4 * 260000 + 3 * 180000 + 800000 + 260000);
  }

  // Rows are matched by id, not position; pd-28 to pd-30 show the three-step cycle of living
  // costs.
  void personalEntries_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("income");
    QTest::addColumn<IncomeKind>("kind");
    QTest::addColumn<QString>("category");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("note");
    QTest::newRow("jan-salary") << "pd-1" << QDate(2026, 1, 10) << true << IncomeKind::salary
                                << "工资" << qint64(800000) << "月度工资";
    QTest::newRow("nov-rent") << "pd-22" << QDate(2026, 11, 5) << false << IncomeKind::other
                              << "房租" << qint64(250000) << "租房";
    QTest::newRow("design") << "pd-25" << QDate(2026, 9, 22) << true << IncomeKind::service
                            << "设计" << qint64(800000) << "界面设计费";
    QTest::newRow("royalty") << "pd-27" << QDate(2026, 5, 8) << true << IncomeKind::royalty
                             << "稿酬" << qint64(600000) << "技术专栏稿费";
    QTest::newRow("jan-living") << "pd-28" << QDate(2026, 1, 15) << false << IncomeKind::other
                                << "生活" << qint64(220000) << "日常开销";
    QTest::newRow("feb-living") << "pd-29" << QDate(2026, 2, 15) << false << IncomeKind::other
                                << "生活" << qint64(260000) << "日常开销";
    QTest::newRow("mar-living") << "pd-30" << QDate(2026, 3, 15) << false << IncomeKind::other
                                << "生活" << qint64(180000) << "日常开销";
    QTest::newRow("monitor") << "pd-40" << QDate(2026, 11, 3) << false << IncomeKind::other
                             << "数码" << qint64(260000) << "显示器";
  }
  void personalEntries() {
    QFETCH(QString, id);
    QFETCH(QDate, date);
    QFETCH(bool, income);
    QFETCH(IncomeKind, kind);
    QFETCH(QString, category);
    QFETCH(qint64, amount);
    QFETCH(QString, note);
    // Looked up by id, so reordering entries with equal content does not break these rows, though
    // personalShape still checks order.
    const QList<PersonalEntry> es = buildPersonalDemo();
    const auto it =
        std::find_if(es.begin(), es.end(), [&](const PersonalEntry& e) { return e.id == id; });
    QVERIFY(it != es.end());
    QCOMPARE(it->date, DateTime(date));
    QCOMPARE(it->income, income);
    QCOMPARE(it->kind, kind);
    QCOMPARE(it->category, category);
    QCOMPARE(it->amount, amount);
    QCOMPARE(it->note, note);
  }
};

// Runs the slots without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstSeed)
#include "tst_seed.moc"
