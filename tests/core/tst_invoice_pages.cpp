// What the invoices page and the invoice editor show and store, computed without a display.
#include "core/base/tokens.h"
#include "core/pages/invoice_editor.h"
#include "core/pages/invoices_page.h"
#include "core/store/store.h"
#include "tests/support/books.h"
#include "tests/support/records.h"

#include <QTest>

#include <algorithm>
#include <cmath>

using namespace qj;

namespace {

// Four sales and two purchases; the sales in an order other than by date.
std::unique_ptr<AppStore> book() {
  using B = InvoiceBuilder;
  // Amounts are in cents. s3, dated 2026-03-01, is the earliest sale and s2 the latest, so a
  // newest-first list reads s2, s4, s1, s3. s1's party "星河 科技" and s3's number "20 01" hold the
  // only spaces. s1 and p1 share the number 1001. Only s4 (3%) and p2 (0) set a rate; the rest
  // take the builder's default, which rowTexts shows as 13%.
  return BookBuilder()
      .invoice(B::sale("2026-03-05").id("s1").number("1001").party("星河 科技").amount(100000))
      .invoice(B::sale("2026-03-20")
                   .id("s2")
                   .number("1002")
                   .party("远山公司")
                   .amount(200000)
                   .status(InvoiceStatus::verified))
      .invoice(B::sale("2026-03-01")
                   .id("s3")
                   .number("20 01")
                   .party("远山公司")
                   .amount(50000)
                   .status(InvoiceStatus::voided))
      .invoice(B::sale("2026-03-10").id("s4").number("1004").party("Acme").amount(10000).rate(0.03))
      .invoice(B::purchase("2026-03-07").id("p1").number("1001").party("松柏").amount(30000))
      .invoice(B::purchase("2026-03-08").id("p2").number("9").party("远山").amount(100).rate(0))
      .store();
}

// Reduces the page list to ids in display order, so one QCOMPARE checks both filtering and order.
QStringList idsOf(const InvoicesPageData& d) {
  QStringList out;
  for (const auto& inv : d.list) {
    out << inv->id;
  }
  return out;
}

// The total stays raw text for the parser under test. A fixed non-empty party stops a missing
// party from hiding what the total alone causes.
InvoiceForm typed(const QString& total, double rate) {
  InvoiceForm f;
  f.total = total;
  f.rate = rate;
  f.party = QStringLiteral("星河");
  return f;
}

} // namespace

// Each slot builds its own store, so a change such as the voucher link in rowTexts stays in that
// slot.
class TstInvoicePages : public QObject {
  Q_OBJECT

private slots:
  // The tab picks the direction, the query narrows it (plain, case-sensitive, untrimmed), the
  // list runs newest first and the cards follow the list.
  void listAndCards_data() {
    // pending counts listed invoices still in the pending status. In book(), s2 is verified and s3
    // voided, so the sales tab has 2 (s1, s4) and both purchases count.
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<qint64>("pending");
    QTest::newRow("sales") << 0 << "" << QStringList{"s2", "s4", "s1", "s3"} << qint64(2);
    QTest::newRow("purchases") << 1 << "" << QStringList{"p2", "p1"} << qint64(2);
    QTest::newRow("party part") << 0 << "远山" << QStringList{"s2", "s3"} << qint64(0);
    // s1 and p1 both carry 1001, but only s1 appears, because the tab filters as well as the
    // query.
    QTest::newRow("number part, own tab only")
        << 0 << "100" << QStringList{"s2", "s4", "s1"} << qint64(2);
    QTest::newRow("number part, other tab") << 1 << "100" << QStringList{"p1"} << qint64(1);
    // A lone space is a real query and is not trimmed to empty. It matches s1 through its party
    // and s3 through its number.
    QTest::newRow("one space") << 0 << " " << QStringList{"s1", "s3"} << qint64(1);
    // The party is stored as "Acme", so lowercase finds nothing; a trailing space on the next row
    // also finds nothing.
    QTest::newRow("case-sensitive") << 0 << "acme" << QStringList{} << qint64(0);
    QTest::newRow("untrimmed") << 0 << "Acme " << QStringList{} << qint64(0);
  }
  // The cards are checked against sums of the rows actually listed, not against fixed numbers.
  // Every row thus proves the cards follow the filtered list, voided s3 included.
  void listAndCards() {
    QFETCH(int, tab);
    QFETCH(QString, query);
    QFETCH(QStringList, ids);
    QFETCH(qint64, pending);
    auto s = book();
    const InvoicesPageData d = invoicesPage(*s, {tab, query});
    QCOMPARE(idsOf(d), ids);
    qint64 total = 0, amount = 0, tax = 0;
    for (const auto& inv : d.list) {
      total += inv->total;
      amount += inv->amount;
      tax += inv->tax;
    }
    QCOMPARE(d.totalSum, total);
    QCOMPARE(d.amountSum, amount);
    QCOMPARE(d.taxSum, tax);
    QCOMPARE(d.pending, pending);
    // The count is the list size followed by the unit 张; the sales tab gives "4 张".
    QCOMPARE(d.count, QString::number(ids.size()) + QStringLiteral(" 张"));
    QCOMPARE(d.pendingText, QString::number(pending));
    // The total card goes through money(…, true), the same formatting the editor's total uses in
    // split.
    QCOMPARE(d.totalText, money(total, true));
    QCOMPARE(d.taxCaption, tab == 0 ? QStringLiteral("销项税额") : QStringLiteral("进项税额"));
    QCOMPARE(d.emptyTitle,
             tab == 0 ? QStringLiteral("还没有销项发票") : QStringLiteral("还没有进项发票"));
  }

