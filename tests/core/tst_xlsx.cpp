/*
 * Tests the workbook writer end to end: each case builds a workbook, unpacks the stored-entry
 * archive with a strict local reader, and compares its XML parts byte for byte with golden files
 * or expected snippets. Helpers in the anonymous namespace build one-cell sheets, check that a
 * part parses as XML, and find a python3 that has openpyxl. Each data slot fills the rows for its
 * check slot. Further slots cover the CRC routine, column letters, number text, cleaning of names
 * and text, refused sheet lists, the 16-bit entry limit and saving to disk. The last two read the
 * file back with unzip and openpyxl, and skip when those tools are absent.
 */
#include "core/xlsx/xlsx.h"
#include "core/xlsx/xlsx_xml.h"
#include "core/xlsx/xlsx_zip.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace qj;

namespace {

// One archive member as the reader found it: its name decoded from UTF-8 and its stored bytes.
struct ZipEntry {
  QString name;
  QByteArray data;
};

// Reads an archive of stored entries and checks every header field the writer promises:
// version 20, UTF-8 names, no compression, no times, no extra fields, matching CRCs and
// sizes, local headers back to back and the central directory right after them.
QList<ZipEntry> readStoredZip(const QByteArray& zip, QString* why) {
  // Every failure goes through this lambda, so the reason is recorded and an empty list comes
  // back. Callers must test *why, because a valid archive with no entries also gives an empty
  // list. why must not be null.
  auto fail = [why](const QString& m) {
    *why = m;
    return QList<ZipEntry>();
  };
  // These read little-endian values at a byte offset and do no bounds checking of their own.
  auto u16 = [&zip](qsizetype at) { return qFromLittleEndian<quint16>(zip.constData() + at); };
  auto u32 = [&zip](qsizetype at) { return qFromLittleEndian<quint32>(zip.constData() + at); };

  // 22 bytes is the size of an end-of-central-directory record. The zero comment length required
  // below means that record must be the archive's last 22 bytes.
  if (zip.size() < 22)
    return fail("too short");
  const qsizetype end = zip.size() - 22;
  // Besides the end-record signature, both disk numbers must be zero (a single-disk archive) and
  // the comment length must be zero.
  if (u32(end) != 0x06054b50 || u16(end + 4) != 0 || u16(end + 6) != 0 || u16(end + 20) != 0)
    return fail("bad end record");
  // The entries on this disk and the total entries must agree.
  const int count = u16(end + 8);
  if (u16(end + 10) != count)
    return fail("entry counts differ");
  const qsizetype dirSize = u32(end + 12), dirOffset = u32(end + 16);
  // The central directory must end exactly where the end record starts, with nothing in between.
  if (dirOffset + dirSize != end)
    return fail("directory does not end at the end record");

  QList<ZipEntry> out;
  // expectedLocal is where the next local header must begin: 0 for the first entry, then just past
  // the previous entry's data.
  qsizetype at = dirOffset, expectedLocal = 0;
  for (int i = 0; i < count; ++i) {
    // A central header is 46 fixed bytes followed by the name, so the fixed part must fit before
    // the end record.
    if (at + 46 > end || u32(at) != 0x02014b50)
      return fail(QString("bad central record %1").arg(i));
    // Version made by and version needed are 20, the flags hold only the UTF-8 name bit (0x0800),
    // the method is 0 (stored), and time and date are zero.
    if (u16(at + 4) != 20 || u16(at + 6) != 20 || u16(at + 8) != 0x0800 || u16(at + 10) != 0 ||
        u16(at + 12) != 0 || u16(at + 14) != 0)
      return fail(QString("central fields of %1").arg(i));
    const quint32 crc = u32(at + 16), csize = u32(at + 20), usize = u32(at + 24);
    const int nameLen = u16(at + 28);
    // The extra length, comment length, disk start, internal attributes and external attributes
    // must all be zero.
    if (u16(at + 30) || u16(at + 32) || u16(at + 34) || u16(at + 36) || u32(at + 38))
      return fail(QString("extra/comment/attributes of %1").arg(i));
    const qsizetype local = u32(at + 42);
    const QByteArray name = zip.mid(at + 46, nameLen);
    at += 46 + nameLen;
    // Stored entries are not compressed, so both sizes must be the same.
    if (csize != usize)
      return fail(QString("compressed size differs for %1").arg(i));
    if (local != expectedLocal || u32(local) != 0x04034b50)
      return fail(QString("local header of %1 not where expected").arg(i));
    // The local header must repeat the central header's version, flags, method, zero time, CRC,
    // sizes and name, with no extra field.
    if (u16(local + 4) != 20 || u16(local + 6) != 0x0800 || u16(local + 8) != 0 ||
        u16(local + 10) != 0 || u16(local + 12) != 0 || u32(local + 14) != crc ||
        u32(local + 18) != csize || u32(local + 22) != usize || u16(local + 26) != nameLen ||
        u16(local + 28) != 0 || zip.mid(local + 30, nameLen) != name)
      return fail(QString("local fields of %1").arg(i));
    // mid returns fewer bytes when the archive is cut short, so the size check catches truncation
    // before the CRC is compared.
    const QByteArray data = zip.mid(local + 30 + nameLen, usize);
    if (data.size() != qsizetype(usize) || zipCrc32(data) != crc)
      return fail(QString("data or CRC of %1").arg(i));
    // Example: a first entry named "a" with 5 bytes at offset 0 puts the next local header at 0 +
    // 30 + 1 + 5 = 36.
    expectedLocal = local + 30 + nameLen + usize;
    out.append({QString::fromUtf8(name), data});
  }
  // The last entry's data must reach the directory exactly, and the walk through the directory
  // must land on the end record.
  if (expectedLocal != dirOffset || at != end)
    return fail("gaps in the archive");
  return out;
}

// A broken archive only logs a warning here. The caller then finds parts missing (empty values)
// and fails on its own comparison. A repeated name keeps the last data, because QMap::insert
// replaces the earlier value.
QMap<QString, QByteArray> partsOf(const QByteArray& zip) {
  QString why;
  QMap<QString, QByteArray> parts;
  const QList<ZipEntry> entries = readStoredZip(zip, &why);
  if (!why.isEmpty())
    qWarning("archive: %s", qPrintable(why));
  for (const ZipEntry& e : entries)
    parts.insert(e.name, e.data);
  return parts;
}

// The small workbook whose parts are kept as golden files.
Xlsx smallWorkbook() {
  // The third argument lists header rows (index 2, the third row) and the fourth lists title rows
  // (index 0). The widths apply to columns A and B. The first name and the second sheet's cells
  // include characters that must be replaced, escaped or kept as text.
  Xlsx x;
  x.sheet(QStringLiteral("科目/余额:2026"),
          {
              {QStringLiteral("增值税申报表"), 2026},
              {},
              {QStringLiteral("项目"), QStringLiteral("金额"), 3},
              {QStringLiteral("A&B <x> \"q\""), XlsxCell(), 12.5},
              {QStringLiteral("销项税额"), qint64(1234), 0.0},
              {QStringLiteral("合计"), XlsxCell::formula(QStringLiteral("=SUM(B5:B5)"))},
          },
          {2}, {0}, {40, 10.5});
  x.sheet(QStringLiteral("Sheet[2] & \"x\""),
          {{QStringLiteral("=1+1"), XlsxCell::formula(QStringLiteral("A1&\"x\""))}});
  return x;
}

// These are the exact bytes around sheetData in a generated sheet part with no cols element.
// Whole-part comparisons are built from them.
const QByteArray kSheetHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
const QByteArray kSheetTail = "</sheetData></worksheet>";

// The flags mark row 0 as a header row, a title row, or both.
QByteArray oneRowSheet(const XlsxCell& cell, bool header, bool title) {
  Xlsx x;
  x.sheet("s", {{cell}}, header ? QList<int>{0} : QList<int>{},
          title ? QList<int>{0} : QList<int>{});
  // Only one sheet is added, so sheet1.xml is the only worksheet part.
  return partsOf(x.build().value()).value("xl/worksheets/sheet1.xml");
}

// Reads to the end so that a well-formedness error anywhere in the part is reported. An empty
// string means the part parsed.
QString xmlError(const QByteArray& part) {
  QXmlStreamReader r(part);
  while (!r.atEnd())
    r.readNext();
  return r.hasError() ? r.errorString() : QString();
}

// A python3 that has openpyxl (the distribution's, when the user's own one lacks it).
QString pythonWithOpenpyxl() {
  // The python3 on PATH is tried first, then /usr/bin/python3. The first whose "import openpyxl"
  // exits with 0 within 30 seconds is returned.
  QStringList candidates;
  const QString onPath = QStandardPaths::findExecutable("python3");
  if (!onPath.isEmpty())
    candidates << onPath;
  candidates << "/usr/bin/python3";
  for (const QString& py : std::as_const(candidates)) {
    // The fixed fallback path may not exist on every system.
    if (!QFileInfo::exists(py))
      continue;
    QProcess p;
    p.start(py, {"-c", "import openpyxl"});
    if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
      return py;
  }
  // An empty result tells the caller to skip.
  return {};
}

} // namespace

