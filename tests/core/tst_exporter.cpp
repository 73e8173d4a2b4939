/*
 * Checks spreadsheet export: the folders under the user's documents, the demo book's September
 * filing package cell by cell, the period and relief rows, file naming, how numbers and user text
 * are written into sheet XML, failures, and whether unzip and openpyxl open the results. Each
 * export returns a QFuture<FileOutcome> that the tests wait on. Workbooks are checked both through
 * the in-memory Xlsx that the *Workbook functions build and through the bytes on disk. init fixes
 * the clock, which folder names and the manifest use; cleanup waits for the exporter to go idle
 * before the clock is reset.
 */
#include "core/base/clock.h"
#include "core/figures/accounting.h"
#include "core/store/store.h"
#include "core/xlsx/export_content.h"
#include "core/xlsx/exporter.h"
#include "core/xlsx/safe_file_name.h"
#include "core/xlsx/xlsx_xml.h"
#include "tests/support/records.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace qj;

namespace {

// Out-of-range sheet, row or column indexes give a static empty cell, so a missing cell fails the
// comparison instead of crashing.
const XlsxCell& cellAt(const Xlsx& book, int sheet, int row, int col) {
  static const XlsxCell none;
  if (sheet >= book.sheets.size() || row >= book.sheets[sheet].rows.size() ||
      col >= book.sheets[sheet].rows[row].size()) {
    return none;
  }
  return book.sheets[sheet].rows[row][col];
}

// A text cell's text; anything else fails the comparison visibly.
QString textAt(const Xlsx& book, int sheet, int row, int col) {
  const XlsxCell& c = cellAt(book, sheet, row, col);
  return c.kind() == XlsxCell::Kind::Text ? c.text() : QStringLiteral("<not text>");
}

// Integer cells convert to double so that 1000 compares equal to 1000.0; any other kind gives
// -999999.0, which no expected amount matches.
double realAt(const Xlsx& book, int sheet, int row, int col) {
  const XlsxCell& c = cellAt(book, sheet, row, col);
  if (c.kind() == XlsxCell::Kind::Integer) {
    return double(c.integer());
  }
  return c.kind() == XlsxCell::Kind::Real ? c.real() : -999999.0;
}

// An unreadable path gives empty bytes, which fail any comparison with real content.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Blocks until the export finishes, with no time limit.
FileOutcome outcomeOf(QFuture<FileOutcome> future) {
  future.waitForFinished();
  return future.result();
}

std::shared_ptr<Invoice> invoice(const QString& number, const QString& party, const DateTime& date,
                                 InvoiceStatus status) {
  // The amount 100000 shows up in the sheets as 1000.0, with a tax of 13.0 and a total of 1130.0
  // (rows checked in reports). The number serves as both id and invoice number.
  return InvoiceBuilder::sale(date).id(number).number(number).party(party).amount(100000).status(
      status);
}

// Leaves digits in the stack space that the next call's locals take.
__attribute__((noinline)) void dirtyStack() {
  // volatile keeps the writes from being dropped, and noinline gives the function its own frame
  // where the next call's locals will sit.
  volatile char junk[4096];
  for (volatile char& c : junk) {
    c = '7';
  }
}

} // namespace