  // The voided sale counts in the cards; it is not offered a voucher, nor is a linked one.
  void rowTexts() {
    auto s = book();
    // invoices[0] is s1 in insertion order. Linking it makes it the linked row, which sits at
    // index 2 in the date-ordered list.
    s->invoices[0]->voucherId = QStringLiteral("v1");
    const InvoicesPageData d = invoicesPage(*s, {0, QString()});
    // Totals include tax: s1 113000 (100000 at 13%), s2 226000, voided s3 56500 and s4 10300
    // (10000 at 3%). The voided sale is therefore summed.
    QCOMPARE(d.totalSum, 113000 + 226000 + 56500 + 10300);
    // Index 0 is s2. Its 200000 cents read as 2,000.00 and its 13% tax as 260.00.
    const InvoiceRowText s2 = invoiceRowText(d, 0);
    QCOMPARE(s2.date, QStringLiteral("2026-03-20"));
    QCOMPARE(s2.amount, QStringLiteral("2,000.00"));
    QCOMPARE(s2.rate, QStringLiteral("13%"));
    QCOMPARE(s2.tax, QStringLiteral("260.00"));
    QCOMPARE(s2.total, QStringLiteral("2,260.00"));
    QCOMPARE(s2.status, QStringLiteral("已认证"));
    QCOMPARE(s2.statusColour, Argb(0xFF5B8DE8));
    QVERIFY(s2.makesVoucher && !s2.linked);
    QCOMPARE(invoiceRowText(d, 1).rate, QStringLiteral("3%"));
    const InvoiceRowText s1 = invoiceRowText(d, 2);
    QVERIFY(s1.linked && !s1.makesVoucher);
    const InvoiceRowText s3 = invoiceRowText(d, 3);
    QCOMPARE(s3.status, QStringLiteral("作废"));
    QVERIFY(!s3.linked && !s3.makesVoucher);
    // p2, the newest purchase, was built with rate 0 and shows "0%" rather than a blank.
    QCOMPARE(invoiceRowText(invoicesPage(*s, {1, QString()}), 0).rate, QStringLiteral("0%"));
    // Index 4 is past the four sales, and a default row text with an empty number comes back
    // instead of a failure.
    QCOMPARE(invoiceRowText(d, 4).number, QString()); // out of range
    // A NaN rate also reads "0%".
    QCOMPARE(rateLabel(std::nan("")), QStringLiteral("0%"));
  }

  // The export starts on 1 January of the books' start year, however far back.
  void exportRange() {
    // The store is empty except for its start date. A mid-2019 start still opens the range on 1
    // January 2019, and the end is now, time of day included.
    AppStore s;
    const DateTime now = DateTime::of(2026, 12, 10, 9, 30);
    s.company.startDate = DateTime::of(2019, 7, 15);
    const InvoiceBookRange r = invoiceBookRange(s, now);
    QCOMPARE(r.from, DateTime::of(2019, 1, 1));
    QCOMPARE(r.to, now);
  }