// QTest runs the slots in declaration order. A slot ending in _data supplies rows to the slot of
// the same name, which then runs once per row.
class TestXlsx : public QObject {
  Q_OBJECT

private slots:
  void crc32_data();
  void crc32();
  void goldenParts();
  void cellKindsAndStyles_data();
  void cellKindsAndStyles();
  void columnNames_data();
  void columnNames();
  void columnWidths_data();
  void columnWidths();
  void realText_data();
  void realText();
  void sheetNames_data();
  void sheetNames();
  void illegalXmlCharacters_data();
  void illegalXmlCharacters();
  void longCellText_data();
  void longCellText();
  void refusedSheetLists_data();
  void refusedSheetLists();
  void zipLimits();
  void save();
  void unzipAccepts();
  void openpyxlReadsBack();
};

void TestXlsx::crc32_data() {
  QTest::addColumn<QByteArray>("data");
  QTest::addColumn<quint32>("crc");
  // This is the standard CRC-32 check value for "123456789". Empty input gives 0.
  QTest::newRow("check value") << QByteArray("123456789") << 0xCBF43926u;
  QTest::newRow("empty") << QByteArray() << 0u;
  QTest::newRow("a") << QByteArray("a") << 0xE8B7BE43u;
  // These bytes have the high bit set, and the expected value comes from zlib.crc32.
  QTest::newRow("high bytes") << QByteArray("\xff\x00\x80", 3) << 0xAC616EDFu; // zlib.crc32
  QByteArray pattern(1000, Qt::Uninitialized);
  // A fixed pattern keeps the expected CRC stable. For example, byte 0 is 3, byte 1 is 10 and byte
  // 37 is 262 % 256 = 6.
  for (int i = 0; i < pattern.size(); ++i)
    pattern[i] = char((i * 7 + 3) % 256);
  QTest::newRow("1000 bytes") << pattern << 0x17BC2A46u;
}