class TstExporter : public QObject {
  Q_OBJECT

private:
  // USERPROFILE points here, so docs() and every export folder lie inside this temporary
  // directory.
  QTemporaryDir home_;
  QString docs() const { return QDir(home_.path()).filePath(QStringLiteral("Documents/青简账税")); }
  // Empty unless python3 could import openpyxl; the openpyxl checks are skipped when it is empty.
  QString python_;

private slots:
  void initTestCase() {
    QVERIFY(home_.isValid());
    qputenv("USERPROFILE", home_.path().toUtf8());
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    // Any start failure, timeout, crash or nonzero exit leaves python_ empty.
    if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) {
      python_ = QStringLiteral("/usr/bin/python3");
    }
  }
  // 2026-10-08 09:30 is the timestamp that package folder names carry, such as
  // 2026-09_20261008-0930.
  void init() { Clock::setFixed(DateTime::of(2026, 10, 8, 9, 30, 15, 123000)); }
  void cleanup() {
    // Waits for background writes to finish before the clock is reset and the next test starts.
    Exporter::waitForIdle();
    Clock::reset();
  }

  void folders() {
    AppStore s;
    QCOMPARE(Exporter::exportDir(s), QDir(docs()).filePath(QStringLiteral("申报包")));
    QCOMPARE(Exporter::reportDir(s), QDir(docs()).filePath(QStringLiteral("报表")));
  }

  // The demo book's September package: folder, files, key cells, manifest and instructions.
  void demoPackage() {
    AppStore s;
    s.loadDemo();
    // The folder name joins the filing month with the export clock to the minute: 2026-09 and
    // 20261008-0930.
    const FileOutcome out = outcomeOf(Exporter::filingPackage(s, DateTime::of(2026, 9, 15)));
    QVERIFY2(out.ok(), qPrintable(out.reason()));
    const QString folder =
        QDir(Exporter::exportDir(s)).filePath(QStringLiteral("2026-09_20261008-0930"));
    QCOMPARE(out.path, folder);
    // Sorted by name, the numbered workbooks come first, then manifest.json and the instructions.
    const QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files, QStringList({QStringLiteral("01_增值税及附加税费申报表.xlsx"),
                                 QStringLiteral("02_企业所得税预缴申报表.xlsx"),
                                 QStringLiteral("03_财务报表.xlsx"),
                                 QStringLiteral("manifest.json"), QStringLiteral("申报说明.txt")}));

    // The manifest is written at the fixed clock; its keys keep their order (golden file).
    QCOMPARE(readFile(QDir(folder).filePath(QStringLiteral("manifest.json"))),
             readFile(QStringLiteral(QJ_TEST_DATA "/exporter/manifest_2026-09.json")));
    QCOMPARE(readFile(QDir(folder).filePath(QStringLiteral("申报说明.txt"))),
             readFile(QStringLiteral(QJ_TEST_DATA "/exporter/instructions_2026-09.txt")));

    // The same filing data is rebuilt in memory so that single cells can be checked without
    // reading the workbook files.
    const FilingData d = TaxPlanner::filingData(s, DateTime::of(2026, 9, 15));
    const Xlsx vat = vatWorkbook(s.company, d);
    QCOMPARE(vat.sheets.size(), 1);
    QCOMPARE(vat.sheets[0].name, QStringLiteral("增值税申报表"));
    QCOMPARE(vat.sheets[0].titleRows, QList<int>{0});
    QCOMPARE(vat.sheets[0].headerRows, QList<int>{4});
    QCOMPARE(vat.sheets[0].widths, QList<double>({40, 10, 20, 24}));
    QCOMPARE(vat.sheets[0].rows.size(), 21);
    QCOMPARE(textAt(vat, 0, 1, 1), QStringLiteral("远帆信息科技有限公司"));
    QCOMPARE(textAt(vat, 0, 1, 3), QStringLiteral("—")); // no tax number
    QCOMPARE(textAt(vat, 0, 2, 1), QStringLiteral("2026年9月"));
    QCOMPARE(textAt(vat, 0, 2, 3), QStringLiteral("2026年10月26日"));
    QCOMPARE(textAt(vat, 0, 5, 1), QStringLiteral("1"));
    QCOMPARE(realAt(vat, 0, 5, 2), 118811.88); // the quarter's sales, July to September
    // 1% of 118811.88 is 1188.1188, which rounds to 1188.12.
    QCOMPARE(realAt(vat, 0, 8, 2), 1188.12);
    // The indent is made of full-width spaces.
    QCOMPARE(textAt(vat, 0, 7, 0), QStringLiteral("　　　未开票销售额"));
    QCOMPARE(textAt(vat, 0, 19, 1), QStringLiteral("增值税小规模纳税人"));
    QCOMPARE(textAt(vat, 0, 20, 1), QStringLiteral("“六税两费”减半征收"));

    const Xlsx cit = citWorkbook(s, d);
    QCOMPARE(textAt(cit, 0, 2, 1), QStringLiteral("2026年9月（本年累计）"));
    QCOMPARE(textAt(cit, 0, 1, 3), QStringLiteral("—"));
    QCOMPARE(realAt(cit, 0, 5, 2), 118811.88);
    QCOMPARE(realAt(cit, 0, 6, 2), 18000.0);
    QCOMPARE(realAt(cit, 0, 7, 2), 74920.59);
    QCOMPARE(textAt(cit, 0, 11, 2), QStringLiteral("5%"));
    // 5% of 74920.59 is 3746.0295, which rounds to 3746.03.
    QCOMPARE(realAt(cit, 0, 12, 2), 3746.03);
    // 25% of 74920.59 is 18730.15; less 3746.03 this leaves 14984.12.
    QCOMPARE(realAt(cit, 0, 13, 2), 14984.12);
    QCOMPARE(realAt(cit, 0, 14, 2), 3746.03);

    const Xlsx fin = statementsWorkbook(s.company, d);
    QCOMPARE(fin.sheets.size(), 3);
    QCOMPARE(fin.sheets[0].name, QStringLiteral("资产负债表"));
    QCOMPARE(fin.sheets[1].name, QStringLiteral("利润表"));
    QCOMPARE(fin.sheets[2].name, QStringLiteral("现金流量表"));
    QCOMPARE(fin.sheets[2].widths, QList<double>({42, 18}));
    QCOMPARE(textAt(fin, 0, 1, 0), QStringLiteral("编制单位：远帆信息科技有限公司"));
    QCOMPARE(textAt(fin, 0, 1, 1), QStringLiteral("截至：2026-09-30"));
    QCOMPARE(textAt(fin, 0, 3, 2), QStringLiteral("年初余额"));
    QCOMPARE(textAt(fin, 0, 5, 0), QStringLiteral("    货币资金")); // indent 1: four blanks
    QCOMPARE(realAt(fin, 0, 5, 1), 261480.0);
    QCOMPARE(textAt(fin, 1, 1, 1), QStringLiteral("期间：2026-07-01 至 2026-09-30"));
    QCOMPARE(textAt(fin, 2, 1, 1), QStringLiteral("期间：2026-07-01 至 2026-09-30"));
    QCOMPARE(fin.sheets[2].rows[4].size(), 2); // the cash flow has no second amount
  }

  void periodLine_data() {
    QTest::addColumn<QString>("cycle");
    QTest::addColumn<int>("month");
    QTest::addColumn<QString>("line");
    // A quarterly cycle covers the whole quarter only in its last month; in the middle of a
    // quarter, as with the monthly cycle, the period is that one month.
    QTest::newRow("quarterly, quarter end") << "quarter" << 3 << "期间：2026-01-01 至 2026-03-31";
    QTest::newRow("quarterly, mid quarter") << "quarter" << 2 << "期间：2026-02-01 至 2026-02-28";
    QTest::newRow("monthly") << "month" << 3 << "期间：2026-03-01 至 2026-03-31";
  }
  void periodLine() {
    QFETCH(QString, cycle);
    QFETCH(int, month);
    QFETCH(QString, line);
    AppStore s;
    s.company.filingCycle = cycle;
    const Xlsx fin =
        statementsWorkbook(s.company, TaxPlanner::filingData(s, DateTime::of(2026, month, 10)));
    QCOMPARE(textAt(fin, 1, 1, 1), line);
    QCOMPARE(textAt(fin, 2, 1, 1), line);
  }

  void citRelief_data() {
    QTest::addColumn<bool>("small");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<double>("tax");
    QTest::addColumn<double>("relief");
    QTest::addColumn<QString>("smallText");
    QTest::newRow("small low-profit")
        << true << "5%" << 500.0 << 2000.0 << "是（应纳税所得额≤300万元，实际税负5%）";
    QTest::newRow("ordinary") << false << "25%" << 2500.0 << 0.0 << "否";
  }
  void citRelief() {
    QFETCH(bool, small);
    QFETCH(QString, rate);
    QFETCH(double, tax);
    QFETCH(double, relief);
    QFETCH(QString, smallText);
    AppStore s;
    FilingData d;
    d.period = QStringLiteral("2026-03");
    // A profit of 1000000 hundredths is 10000 yuan. At 5% the tax is 500 and the relief is 10000 ×
    // 25% − 500 = 2000; at 25% the tax is 2500 and the relief 0.
    d.cit.profit = d.cit.taxable = 1000000;
    d.cit.small = small;
    d.cit.rate = small ? 0.05 : 0.25;
    // The expected yuan amount goes back to hundredths: 500.0 becomes 50000.
    d.cit.tax = d.cit.payable = qint64(tax * 100);
    const Xlsx cit = citWorkbook(s, d);
    QCOMPARE(textAt(cit, 0, 11, 2), rate);
    QCOMPARE(realAt(cit, 0, 12, 2), tax);
    QCOMPARE(realAt(cit, 0, 13, 2), relief);
    QCOMPARE(textAt(cit, 0, 16, 1), smallText);
  }

  void checkCode() {
    // Any total gives a code; a negative code carries "-" and no overflow happens.
    QCOMPARE(packageCheckCode(0, 2026, 9), QString::number(2026 * 7919 + 9, 16).toUpper());
    const QString huge = packageCheckCode(std::numeric_limits<qint64>::max(), 2026, 9);
    QVERIFY(!huge.isEmpty());
    QCOMPARE(huge, huge.toUpper());
    QVERIFY(packageCheckCode(-1, 0, 0).startsWith(u'-'));
  }

  void reports() {
    AppStore s;
    s.loadDemo();

    // A slash in the title becomes "·" in the file name; the period text sits in column C.
    Statement bs = balanceSheet(s, DateTime::of(2026, 9, 30));
    // The slash is not allowed in file names, so the file is named with "·" instead.
    bs.title = QStringLiteral("资产/负债");
    FileOutcome out = outcomeOf(Exporter::statement(s, bs, QStringLiteral("2026-09")));
    QVERIFY2(out.ok(), qPrintable(out.reason()));
    QCOMPARE(out.path,
             QDir(Exporter::reportDir(s)).filePath(QStringLiteral("资产·负债_2026-09.xlsx")));
    QVERIFY(QFileInfo(out.path).isFile());
    const Xlsx bsBook = statementWorkbook(s.company, bs, QStringLiteral("2026-09"));
    // On the period row, column B stays empty and the period text goes into column C.
    QCOMPARE(cellAt(bsBook, 0, 1, 1).kind(), XlsxCell::Kind::Empty);
    QCOMPARE(textAt(bsBook, 0, 1, 2), QStringLiteral("期间：2026-09"));
    QCOMPARE(bsBook.sheets[0].rows[5].size(), 3);
    const Xlsx cfBook = statementWorkbook(
        s.company, cashFlow(s, DateTime::of(2026, 9, 1), DateTime::of(2026, 9, 30)),
        QStringLiteral("2026-09"));
    QCOMPARE(cfBook.sheets[0].name, QStringLiteral("现金流量表"));
    QCOMPARE(cfBook.sheets[0].rows[5].size(), 2); // two captions: no second amount

    // The invoice book lists every status, earliest first.
    s.invoices = {
        invoice("B", QStringLiteral("乙"), DateTime::of(2026, 9, 20, 15), InvoiceStatus::voided),
        invoice("A", QStringLiteral("甲"), DateTime::of(2026, 9, 3), InvoiceStatus::deducted),
        invoice("C", QStringLiteral("丙"), DateTime::of(2026, 10, 1), InvoiceStatus::pending),
        invoice("D", QStringLiteral("丁"), DateTime::of(2026, 9, 30, 23, 59),
                InvoiceStatus::pending)};
    s.invoices[0]->dir = InvoiceDir::input;
    out = outcomeOf(Exporter::invoiceBook(s, DateTime::of(2026, 9, 1), DateTime::of(2026, 9, 30)));
    QVERIFY2(out.ok(), qPrintable(out.reason()));
    QCOMPARE(QFileInfo(out.path).fileName(), QStringLiteral("发票台账_2026-09.xlsx"));
    const Xlsx inv = invoiceBookWorkbook(s, DateTime::of(2026, 9, 1), DateTime::of(2026, 9, 30));
    QCOMPARE(textAt(inv, 0, 1, 1), QStringLiteral("期间：2026-09-01 至 2026-09-30"));
    // Four heading rows plus the three invoices in range, listed by date: A, B, D.
    QCOMPARE(inv.sheets[0].rows.size(), 4 + 3);
    QCOMPARE(textAt(inv, 0, 4, 2), QStringLiteral("A"));
    QCOMPARE(textAt(inv, 0, 5, 2), QStringLiteral("B"));
    QCOMPARE(textAt(inv, 0, 6, 2), QStringLiteral("D"));
    QCOMPARE(textAt(inv, 0, 4, 0), QStringLiteral("2026-09-03"));
    QCOMPARE(textAt(inv, 0, 4, 1), QStringLiteral("销项"));
    QCOMPARE(textAt(inv, 0, 5, 1), QStringLiteral("进项"));
    // The status column holds the status name itself: voided.
    QCOMPARE(textAt(inv, 0, 5, 8), QStringLiteral("voided"));
    QCOMPARE(realAt(inv, 0, 4, 4), 1000.0);
    QCOMPARE(realAt(inv, 0, 4, 5), 13.0);
    QCOMPARE(realAt(inv, 0, 4, 7), 1130.0);

    // The trial balance indents four blanks per level below the top.
    out = outcomeOf(
        Exporter::trialBalanceBook(s, DateTime::of(2026, 9, 1), DateTime::of(2026, 9, 30)));
    QVERIFY2(out.ok(), qPrintable(out.reason()));
    QCOMPARE(QFileInfo(out.path).fileName(), QStringLiteral("科目余额表_2026-09.xlsx"));
    const Xlsx tb = trialBalanceWorkbook(s, DateTime::of(2026, 9, 1), DateTime::of(2026, 9, 30));
    QHash<QString, QString> names;
    // mid(4) skips the four heading rows, leaving code → name pairs.
    for (const XlsxRow& row : tb.sheets[0].rows.mid(4)) {
      names.insert(row[0].text(), row[1].text());
    }
    QCOMPARE(names.value("2221"), QStringLiteral("应交税费"));
    QCOMPARE(names.value("222101"), QStringLiteral("    应交税费 · 应交增值税"));
    QCOMPARE(names.value("22210101"), QStringLiteral("        应交增值税 · 销项税额"));
  }

  // Yuan amounts are written as plain decimals (1088.8), whatever the run before left behind.
  void amountsAsDecimals() {
    AppStore s;
    // Amounts step by 37: i = 120 gives 104440, which must appear as <v>1044.4</v>. The tax is
    // amount / 10 in integer division. All dates fall in September.
    for (int i = 0; i < 2000; ++i) {
      auto inv = invoice(QString::number(i), QStringLiteral("甲"),
                         DateTime::of(2026, 9, 1 + i % 30), InvoiceStatus::pending);
      inv->amount = 100000 + qint64(i) * 37;
      inv->tax = inv->amount / 10;
      inv->total = inv->amount + inv->tax;
      s.invoices.append(inv);
    }
    const FileOutcome out =
        outcomeOf(Exporter::invoiceBook(s, DateTime::of(2026, 9, 1), DateTime::of(2026, 9, 30)));
    QVERIFY2(out.ok(), qPrintable(out.reason()));
    const QByteArray bytes = readFile(out.path);
    QVERIFY(bytes.contains("<v>1044.4</v>"));
    // Any "e" inside a <v> value means a number was written in exponent form.
    const QRegularExpression scientific(QStringLiteral("<v>[^<]*e"));
    const QRegularExpressionMatch m = scientific.match(QString::fromUtf8(bytes));
    QVERIFY2(!m.hasMatch(), qPrintable(m.captured()));

    // The stack under the number's digits may hold anything, digits included.
    for (double v : {1088.8, 65.33, 1107.06, 0.5, 123456.78}) {
      dirtyStack();
      const QByteArray text = xlsxRealText(v);
      QVERIFY2(!text.contains('e'), text.constData());
      QCOMPARE(text.toDouble(), v);
    }
  }

  void safeNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("safe");
    QTest::newRow("plain") << "科目余额表_2026-09"
                           << "科目余额表_2026-09";
    // Every reserved character is replaced by "·" one for one.
    QTest::newRow("every reserved sign") << "a\\b/c:d*e?f\"g<h>i|j"
                                         << "a·b·c·d·e·f·g·h·i·j";
    // ".." becomes "··" and the slashes also become "·", so no part of the name can climb out of
    // the folder.
    QTest::newRow("climbing out") << "../../etc/passwd"
                                  << "······etc·passwd";
    QTest::newRow("dots alone") << ".."
                                << "··";
    QTest::newRow("single dots stay") << "v1.2"
                                      << "v1.2";
    // Newlines and other control characters also become "·".
    QTest::newRow("control characters") << QString("a\nb\x01") << "a·b·";
    // Device names get a leading "_", also with an extension and in lower case; a longer name such
    // as CONSOLE is left alone.
    QTest::newRow("device name") << "CON"
                                 << "_CON";
    QTest::newRow("device name with extension") << "nul.txt"
                                                << "_nul.txt";
    QTest::newRow("not a device") << "CONSOLE"
                                  << "CONSOLE";
  }
  void safeNames() {
    QFETCH(QString, name);
    QFETCH(QString, safe);
    QCOMPARE(safeFileName(name), safe);
  }

  // Whatever the name, the workbook lands directly inside the target folder.
  void writeXlsxStaysInFolder() {
    QTemporaryDir dir;
    // The folder a/b does not exist yet; the export creates it.
    const QString folder = QDir(dir.path()).filePath(QStringLiteral("a/b"));
    Xlsx book;
    book.sheet(QStringLiteral("S"), {{XlsxCell("x")}});
    const FileOutcome out = outcomeOf(Exporter::writeXlsx(folder, QStringLiteral("../../x"), book));
    QVERIFY2(out.ok(), qPrintable(out.reason()));
    QCOMPARE(QFileInfo(out.path).absolutePath(), QFileInfo(folder).absoluteFilePath());
    // Nothing lands in the temporary root, so "../../x" did not climb out of a/b.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
    // Written again under that name, the file is replaced.
    QVERIFY(outcomeOf(Exporter::writeXlsx(folder, QStringLiteral("../../x"), book)).ok());
    // The second write replaces the first, so the folder still holds one file.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
  }

  // User texts that look like formulas, and characters XML does not allow, stay plain text.
  void userTextStaysText() {
    AppStore s;
    // Texts beginning with "=" or "+", with quotes, a pipe or a control character, placed where
    // the package and reports print them.
    s.company.name = QStringLiteral("=HYPERLINK(\"http://x\",\"y\")");
    s.company.taxNo = QStringLiteral("=1+1");
    s.invoices = {invoice(QStringLiteral("=A1"), QStringLiteral("+SUM(1)\x01"),
                          DateTime::of(2026, 9, 3), InvoiceStatus::pending)};
    s.accounts[0]->name = QStringLiteral("=cmd|' /C calc'!A0");
    const DateTime from = DateTime::of(2026, 9, 1);
    const DateTime to = DateTime::of(2026, 9, 30);

    QStringList written;
    FileOutcome out = outcomeOf(Exporter::filingPackage(s, from));
    QVERIFY2(out.ok(), qPrintable(out.reason()));
    // The package writes three workbooks, and the invoice book and trial balance follow; listing
    // by name puts the VAT workbook at index 0, the invoice book at 3 and the trial balance at 4.
    for (const QString& f : QDir(out.path).entryList({"*.xlsx"}, QDir::Files)) {
      written << QDir(out.path).filePath(f);
    }
    for (auto future :
         {Exporter::invoiceBook(s, from, to), Exporter::trialBalanceBook(s, from, to)}) {
      out = outcomeOf(future);
      QVERIFY2(out.ok(), qPrintable(out.reason()));
      written << out.path;
    }
    QCOMPARE(written.size(), 5);
    for (const QString& path : written) {
      const QByteArray bytes = readFile(path); // stored entries: the XML is readable as is
      // No cell may hold a formula element.
      QVERIFY2(!bytes.contains("<f>"), qPrintable(path));
    }
    // The company name is stored as an inline string, with its quotes escaped and leading
    // characters kept.
    QVERIFY(
        readFile(written[0])
            .contains("t=\"inlineStr\"><is><t "
                      "xml:space=\"preserve\">=HYPERLINK(&quot;http://x&quot;,&quot;y&quot;)</t>"));
    QVERIFY(readFile(written[0]).contains(">=1+1</t>"));
    QVERIFY(readFile(written[3]).contains(">=A1</t>"));
    QVERIFY(readFile(written[3]).contains(">+SUM(1)</t>")); // the control character is gone
    QVERIFY(readFile(written[4]).contains(">=cmd|' /C calc'!A0</t>"));

    if (python_.isEmpty()) {
      QSKIP("/usr/bin/python3 with openpyxl is not available");
    }
    QProcess p;
    // openpyxl must read B2 of the VAT workbook as a string (data type "s") holding the exact
    // text.
    p.start(python_, {QStringLiteral("-c"),
                      QStringLiteral("import openpyxl,sys\n"
                                     "c=openpyxl.load_workbook(sys.argv[1]).active['B2']\n"
                                     "print(c.data_type, c.value, end='')"),
                      written[0]});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()),
             QStringLiteral("s =HYPERLINK(\"http://x\",\"y\")"));
  }

  void folderCannotBeCreated() {
    QTemporaryDir dir;
    // A file named Documents stops the exporter from creating its folder beneath it.
    QFile blocker(QDir(dir.path()).filePath(QStringLiteral("Documents")));
    QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where a folder is needed
    blocker.close();
    qputenv("USERPROFILE", dir.path().toUtf8());
    AppStore s;
    const FileOutcome pkg = outcomeOf(Exporter::filingPackage(s, DateTime::of(2026, 9, 1)));
    const FileOutcome report =
        outcomeOf(Exporter::invoiceBook(s, DateTime::of(2026, 9, 1), DateTime::of(2026, 9, 30)));
    // USERPROFILE is set back before any check, so a failing check cannot leave later tests
    // writing into this folder.
    qputenv("USERPROFILE", home_.path().toUtf8());
    for (const FileOutcome& out : {pkg, report}) {
      QVERIFY(!out.ok());
      QVERIFY(out.path.isEmpty());
      QVERIFY2(out.reason().contains(QStringLiteral("无法创建文件夹")), qPrintable(out.reason()));
    }
  }

  // A file that cannot be written ends the export with its reason; the files before it stay.
  void fileCannotBeWritten() {
    AppStore s;
    const QString folder =
        QDir(Exporter::exportDir(s)).filePath(QStringLiteral("2026-08_20261008-0930"));
    // A directory with the third workbook's name, in the folder this package will use, makes
    // writing that workbook fail.
    QVERIFY(QDir().mkpath(QDir(folder).filePath(QStringLiteral("03_财务报表.xlsx"))));
    const FileOutcome out = outcomeOf(Exporter::filingPackage(s, DateTime::of(2026, 8, 31)));
    QVERIFY(!out.ok());
    QVERIFY(out.path.isEmpty());
    QVERIFY2(out.reason().contains(QStringLiteral("03_财务报表.xlsx")), qPrintable(out.reason()));
    QVERIFY(
        QFileInfo(QDir(folder).filePath(QStringLiteral("02_企业所得税预缴申报表.xlsx"))).isFile());
    // The manifest comes after the workbooks, so it is never written after the failure.
    QVERIFY(!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("manifest.json"))));

    Xlsx book;
    book.sheet(QStringLiteral("S"), {{XlsxCell("x")}});
    // Writing that name directly also fails, with an empty path and a reason.
    const FileOutcome locked =
        outcomeOf(Exporter::writeXlsx(folder, QStringLiteral("03_财务报表"), book));
    QVERIFY(!locked.ok());
    QVERIFY(locked.path.isEmpty());
    QVERIFY(!locked.reason().isEmpty());
  }

  // Two packages of one minute share a folder; the later one's files replace the earlier
  // one's whole, none interleaved.
  void packagesOneAfterAnother() {
    AppStore s;
    s.company.name = QStringLiteral("第一家公司");
    // Both exports start before either is awaited; under the fixed clock they share one minute and
    // therefore one folder.
    auto first = Exporter::filingPackage(s, DateTime::of(2026, 7, 1));
    s.company.name = QStringLiteral("第二家公司");
    auto second = Exporter::filingPackage(s, DateTime::of(2026, 7, 1));
    const FileOutcome a = outcomeOf(first);
    const FileOutcome b = outcomeOf(second);
    QVERIFY2(a.ok() && b.ok(), qPrintable(a.reason() + b.reason()));
    QCOMPARE(a.path, b.path);
    const QDir dir(b.path);
    const QJsonObject manifest =
        QJsonDocument::fromJson(readFile(dir.filePath(QStringLiteral("manifest.json")))).object();
    // The manifest and all three workbooks hold the second company only, so the later package
    // replaced every file whole.
    QCOMPARE(manifest.value(QStringLiteral("纳税人名称")).toString(), QStringLiteral("第二家公司"));
    for (const char* f : {kVatBookFile, kCitBookFile, kStatementsBookFile}) {
      const QByteArray bytes = readFile(dir.filePath(QString::fromUtf8(f)));
      QVERIFY(bytes.contains(QByteArray("第二家公司")));
      QVERIFY(!bytes.contains(QByteArray("第一家公司")));
    }
  }

  // Every workbook written opens in other tools: unzip tests the container, openpyxl reads
  // the sheet names and a few cells back.
  void interoperability() {
    AppStore s;
    s.loadDemo();
    const FileOutcome pkg = outcomeOf(Exporter::filingPackage(s, DateTime::of(2026, 9, 15)));
    const FileOutcome st = outcomeOf(Exporter::statement(
        s, incomeStatement(s, DateTime::of(2026, 9, 1), DateTime::of(2026, 9, 30)),
        QStringLiteral("2026-09")));
    const FileOutcome inv =
        outcomeOf(Exporter::invoiceBook(s, DateTime::of(2026, 9, 1), DateTime::of(2026, 11, 30)));
    const FileOutcome tb = outcomeOf(
        Exporter::trialBalanceBook(s, DateTime::of(2026, 9, 1), DateTime::of(2026, 9, 30)));
    QVERIFY(pkg.ok() && st.ok() && inv.ok() && tb.ok());
    const QDir dir(pkg.path);
    const QStringList books{dir.filePath(QString::fromUtf8(kVatBookFile)),
                            dir.filePath(QString::fromUtf8(kCitBookFile)),
                            dir.filePath(QString::fromUtf8(kStatementsBookFile)),
                            st.path,
                            inv.path,
                            tb.path};

    // If unzip cannot be started the loop stops, and the skip happens only at the end so the
    // openpyxl checks still run.
    bool unzipRan = false;
    for (const QString& book : books) {
      QProcess p;
      p.start(QStringLiteral("unzip"), {QStringLiteral("-t"), book});
      if (!p.waitForStarted()) {
        break;
      }
      unzipRan = true;
      QVERIFY(p.waitForFinished(60000));
      QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0,
               p.readAllStandardOutput().constData());
    }

    if (python_.isEmpty()) {
      QSKIP("/usr/bin/python3 with openpyxl is not available");
    }
    // Prints two lines per workbook: the sheet titles joined by "|", then A1, B2, C6 and A5 of the
    // first sheet.
    const char* script =
        "import openpyxl,sys\n"
        "for path in sys.argv[1:]:\n"
        "    wb=openpyxl.load_workbook(path)\n"
        "    print('|'.join(ws.title for ws in wb))\n"
        "    ws=wb.worksheets[0]\n"
        "    print(ws['A1'].value, ws['B2'].value, ws['C6'].value, ws['A5'].value)\n";
    QStringList args{QStringLiteral("-c"), QString::fromUtf8(script)};
    args << books;
    QProcess p;
    p.start(python_, args);
    QVERIFY(p.waitForFinished(60000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
    QCOMPARE(lines.value(0), QStringLiteral("增值税申报表"));
    QCOMPARE(lines.value(1),
             QStringLiteral("增值税及附加税费申报表 远帆信息科技有限公司 118811.88 项目"));
    QCOMPARE(lines.value(2), QStringLiteral("企业所得税"));
    QCOMPARE(lines.value(3),
             QStringLiteral(
                 "企业所得税月（季）度预缴纳税申报表（A类） 远帆信息科技有限公司 118811.88 项目"));
    QCOMPARE(lines.value(4), QStringLiteral("资产负债表|利润表|现金流量表"));
    QCOMPARE(lines.value(6), QStringLiteral("利润表"));
    // B2 of a report is empty (None), since its period text sits in column C.
    QVERIFY2(lines.value(7).startsWith(QStringLiteral("利润表 None")), qPrintable(lines.value(7)));
    QCOMPARE(lines.value(8), QStringLiteral("发票台账"));
    QVERIFY2(lines.value(9).startsWith(QStringLiteral("发票台账 期间：2026-09-01 至 2026-11-30")),
             qPrintable(lines.value(9)));
    QCOMPARE(lines.value(10), QStringLiteral("科目余额表"));
    QVERIFY2(
        lines.value(11).startsWith(QStringLiteral("科目余额表 期间：2026-09-01 至 2026-09-30")),
        qPrintable(lines.value(11)));
    if (!unzipRan) {
      QSKIP("unzip is not installed");
    }
  }
};

QTEST_GUILESS_MAIN(TstExporter)
#include "tst_exporter.moc"