  // amount is total / (1 + rate), rounded to a cent, and tax is the rest. For "100" at 3%: 10000 /
  // 1.03 = 9708.7 → 9709, and the tax is 10000 − 9709 = 291. For 0.01 at 13%: 1 / 1.13 rounds to
  // 1, tax 0.
  void split_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("rate");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<qint64>("tax");
    QTest::newRow("1,130.00 at 13%")
        << "1,130.00" << 0.13 << true << qint64(113000) << qint64(100000) << qint64(13000);
    QTest::newRow("100 at 3%") << "100" << 0.03 << true << qint64(10000) << qint64(9709)
                               << qint64(291);
    QTest::newRow("blanks around")
        << " 100 " << 0.0 << true << qint64(10000) << qint64(10000) << qint64(0);
    QTest::newRow("0.01 at 13%") << "0.01" << 0.13 << true << qint64(1) << qint64(1) << qint64(0);
    // The third decimal does not carry the cents up: 1.005 gives 100 cents, not 101.
    QTest::newRow("1.005 is 100 cents")
        << "1.005" << 0.0 << true << qint64(100) << qint64(100) << qint64(0);
    // Text with no number in it, letters or nothing at all, still fits and gives zero figures;
    // only the oversized number fails.
    QTest::newRow("letters") << "abc" << 0.13 << true << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("empty") << "" << 0.13 << true << qint64(0) << qint64(0) << qint64(0);
    // Twenty nines are beyond what the cents can hold. No figures come back, the editor sets
    // totalError, and all three figures show a dash.
    QTest::newRow("does not fit: no figures")
        << "99999999999999999999" << 0.13 << false << qint64(0) << qint64(0) << qint64(0);
    QTest::newRow("negative") << "-5" << 0.0 << true << qint64(-500) << qint64(-500) << qint64(0);
    // With a rate of -1, 1 + rate would be zero. The whole total stays the amount and the tax is
    // 0.
    QTest::newRow("rate that cannot split")
        << "10" << -1.0 << true << qint64(1000) << qint64(1000) << qint64(0);
  }
  // The parser invoiceFigures and the editor view are built from the same form, so the editor's
  // error flag must match the parser's failure exactly.
  void split() {
    QFETCH(QString, text);
    QFETCH(double, rate);
    QFETCH(bool, fits);
    QFETCH(qint64, total);
    QFETCH(qint64, amount);
    QFETCH(qint64, tax);
    const std::optional<InvoiceFigures> fig = invoiceFigures(typed(text, rate));
    const InvoiceEditorData d = invoiceEditor(typed(text, rate), InvoiceDir::output, true);
    QCOMPARE(fig.has_value(), fits);
    QCOMPARE(d.totalError.has_value(), !fits);
    if (!fits) {
      // The figures say nothing rather than something false.
      QCOMPARE(d.total, QStringLiteral("—"));
      QCOMPARE(d.amount, QStringLiteral("—"));
      QCOMPARE(d.tax, QStringLiteral("—"));
      return;
    }
    QCOMPARE(fig->total, total);
    QCOMPARE(fig->amount, amount);
    QCOMPARE(fig->tax, tax);
    // Only the total is checked in the editor view; amount and tax are already checked on the
    // parser's figures.
    QCOMPARE(d.total, money(total, true));
  }

  // problem is the message that blocks saving, empty when the form may be saved. A blank party, a
  // total not above zero and text that is not a plain number share one message; 1e30 counts as not
  // a number rather than as too large. A total too large to hold gets its own message, even when
  // the party is empty too.
  void saveProblem_data() {
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("problem");
    const QString missing = QStringLiteral("请填写对方单位与价税合计");
    QTest::newRow("fine") << "星河"
                          << "1" << QString();
    QTest::newRow("spaces only") << "  "
                                 << "1" << missing;
    QTest::newRow("zero") << "星河"
                          << "0.00" << missing;
    QTest::newRow("negative") << "星河"
                              << "-5" << missing;
    QTest::newRow("not a number") << "星河"
                                  << "1.2.3" << missing;
    QTest::newRow("an exponent is no number") << "星河"
                                              << "1e30" << missing;
    // Said as what it is, also without a party.
    QTest::newRow("too large") << ""
                               << "99999999999999999999"
                               << QStringLiteral("价税合计超出范围，请改小");
  }
  void saveProblem() {
    QFETCH(QString, party);
    QFETCH(QString, total);
    QFETCH(QString, problem);
    // typed sets a party, and the row then replaces it, including with blank or empty text.
    InvoiceForm f = typed(total, 0.13);
    f.party = party;
    // value_or turns "no problem" into an empty string, so the fine row compares against
    // QString().
    QCOMPARE(invoiceSaveProblem(f).value_or(QString()), problem);
  }

  // Start values of a new form by direction, and of a stored invoice; what saving writes.
  void formsAndSaving() {
    // now has seconds set, so the date a new form and invoice copy from it can be compared
    // exactly.
    const DateTime now = DateTime::of(2026, 3, 15, 10, 30, 5);
    const InvoiceForm sale = invoiceForm(nullptr, InvoiceDir::output, now);
    // A new sale starts at 1% with kind index 2, and a new purchase at 6% with kind index 1; both
    // take now as their date.
    QCOMPARE(sale.rate, 0.01);
    QCOMPARE(sale.kindIndex, 2);
    QCOMPARE(sale.statusIndex, 0);
    QCOMPARE(sale.date, now);
    const InvoiceForm buy = invoiceForm(nullptr, InvoiceDir::input, now);
    QCOMPARE(buy.rate, 0.06);
    QCOMPARE(buy.kindIndex, 1);
    const InvoiceEditorData saleData = invoiceEditor(sale, InvoiceDir::output, true);
    QCOMPARE(saleData.title, QStringLiteral("新增销项发票"));
    QCOMPARE(invoiceEditor(buy, InvoiceDir::input, true).title, QStringLiteral("新增进项发票"));
    QCOMPARE(invoiceEditor(buy, InvoiceDir::input, true).statuses.first(),
             QStringLiteral("待认证"));
    QCOMPARE(saleData.statuses.first(), QStringLiteral("待处理"));
    QStringList selected;
    // Exactly one rate chip, the one for the 1% start rate, is selected.
    for (const RateOption& c : saleData.chips) {
      if (c.selected) {
        selected << c.label;
      }
    }
    QCOMPARE(selected, QStringList{"1%"});

    InvoiceForm f = sale;
    f.party = QStringLiteral("  星河  ");
    f.total = QStringLiteral("1,130.00");
    f.rate = 0.13;
    f.memo = QStringLiteral(" 备注 ");
    // The last argument appears as digits after "inv" in the id. Party and memo are trimmed, the
    // unset number is stored as "—", and 1,130.00 at 13% splits into 100000 + 13000 cents.
    const Invoice made = newInvoice(f, InvoiceDir::output, 1767225600000000);
    QCOMPARE(made.id, QStringLiteral("inv1767225600000000"));
    QCOMPARE(made.number, QStringLiteral("—"));
    QCOMPARE(made.party, QStringLiteral("星河"));
    QCOMPARE(made.memo, QStringLiteral("备注"));
    QCOMPARE(made.kind, InvoiceKind::electronic);
    QCOMPARE(made.status, InvoiceStatus::pending);
    QCOMPARE(made.date, now);
    QCOMPARE((QList<qint64>{made.amount, made.tax, made.total}),
             (QList<qint64>{100000, 13000, 113000}));

    // A stored receipt at 5 %: no chip and no kind segment; saving keeps both, and a cleared
    // number stays empty.
    Invoice stored = made;
    // 5% matches no chip and a receipt has no kind segment. The form must still carry both values,
    // so saving does not reset them.
    stored.rate = 0.05;
    stored.kind = InvoiceKind::receipt;
    stored.status = InvoiceStatus::deducted;
    stored.voucherId = QStringLiteral("v9");
    InvoiceForm g = invoiceForm(&stored, InvoiceDir::output, now);
    // The stored total comes back without thousands separators, so it parses back as typed.
    QCOMPARE(g.total, QStringLiteral("1130.00"));
    QCOMPARE(g.statusIndex, 2);
    // With false as the third argument, the title reads 发票详情 and the invoice may be deleted.
    const InvoiceEditorData gd = invoiceEditor(g, InvoiceDir::output, false);
    QCOMPARE(gd.title, QStringLiteral("发票详情"));
    QCOMPARE(gd.kindSegment, -1);
    QVERIFY(std::none_of(gd.chips.cbegin(), gd.chips.cend(), [](auto& c) { return c.selected; }));
    QVERIFY(gd.deletable);
    g.number.clear();
    // applyInvoiceForm changes the stored invoice in place. Unlike newInvoice, it leaves a cleared
    // number empty, and it keeps the voucher link.
    applyInvoiceForm(stored, g);
    QCOMPARE(stored.number, QString());
    QCOMPARE(stored.rate, 0.05);
    QCOMPARE(stored.kind, InvoiceKind::receipt);
    QCOMPARE(stored.status, InvoiceStatus::deducted);
    QCOMPARE(stored.voucherId, std::optional<QString>("v9"));
    // 113000 / 1.05 = 107619.05, which rounds to 107619. The split therefore uses the kept 5%
    // rate, not a chip's rate.
    QCOMPARE(stored.amount, 107619); // 113000 / 1.05
  }

  // The start date is held within 2020-01-01 to 2035-01-01: 2019 moves up, 2036 moves down, a date
  // inside keeps its hour, and an invalid date goes to the lower bound. Picking allows both end
  // days and nothing beyond.
  void pickerRange() {
    QCOMPARE(invoicePickerStart(DateTime::of(2019, 5, 1)), DateTime::of(2020, 1, 1));
    QCOMPARE(invoicePickerStart(DateTime::of(2036, 5, 1)), DateTime::of(2035, 1, 1));
    QCOMPARE(invoicePickerStart(DateTime::of(2026, 5, 1, 8)), DateTime::of(2026, 5, 1, 8));
    QCOMPARE(invoicePickerStart(DateTime()), DateTime::of(2020, 1, 1));
    QVERIFY(invoiceDatePickable(DateTime::of(2035, 1, 1)));
    QVERIFY(!invoiceDatePickable(DateTime::of(2035, 1, 2)));
    QVERIFY(!invoiceDatePickable(DateTime::of(2019, 12, 31)));
  }
};

QTEST_GUILESS_MAIN(TstInvoicePages)
#include "tst_invoice_pages.moc"