void TestXlsx::crc32() {
  QFETCH(QByteArray, data);
  QFETCH(quint32, crc);
  QCOMPARE(zipCrc32(data), crc);
  // continuing over a split gives the same result
  const qsizetype half = data.size() / 2;
  // The second argument is the running CRC of the first part. For "123456789", half is 4, so
  // "1234" followed by "56789" must still give 0xCBF43926.
  QCOMPARE(zipCrc32(data.mid(half), zipCrc32(data.left(half))), crc);
}

void TestXlsx::goldenParts() {
  const Xlsx x = smallWorkbook();
  const QByteArray zip = x.build().value();
  QString why;
  const QList<ZipEntry> entries = readStoredZip(zip, &why);
  QVERIFY2(why.isEmpty(), qPrintable(why));

  // The parts must appear in exactly this order, not just as a set.
  const QStringList order{"[Content_Types].xml",        "_rels/.rels",   "xl/workbook.xml",
                          "xl/_rels/workbook.xml.rels", "xl/styles.xml", "xl/worksheets/sheet1.xml",
                          "xl/worksheets/sheet2.xml"};
  QStringList names;
  for (const ZipEntry& e : entries)
    names << e.name;
  QCOMPARE(names, order);

  for (const ZipEntry& e : entries) {
    // QJ_TEST_DATA is a string literal from the build, joined to the folder name at compile time.
    QFile golden(QStringLiteral(QJ_TEST_DATA "/xlsx/small/") + e.name);
    QVERIFY2(golden.open(QIODevice::ReadOnly), qPrintable(e.name));
    QCOMPARE(e.data, golden.readAll());
    QVERIFY2(xmlError(e.data).isEmpty(), qPrintable(e.name));
  }
  // building again gives the same bytes and leaves the workbook as it was
  QCOMPARE(x.build().value(), zip);
  QCOMPARE(x.sheets.size(), 2);
  QCOMPARE(x.sheets[0].name, QStringLiteral("科目/余额:2026"));
}

void TestXlsx::cellKindsAndStyles_data() {
  QTest::addColumn<XlsxCell>("cell");
  QTest::addColumn<bool>("header");
  QTest::addColumn<bool>("title");
  QTest::addColumn<QByteArray>("xml");

  // The shared tail of an inline-string cell whose whitespace is preserved.
  const QByteArray inl = "t=\"inlineStr\"><is><t xml:space=\"preserve\">";
  // The expected s values show which style is chosen: 0 for plain text and formulas, 2 for header
  // rows, 3 for integers, and 4 for title rows. A title row is checked before a header row.
  QTest::newRow("text") << XlsxCell("x") << false << false
                        << "<c r=\"A1\" s=\"0\" " + inl + "x</t></is></c>";
  QTest::newRow("text in header") << XlsxCell("x") << true << false
                                  << "<c r=\"A1\" s=\"2\" " + inl + "x</t></is></c>";
  QTest::newRow("integer") << XlsxCell(-42) << false << false
                           << QByteArray("<c r=\"A1\" s=\"3\"><v>-42</v></c>");
  QTest::newRow("integer in header")
      << XlsxCell(7) << true << false << QByteArray("<c r=\"A1\" s=\"2\"><v>7</v></c>");
  QTest::newRow("real in title") << XlsxCell(1.25) << false << true
                                 << QByteArray("<c r=\"A1\" s=\"4\"><v>1.25</v></c>");
  QTest::newRow("title wins over header")
      << XlsxCell(1.0) << true << true << QByteArray("<c r=\"A1\" s=\"4\"><v>1.0</v></c>");
  // The smallest qint64 has no positive counterpart, and its text must still be exact.
  QTest::newRow("large integer") << XlsxCell(std::numeric_limits<qint64>::min()) << false << false
                                 << QByteArray(
                                        "<c r=\"A1\" s=\"3\"><v>-9223372036854775808</v></c>");
  // texts typed by users stay texts whatever they start with
  QTest::newRow("user text with =") << XlsxCell(QStringLiteral("=SUM(B5:B7)")) << false << false
                                    << "<c r=\"A1\" s=\"0\" " + inl + "=SUM(B5:B7)</t></is></c>";
  // Texts that start with "=" or contain "|" stay inline strings; only XlsxCell::formula writes an
  // <f> element.
  QTest::newRow("user command text")
      << XlsxCell(QStringLiteral("=cmd|' /C calc'!A0")) << false << false
      << "<c r=\"A1\" s=\"0\" " + inl + "=cmd|' /C calc'!A0</t></is></c>";
  // A leading "=" is dropped inside <f>. Without one, the text is written as given and "<" is
  // escaped.
  QTest::newRow("formula") << XlsxCell::formula(QStringLiteral("=SUM(B5:B7)")) << false << false
                           << QByteArray("<c r=\"A1\" s=\"0\"><f>SUM(B5:B7)</f></c>");
  QTest::newRow("formula without =") << XlsxCell::formula(QStringLiteral("B1<B2")) << true << false
                                     << QByteArray("<c r=\"A1\" s=\"2\"><f>B1&lt;B2</f></c>");
  // Empty, NaN and infinite cells write no <c> element, so the row element is left empty.
  QTest::newRow("empty") << XlsxCell() << false << false << QByteArray();
  QTest::newRow("nan") << XlsxCell(std::nan("")) << false << false << QByteArray();
  QTest::newRow("infinity") << XlsxCell(HUGE_VAL) << true << false << QByteArray();
}

void TestXlsx::cellKindsAndStyles() {
  QFETCH(XlsxCell, cell);
  QFETCH(bool, header);
  QFETCH(bool, title);
  QFETCH(QByteArray, xml);
  // Title rows get height 28 and all other rows height 20, both marked custom.
  const QByteArray row = title ? "<row r=\"1\" ht=\"28\" customHeight=\"1\">"
                               : "<row r=\"1\" ht=\"20\" customHeight=\"1\">";
  QCOMPARE(oneRowSheet(cell, header, title), kSheetHead + row + xml + "</row>" + kSheetTail);
}

void TestXlsx::columnNames_data() {
  QTest::addColumn<int>("column");
  QTest::addColumn<QByteArray>("name");
  QTest::newRow("A") << 0 << QByteArray("A");
  QTest::newRow("Z") << 25 << QByteArray("Z");
  // Column letters are bijective base 26, so after Z (25) comes AA (26), not BA.
  QTest::newRow("27th") << 26 << QByteArray("AA");
  QTest::newRow("AZ") << 51 << QByteArray("AZ");
  QTest::newRow("53rd") << 52 << QByteArray("BA");
  QTest::newRow("ZZ") << 701 << QByteArray("ZZ");
  QTest::newRow("AAA") << 702 << QByteArray("AAA");
  // Example: 16383 + 1 = 16384 = 24·676 + 6·26 + 4, which gives X, F, D.
  QTest::newRow("last of the grid") << 16383 << QByteArray("XFD");
}

void TestXlsx::columnNames() {
  QFETCH(int, column);
  QFETCH(QByteArray, name);
  QCOMPARE(xlsxColumnName(column), name);

  // in a row, empty cells before it still count
  XlsxRow row(column + 1);
  row[column] = 1;
  Xlsx x;
  x.sheet("s", {row});
  QVERIFY(partsOf(x.build().value())
              .value("xl/worksheets/sheet1.xml")
              .contains("<row r=\"1\" ht=\"20\" customHeight=\"1\"><c r=\"" + name +
                        "1\" s=\"3\"><v>1</v></c></row>"));
}

void TestXlsx::columnWidths_data() {
  QTest::addColumn<QList<double>>("widths");
  QTest::addColumn<QByteArray>("cols");
  // With no widths there is no cols element, so the part is exactly head plus tail.
  QTest::newRow("none") << QList<double>{} << QByteArray();
  QTest::newRow("whole and real")
      << QList<double>{40, 8.43}
      << QByteArray("<cols><col min=\"1\" max=\"1\" width=\"40.0\" customWidth=\"1\"/>"
                    "<col min=\"2\" max=\"2\" width=\"8.43\" customWidth=\"1\"/></cols>");
  // A width that is not finite is skipped, but the following widths keep their positions, so 12
  // still applies to column 2.
  QTest::newRow("not finite skipped")
      << QList<double>{std::nan(""), 12}
      << QByteArray("<cols><col min=\"2\" max=\"2\" width=\"12.0\" customWidth=\"1\"/></cols>");
  QTest::newRow("nothing finite") << QList<double>{HUGE_VAL} << QByteArray();
}

void TestXlsx::columnWidths() {
  QFETCH(QList<double>, widths);
  QFETCH(QByteArray, cols);
  Xlsx x;
  x.sheet("s", {}, {}, {}, widths);
  QByteArray head = kSheetHead;
  // The cols element goes just before sheetData.
  head.insert(head.indexOf("<sheetData>"), cols);
  QCOMPARE(partsOf(x.build().value()).value("xl/worksheets/sheet1.xml"), head + kSheetTail);
}

void TestXlsx::realText_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<QByteArray>("text");
  // Whole numbers keep ".0". The rows pin where the writer switches to exponent form: 1e15 is
  // written in full and 1e16 is not; 0.0001 is written in full and 1e-5 is not.
  QTest::newRow("zero") << 0.0 << QByteArray("0.0");
  QTest::newRow("negative zero") << -0.0 << QByteArray("-0.0");
  QTest::newRow("whole") << 40.0 << QByteArray("40.0");
  QTest::newRow("half") << 1234.5 << QByteArray("1234.5");
  QTest::newRow("tenth") << 0.1 << QByteArray("0.1");
  QTest::newRow("yuan") << 123456789.01 << QByteArray("123456789.01");
  QTest::newRow("third") << 1.0 / 3 << QByteArray("0.3333333333333333");
  QTest::newRow("negative") << -1.5 << QByteArray("-1.5");
  QTest::newRow("1e15") << 1e15 << QByteArray("1000000000000000.0");
  QTest::newRow("1e16") << 1e16 << QByteArray("1e+16");
  QTest::newRow("1e8") << 1e8 << QByteArray("100000000.0");
  QTest::newRow("0.0001") << 0.0001 << QByteArray("0.0001");
  QTest::newRow("1e-5") << 1e-5 << QByteArray("1e-05");
  QTest::newRow("large") << 1.5e300 << QByteArray("1.5e+300");
  QTest::newRow("smallest") << 5e-324 << QByteArray("5e-324");
}

void TestXlsx::realText() {
  QFETCH(double, value);
  QFETCH(QByteArray, text);
  QCOMPARE(xlsxRealText(value), text);
  // Every text must also parse back to the same double.
  QCOMPARE(text.toDouble(), value); // reads back to the same value
}

void TestXlsx::sheetNames_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QByteArray>("listed"); // as it appears in the workbook part

  // A character outside the BMP counts as two units toward the 31-unit limit.
  const QString pair = QString::fromUtf8("😀"); // two UTF-16 code units
  QTest::newRow("replaced signs") << QStringLiteral("科目/余额:2026")
                                  << QByteArray("科目·余额·2026");
  QTest::newRow("all seven signs")
      << QStringLiteral("a\\b/c?d*e[f]g:h") << QByteArray("a·b·c·d·e·f·g·h");
  QTest::newRow("40 units cut to 31") << QString(40, 'n') << QByteArray(31, 'n');
  // The cut comes before escaping: 30 x's plus "&<y" keep 31 units (30 x's and "&"), and the "&"
  // is then escaped.
  QTest::newRow("cut before escaping") << QString(30, 'x') + "&<y" << QByteArray(30, 'x') + "&amp;";
  QTest::newRow("quote escaped") << QStringLiteral("\"A\" > B")
                                 << QByteArray("&quot;A&quot; &gt; B");
  QTest::newRow("controls removed") << QStringLiteral("a\x01"
                                                      "b\x1f"
                                                      "c\x00")
                                    << QByteArray("abc");
  // 29 + 2 = 31 units fit. With 30 + 2 = 32 the pair would be split, so it is dropped whole,
  // leaving 30 units.
  QTest::newRow("pair kept whole")
      << QString(29, 'p') + pair << QByteArray(29, 'p') + pair.toUtf8();
  QTest::newRow("pair not split") << QString(30, 'p') + pair << QByteArray(30, 'p');
  QTest::newRow("lone surrogate removed") << QString("a") + QChar(0xD800) + "b" << QByteArray("ab");
}

void TestXlsx::sheetNames() {
  QFETCH(QString, name);
  QFETCH(QByteArray, listed);
  Xlsx x;
  // A sheet with no rows still builds.
  x.sheet(name, {});
  const QByteArray workbook = partsOf(x.build().value()).value("xl/workbook.xml");
  // The only sheet is listed with sheetId 1 and relationship rId1.
  QVERIFY2(workbook.contains("<sheet name=\"" + listed + "\" sheetId=\"1\" r:id=\"rId1\"/>"),
           workbook.constData());
  QVERIFY(xmlError(workbook).isEmpty());
}

void TestXlsx::illegalXmlCharacters_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("written");

  // Each literal is split after an \x escape because a following hex letter, such as c, d, e or f,
  // would otherwise be read into the escape. Tab, line feed and return are the only controls below
  // 0x20 that XML 1.0 allows.
  QTest::newRow("C0 controls") << QStringLiteral("a\x01"
                                                 "b\x08"
                                                 "c\x0b"
                                                 "d\x0c"
                                                 "e\x1f"
                                                 "f")
                               << QStringLiteral("abcdef");
  QTest::newRow("NUL") << QString("x") + QChar(0) + "y" << QStringLiteral("xy");
  QTest::newRow("tab, line feed, return kept")
      << QStringLiteral("a\tb\nc\rd") << QStringLiteral("a\tb\nc\rd");
  // U+FFFE and U+FFFF are not allowed as XML characters.
  QTest::newRow("FFFE and FFFF") << QString("a") + QChar(0xFFFE) + QChar(0xFFFF) + "b"
                                 << QStringLiteral("ab");
  QTest::newRow("lone high surrogate") << QString("a") + QChar(0xD83D) << QStringLiteral("a");
  QTest::newRow("lone low surrogate") << QChar(0xDE00) + QString("a") << QStringLiteral("a");
  // A low surrogate before a high one forms no pair, so both are dropped and the text becomes
  // empty.
  QTest::newRow("reversed pair") << QString(QChar(0xDE00)) + QChar(0xD83D) << QString();
  // U+FFFD is an allowed character and is kept.
  QTest::newRow("pairs and CJK kept")
      << QString::fromUtf8("账😀税\u00e9\uFFFD") << QString::fromUtf8("账😀税\u00e9\uFFFD");
}

void TestXlsx::illegalXmlCharacters() {
  QFETCH(QString, text);
  QFETCH(QString, written);
  QCOMPARE(xmlCleanText(text), written);

  Xlsx x;
  // The same text is used in the sheet name, a cell and a formula, so all three paths clean it.
  // The added "s" keeps the name non-empty when cleaning leaves nothing, since an empty name would
  // be refused.
  x.sheet(text + "s", {{text, XlsxCell::formula(text)}});
  const QMap<QString, QByteArray> parts = partsOf(x.build().value());
  // One sheet gives six parts: content types, package rels, workbook, workbook rels, styles and
  // sheet1.
  QCOMPARE(parts.size(), 6);
  for (auto it = parts.cbegin(); it != parts.cend(); ++it)
    QVERIFY2(xmlError(it.value()).isEmpty(), qPrintable(it.key() + ": " + xmlError(it.value())));

  const QByteArray sheet = parts.value("xl/worksheets/sheet1.xml");
  const QByteArray w = written.toUtf8();
  QVERIFY(sheet.contains("<t xml:space=\"preserve\">" + w + "</t>"));
  QVERIFY(sheet.contains("<f>" + w + "</f>"));
  QVERIFY(parts.value("xl/workbook.xml").contains("name=\"" + w + "s\""));
  // and the XML reader sees the same text
  QXmlStreamReader r(sheet);
  bool found = false;
  while (!found && !r.atEnd()) {
    r.readNext();
    if (r.isStartElement() && r.name() == QLatin1String("t")) {
      found = true;
      // a parser turns a lone carriage return into a line feed
      QCOMPARE(r.readElementText(), QString(written).replace('\r', '\n'));
    }
  }
  QVERIFY(found);
}

void TestXlsx::longCellText_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("written");

  // max is the longest text the rows expect to survive in a cell, counted in UTF-16 units.
  const qsizetype max = 32767;
  const QString pair = QString::fromUtf8("😀");
  QTest::newRow("at the limit") << QString(max, 'a') << QString(max, 'a');
  QTest::newRow("over the limit") << QString(40000, 'b') + "end" << QString(max, 'b');
  // The pair would take units max and max + 1, past the limit, so it is dropped along with
  // everything after it.
  QTest::newRow("pair not split") << QString(max - 1, 'c') + pair + "d" << QString(max - 1, 'c');
  QTest::newRow("pair at the end kept")
      << QString(max - 2, 'e') + pair << QString(max - 2, 'e') + pair;
  // removed characters do not count
  QTest::newRow("cleaned first") << QString("\x01\x02") + QString(max, 'f') << QString(max, 'f');
  // The cut keeps "&" as the last unit and escaping happens afterwards. The written bytes are
  // longer than max, but the text read back is exactly max units.
  QTest::newRow("escaped after the cut")
      << QString(max - 1, 'g') + "&<" << QString(max - 1, 'g') + "&";
}

void TestXlsx::longCellText() {
  QFETCH(QString, text);
  QFETCH(QString, written);
  Xlsx x;
  // The integer in column B checks that cutting the text leaves the rest of the row in place.
  x.sheet("s", {{text, 1}});
  const QByteArray sheet = partsOf(x.build().value()).value("xl/worksheets/sheet1.xml");
  QVERIFY(xmlError(sheet).isEmpty());
  QXmlStreamReader r(sheet);
  QString read;
  // Only one text cell exists, so the last <t> read is that cell's text.
  while (!r.atEnd()) {
    r.readNext();
    if (r.isStartElement() && r.name() == QLatin1String("t"))
      read = r.readElementText();
  }
  QCOMPARE(read.size(), written.size());
  QCOMPARE(read, written);
  QVERIFY(sheet.contains("<c r=\"B1\" s=\"3\"><v>1</v></c>")); // the row goes on
}

void TestXlsx::refusedSheetLists_data() {
  QTest::addColumn<QStringList>("names");
  QTest::newRow("no sheet") << QStringList{};
  QTest::newRow("empty name") << QStringList{"ok", ""};
  QTest::newRow("empty once cleaned") << QStringList{QString("\x01\x02") + QChar(0xD800)};
  QTest::newRow("same name") << QStringList{"表", "表"};
  // "/" and ":" both become a middle dot, so the two names collide after replacement.
  QTest::newRow("same once signs replaced") << QStringList{"科目/余额", "科目:余额"};
  // Names that differ only in letter case collide.
  QTest::newRow("same but for case") << QStringList{"Sheet", "SHEET"};
  // Both names are 32 units long and collide once cut to 31 n's.
  QTest::newRow("same once cut") << QStringList{QString(31, 'n') + "1", QString(31, 'n') + "2"};
}

// A workbook that spreadsheet programs would refuse is never built nor written.
void TestXlsx::refusedSheetLists() {
  QFETCH(QStringList, names);
  Xlsx x;
  for (const QString& n : std::as_const(names))
    x.sheet(n, {{QStringLiteral("x")}});
  const Result<QByteArray> built = x.build();
  QVERIFY(!built.ok());
  QVERIFY(!built.failure().reason.isEmpty());

  QTemporaryDir dir;
  const QString path = dir.filePath("refused.xlsx");
  // An empty optional means success. A failure's reason names the path in native separators, and
  // no file is created.
  const std::optional<Failure> saved = x.save(path);
  QVERIFY(saved);
  QVERIFY2(saved->reason.contains(QDir::toNativeSeparators(path)), qPrintable(reasonOf(saved)));
  QVERIFY(!QFileInfo::exists(path));
}

void TestXlsx::zipLimits() {
  // 65535 entries fit the 16-bit counts; one more would be a broken archive
  ZipWriter ok;
  // 0xFFFF empty entries, all named "e". The writer accepts repeated names. readStoredZip is used
  // directly, because partsOf would merge the duplicates into one.
  for (int i = 0; i < 0xFFFF; ++i)
    ok.addEntry("e", {});
  const Result<QByteArray> zip = ok.finish();
  QVERIFY(zip.ok());
  QString error;
  QCOMPARE(readStoredZip(*zip, &error).size(), 0xFFFF);
  QVERIFY2(error.isEmpty(), qPrintable(error));

  ZipWriter tooMany;
  // 0x10000 entries do not fit the 16-bit counts, so finish returns a failure with a reason.
  for (int i = 0; i < 0x10000; ++i)
    tooMany.addEntry("e", {});
  const Result<QByteArray> refused = tooMany.finish();
  QVERIFY(!refused.ok());
  QVERIFY(!refused.failure().reason.isEmpty());
}

void TestXlsx::save() {
  QTemporaryDir dir;
  QVERIFY(dir.isValid());
  const Xlsx x = smallWorkbook();
  const QString path = dir.filePath(QStringLiteral("报表.xlsx"));

  // an existing file of that name is replaced
  {
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // The old content is longer than the workbook, so any trailing bytes left over from it would
    // make the comparison below fail.
    old.write(QByteArray(100000, 'o'));
  }
  std::optional<Failure> error = x.save(path);
  QVERIFY2(!error, qPrintable(reasonOf(error)));
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll(), x.build().value());
  // Only the saved file is left in the folder.
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("报表.xlsx")});

  // a file that cannot be written is reported, with its path, and nothing appears
  const QString missing = dir.filePath(QStringLiteral("没有/文件夹/a.xlsx"));
  error = x.save(missing);
  QVERIFY(error);
  QVERIFY(error->reason.contains(QDir::toNativeSeparators(missing)));
  QVERIFY(!QFileInfo::exists(missing));

  // A folder already at the target path makes save fail and is left as it was.
  const QString isDir = dir.filePath(QStringLiteral("folder.xlsx"));
  QVERIFY(QDir().mkpath(isDir));
  error = x.save(isDir);
  QVERIFY(error && !error->reason.isEmpty());
  QVERIFY(QFileInfo(isDir).isDir());
}

void TestXlsx::unzipAccepts() {
  const QString unzip = QStandardPaths::findExecutable("unzip");
  if (unzip.isEmpty())
    QSKIP("unzip is not installed");
  QTemporaryDir dir;
  const QString path = dir.filePath("book.xlsx");
  const std::optional<Failure> error = smallWorkbook().save(path);
  QVERIFY2(!error, qPrintable(reasonOf(error)));

  QProcess p;
  // unzip -t checks every member's CRC without extracting anything.
  p.start(unzip, {"-t", path});
  QVERIFY(p.waitForFinished(60000));
  const QByteArray out = p.readAllStandardOutput() + p.readAllStandardError();
  QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, out.constData());
  QVERIFY2(out.contains("No errors detected"), out.constData());
}

void TestXlsx::openpyxlReadsBack() {
  const QString python = pythonWithOpenpyxl();
  if (python.isEmpty())
    QSKIP("python3 with openpyxl is not installed");
  QTemporaryDir dir;
  const QString path = dir.filePath("book.xlsx");
  Xlsx x = smallWorkbook();
  // A row of 30 cells with only index 27 set, which is column AB. The third sheet also gets a
  // width of 12 for column A.
  XlsxRow wide(30);
  wide[27] = QStringLiteral("AB列");
  x.sheet(QStringLiteral("宽表"),
          {wide,
           {QString("bad\x01"
                    "text")}},
          {}, {}, {12});
  const std::optional<Failure> error = x.save(path);
  QVERIFY2(!error, qPrintable(reasonOf(error)));

  // The script prints one JSON object with cell values and openpyxl data types: "s" for text, "n"
  // for numbers and empty cells, "f" for formulas.
  const char* script = R"PY(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
s1, s2, s3 = wb.worksheets
def cell(ws, ref):
    c = ws[ref]
    return [c.value, c.data_type]
print(json.dumps({
    "names": wb.sheetnames,
    "A1": cell(s1, "A1"), "B1": cell(s1, "B1"), "A4": cell(s1, "A4"), "B4": cell(s1, "B4"),
    "C4": cell(s1, "C4"), "B5": cell(s1, "B5"), "B6": cell(s1, "B6"),
    "s2A1": cell(s2, "A1"), "s2B1": cell(s2, "B1"), "s3AB1": cell(s3, "AB1"), "s3A2": cell(s3, "A2"),
    "widthA": s1.column_dimensions["A"].width, "widthB": s1.column_dimensions["B"].width,
    "height1": s1.row_dimensions[1].height, "height2": s1.row_dimensions[2].height,
    "titleSize": s1["A1"].font.sz, "headerBold": s1["A3"].font.b,
    "headerFill": s1["A3"].fill.fgColor.rgb, "headerBorder": s1["A3"].border.bottom.style,
    "moneyFormat": s1["C4"].number_format, "font": s1["A4"].font.name,
}, ensure_ascii=False))
)PY";
  QProcess p;
  p.start(python, {"-c", QString::fromUtf8(script), path});
  QVERIFY(p.waitForFinished(60000));
  const QByteArray err = p.readAllStandardError();
  QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, err.constData());
  // If stdout is not a JSON object, o is empty and stderr is shown with the failure.
  const QJsonObject o = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
  QVERIFY2(!o.isEmpty(), err.constData());

  auto pair = [](const QJsonValue& v, const QJsonValue& type) { return QJsonArray{v, type}; };
  // Names come back with "/", ":", "[" and "]" replaced, and with quotes and "&" as plain
  // characters once parsed.
  QCOMPARE(o["names"].toArray(),
           (QJsonArray{QStringLiteral("科目·余额·2026"), QStringLiteral("Sheet·2· & \"x\""),
                       QStringLiteral("宽表")}));
  QCOMPARE(o["A1"].toArray(), pair(QStringLiteral("增值税申报表"), "s"));
  QCOMPARE(o["B1"].toArray(), pair(2026, "n"));
  QCOMPARE(o["A4"].toArray(), pair(QStringLiteral("A&B <x> \"q\""), "s"));
  // The empty cell in B4 reads back as null with type "n".
  QCOMPARE(o["B4"].toArray(), pair(QJsonValue::Null, "n"));
  QCOMPARE(o["C4"].toArray(), pair(12.5, "n"));
  QCOMPARE(o["B5"].toArray(), pair(1234, "n"));
  QCOMPARE(o["B6"].toArray(), pair("=SUM(B5:B5)", "f"));
  QCOMPARE(o["s2A1"].toArray(), pair("=1+1", "s")); // a text, not a formula
  QCOMPARE(o["s2B1"].toArray(), pair("=A1&\"x\"", "f"));
  QCOMPARE(o["s3AB1"].toArray(), pair(QStringLiteral("AB列"), "s"));
  QCOMPARE(o["s3A2"].toArray(), pair("badtext", "s"));
  QCOMPARE(o["widthA"].toDouble(), 40.0);
  QCOMPARE(o["widthB"].toDouble(), 10.5);
  // Row 1 is the title row at 28. The empty second row still carries height 20.
  QCOMPARE(o["height1"].toDouble(), 28.0);
  QCOMPARE(o["height2"].toDouble(), 20.0);
  QCOMPARE(o["titleSize"].toDouble(), 16.0);
  QCOMPARE(o["headerBold"].toBool(), true);
  // Fill, border, number format and font come from the styles part through the style indices on
  // the cells.
  QCOMPARE(o["headerFill"].toString(), QStringLiteral("FFF3F1EC"));
  QCOMPARE(o["headerBorder"].toString(), QStringLiteral("thin"));
  QCOMPARE(o["moneyFormat"].toString(), QStringLiteral("#,##0.00"));
  QCOMPARE(o["font"].toString(), QStringLiteral("MiSans"));
}

// Runs the tests without creating a GUI application.
QTEST_GUILESS_MAIN(TestXlsx)
#include "tst_xlsx.moc"
