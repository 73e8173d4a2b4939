/*
 * Turns the in-memory workbook into .xlsx bytes. build() checks the sheet list, then writes each
 * package part straight into one ZipWriter's sink: content types, root relationships, workbook,
 * workbook relationships, styles, then worksheets. save() writes those bytes through QSaveFile.
 * Sheet i (0-based) becomes part sheet{i+1}.xml with relationship rId{i+1}, and the styles
 * relationship takes the next id, so the three writers that enumerate sheets must keep that
 * numbering in step. Cell styles refer by index to the cellXfs list of the fixed kStyles text.
 */
#include "core/xlsx/xlsx.h"

#include "core/xlsx/xlsx_xml.h"
#include "core/xlsx/xlsx_zip.h"

#include <QDir>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qj {

namespace {

#define QJ_XML_DECL "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
#define QJ_NS_MAIN "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
#define QJ_NS_REL "http://schemas.openxmlformats.org/officeDocument/2006/relationships"

constexpr char kContentTypesHead[] = QJ_XML_DECL
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" "
    "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/xl/workbook.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
    "<Override PartName=\"/xl/styles.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";

constexpr char kRootRels[] = QJ_XML_DECL
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" Type=\"" QJ_NS_REL "/officeDocument\" Target=\"xl/workbook.xml\"/>"
    "</Relationships>";

// The order of cellXfs gives the indices that Xlsx::Style names: 0 text, 2 header (bold, filled,
// bottom border), 3 money (numFmt 164) and 4 title (16-point bold). Entries 1, 5 and 6 are listed,
// but writeWorksheet assigns none of them.
constexpr char kStyles[] = QJ_XML_DECL
    "<styleSheet xmlns=\"" QJ_NS_MAIN "\">"
    "<numFmts count=\"3\">"
    "<numFmt numFmtId=\"164\" formatCode=\"#,##0.00\"/>"
    "<numFmt numFmtId=\"165\" formatCode=\"0.00%\"/>"
    "<numFmt numFmtId=\"166\" formatCode=\"yyyy\\-mm\\-dd\"/>"
    "</numFmts>"
    "<fonts count=\"4\">"
    "<font><sz val=\"11\"/><name val=\"MiSans\"/></font>"
    "<font><b/><sz val=\"11\"/><name val=\"MiSans\"/></font>"
    "<font><b/><sz val=\"16\"/><name val=\"MiSans\"/></font>"
    "<font><sz val=\"10\"/><color rgb=\"FF6B7280\"/><name val=\"MiSans\"/></font>"
    "</fonts>"
    "<fills count=\"3\">"
    "<fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill>"
    "<fill><patternFill patternType=\"solid\"><fgColor rgb=\"FFF3F1EC\"/><bgColor "
    "indexed=\"64\"/></patternFill></fill>"
    "</fills>"
    "<borders count=\"2\">"
    "<border><left/><right/><top/><bottom/><diagonal/></border>"
    "<border><left/><right/><top/><bottom style=\"thin\"><color "
    "rgb=\"FFD9D5CC\"/></bottom><diagonal/></border>"
    "</borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
    "borderId=\"0\"/></cellStyleXfs>"
    "<cellXfs count=\"7\">"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>"
    "<xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
    "applyAlignment=\"1\"><alignment vertical=\"center\" wrapText=\"1\"/></xf>"
    "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"2\" borderId=\"1\" xfId=\"0\" applyFill=\"1\" "
    "applyFont=\"1\" applyBorder=\"1\"/>"
    "<xf numFmtId=\"164\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
    "applyNumberFormat=\"1\"/>"
    "<xf numFmtId=\"0\" fontId=\"2\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyFont=\"1\"/>"
    "<xf numFmtId=\"0\" fontId=\"1\" fillId=\"0\" borderId=\"1\" xfId=\"0\" applyFont=\"1\" "
    "applyBorder=\"1\"/>"
    "<xf numFmtId=\"3\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\" "
    "applyNumberFormat=\"1\"/>"
    "</cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

// The role of a row, which decides its height and cell styles.
enum RowKind : quint8 { PlainRow, HeaderRow, TitleRow };

// Column letters for every column used so far, so each cell reference is two copies.
class ColumnNames {
public:
  // Fills the cache up to col on demand, so asking first for column 30 computes the names of
  // columns 0 to 30 once.
  QByteArrayView operator[](qsizetype col) {
    while (m_names.size() <= col)
      m_names.append(xlsxColumnName(int(m_names.size())));
    return m_names[col];
  }

private:
  QList<QByteArray> m_names;
};

// Declares one worksheet override per sheet, numbered from 1 to match the part names that build()
// creates.
void writeContentTypes(ByteSink& out, qsizetype sheetCount) {
  out.lit(kContentTypesHead);
  for (qsizetype i = 1; i <= sheetCount; ++i) {
    out.lit("<Override PartName=\"/xl/worksheets/sheet");
    appendIntText(out, i);
    out.lit(".xml\" "
            "ContentType=\"application/"
            "vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>");
  }
  out.lit("</Types>");
}

// sheetId and r:id both use i + 1, the same number that writeWorkbookRels gives the worksheet's
// relationship.
void writeWorkbook(ByteSink& out, const QList<Xlsx::Sheet>& sheets) {
  out.lit(QJ_XML_DECL "<workbook xmlns=\"" QJ_NS_MAIN "\" xmlns:r=\"" QJ_NS_REL "\"><sheets>");
  for (qsizetype i = 0; i < sheets.size(); ++i) {
    out.lit("<sheet name=\"");
    appendXmlText(out, xlsxSheetName(sheets[i].name));
    out.lit("\" sheetId=\"");
    appendIntText(out, i + 1);
    out.lit("\" r:id=\"rId");
    appendIntText(out, i + 1);
    out.lit("\"/>");
  }
  out.lit("</sheets></workbook>");
}

// Worksheets take rId1 to rIdN and styles follows as rId(N+1); three sheets, for example, give
// styles rId4.
void writeWorkbookRels(ByteSink& out, qsizetype sheetCount) {
  out.lit(QJ_XML_DECL
          "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
  for (qsizetype i = 1; i <= sheetCount; ++i) {
    out.lit("<Relationship Id=\"rId");
    appendIntText(out, i);
    out.lit("\" Type=\"" QJ_NS_REL "/worksheet\" Target=\"worksheets/sheet");
    appendIntText(out, i);
    out.lit(".xml\"/>");
  }
  out.lit("<Relationship Id=\"rId");
  appendIntText(out, sheetCount + 1);
  out.lit("\" Type=\"" QJ_NS_REL "/styles\" Target=\"styles.xml\"/></Relationships>");
}

void writeWorksheet(ByteSink& out, const Xlsx::Sheet& sheet, ColumnNames& columns) {
  out.lit(QJ_XML_DECL "<worksheet xmlns=\"" QJ_NS_MAIN "\">");
  // "nan" or "inf" would make the part unreadable, and an empty cols element is invalid
  const bool anyWidth = std::any_of(sheet.widths.cbegin(), sheet.widths.cend(),
                                    [](double w) { return std::isfinite(w); });
  if (anyWidth) {
    out.lit("<cols>");
    // The loop index, not a count of written col elements, gives the column number, so a
    // non-finite width leaves only its own column at the default width.
    for (qsizetype i = 0; i < sheet.widths.size(); ++i) {
      const double w = sheet.widths[i];
      if (!std::isfinite(w))
        continue;
      out.lit("<col min=\"");
      appendIntText(out, i + 1);
      out.lit("\" max=\"");
      appendIntText(out, i + 1);
      out.lit("\" width=\"");
      appendRealText(out, w);
      out.lit("\" customWidth=\"1\"/>");
    }
    out.lit("</cols>");
  }

  // Indices outside the row range are ignored. Titles are marked after headers, so a row listed in
  // both becomes a title row.
  QList<quint8> kinds(sheet.rows.size(), PlainRow);
  for (int r : sheet.headerRows)
    if (r >= 0 && r < kinds.size())
      kinds[r] = HeaderRow;
  for (int r : sheet.titleRows)
    if (r >= 0 && r < kinds.size())
      kinds[r] = TitleRow;

  out.lit("<sheetData>");
  char rowNum[24];
  for (qsizetype r = 0; r < sheet.rows.size(); ++r) {
    // The row number text is made once per row and reused in every cell reference; row index 4
    // gives "5", and its third cell "C5".
    const auto numEnd = std::to_chars(rowNum, rowNum + sizeof rowNum, r + 1).ptr;
    const QByteArrayView num(rowNum, numEnd - rowNum);
    const quint8 kind = kinds[r];
    out.lit("<row r=\"");
    out.put(num);
    if (kind == TitleRow)
      out.lit("\" ht=\"28\" customHeight=\"1\">");
    else
      out.lit("\" ht=\"20\" customHeight=\"1\">");
    const int rowStyle = kind == TitleRow    ? Xlsx::TitleStyle
                         : kind == HeaderRow ? Xlsx::HeaderStyle
                                             : Xlsx::TextStyle;
    // Numbers in plain rows get the money format (#,##0.00); in header and title rows they take
    // the row's own style instead.
    const int numberStyle = kind == PlainRow ? int(Xlsx::MoneyStyle) : rowStyle;

    const XlsxRow& row = sheet.rows[r];
    for (qsizetype c = 0; c < row.size(); ++c) {
      const XlsxCell& cell = row[c];
      const XlsxCell::Kind ck = cell.kind();
      // Empty cells and non-finite reals write no element, but c still advances, so later cells
      // keep their column letters.
      if (ck == XlsxCell::Kind::Empty ||
          (ck == XlsxCell::Kind::Real && !std::isfinite(cell.real())))
        continue;
      const bool number = ck == XlsxCell::Kind::Integer || ck == XlsxCell::Kind::Real;
      out.lit("<c r=\"");
      out.put(columns[c]);
      out.put(num);
      out.lit("\" s=\"");
      // Every style assigned here (0, 2, 3 or 4) is a single digit, so one character holds it.
      out.put(char('0' + (number ? numberStyle : rowStyle)));
      switch (ck) {
      case XlsxCell::Kind::Integer:
        out.lit("\"><v>");
        appendIntText(out, cell.integer());
        out.lit("</v></c>");
        break;
      case XlsxCell::Kind::Real:
        out.lit("\"><v>");
        appendRealText(out, cell.real());
        out.lit("</v></c>");
        break;
      case XlsxCell::Kind::Formula:
        out.lit("\"><f>");
        appendXmlText(out, cell.text());
        out.lit("</f></c>");
        break;
      // Only Text cells reach this case. An inline string needs no shared-string part, and
      // xml:space="preserve" keeps leading and trailing spaces.
      default:
        out.lit("\" t=\"inlineStr\"><is><t xml:space=\"preserve\">");
        appendCellText(out, cell.text());
        out.lit("</t></is></c>");
        break;
      }
    }
    out.lit("</row>");
  }
  out.lit("</sheetData></worksheet>");
}

// Why spreadsheet programs would refuse the workbook's sheet list, if they would: a workbook
// needs a sheet, and every sheet a name that is not empty and not listed before (names compare
// without regard to case).
std::optional<Failure> sheetListProblem(const QList<Xlsx::Sheet>& sheets) {
  // The names are compared after xlsxSheetName cleaning, so "A/B" and "a·b" both fold to "a·b" and
  // count as duplicates.
  if (sheets.isEmpty())
    return Failure{QStringLiteral("工作簿中没有工作表")};
  QSet<QString> seen;
  for (const Xlsx::Sheet& s : sheets) {
    const QString name = xlsxSheetName(s.name);
    if (name.isEmpty())
      return Failure{QStringLiteral("工作表名称为空")};
    const QString key = name.toCaseFolded();
    if (seen.contains(key))
      return Failure{QStringLiteral("工作表名称“%1”重复").arg(name)};
    seen.insert(key);
  }
  return std::nullopt;
}

// A generous guess of the file size, so the buffer rarely has to grow.
qsizetype estimateSize(const QList<Xlsx::Sheet>& sheets) {
  // Text is counted at 3 bytes per UTF-16 unit, the most UTF-8 needs for one unit. Escapes such as
  // "&quot;" can exceed that, which only makes the buffer grow.
  qsizetype n = sizeof kStyles + 4096;
  for (const Xlsx::Sheet& s : sheets) {
    n += 1024 + s.widths.size() * 64;
    for (const XlsxRow& row : s.rows) {
      n += 48 + row.size() * 40;
      for (const XlsxCell& c : row)
        if (c.kind() == XlsxCell::Kind::Text || c.kind() == XlsxCell::Kind::Formula)
          n += 40 + c.text().size() * 3;
    }
  }
  return n;
}

} // namespace

XlsxCell XlsxCell::formula(const QString& expression) {
  // Only one leading "=" is removed; "==A1" is stored as "=A1".
  XlsxCell c(expression.startsWith(QLatin1Char('=')) ? expression.mid(1) : expression);
  c.m_kind = Kind::Formula;
  return c;
}

void Xlsx::sheet(const QString& name, QList<XlsxRow> rows, QList<int> headerRows,
                 QList<int> titleRows, QList<double> widths) {
  // Sheet lists widths before titleRows and headerRows, so the arguments are placed in that member
  // order rather than in the parameter order.
  sheets.append(
      Sheet{name, std::move(rows), std::move(widths), std::move(titleRows), std::move(headerRows)});
}

Result<QByteArray> Xlsx::build() const {
  // The list is checked before any bytes are written. After this point only the ZIP limits checked
  // in finish() can still fail.
  if (std::optional<Failure> problem = sheetListProblem(sheets)) {
    return *std::move(problem);
  }
  // The estimate only presizes the sink; the sink grows past it when needed.
  ZipWriter zip(estimateSize(sheets));
  ByteSink& out = zip.sink();

  zip.beginEntry(QByteArrayLiteral("[Content_Types].xml"));
  writeContentTypes(out, sheets.size());
  zip.endEntry();

  // Constant parts go in through addEntry. "sizeof - 1" leaves out the array's terminating NUL.
  zip.addEntry(QByteArrayLiteral("_rels/.rels"), QByteArrayView(kRootRels, sizeof kRootRels - 1));

  zip.beginEntry(QByteArrayLiteral("xl/workbook.xml"));
  writeWorkbook(out, sheets);
  zip.endEntry();

  zip.beginEntry(QByteArrayLiteral("xl/_rels/workbook.xml.rels"));
  writeWorkbookRels(out, sheets.size());
  zip.endEntry();

  zip.addEntry(QByteArrayLiteral("xl/styles.xml"), QByteArrayView(kStyles, sizeof kStyles - 1));

  // One cache serves every sheet, since column letters do not depend on the sheet.
  ColumnNames columns;
  for (qsizetype i = 0; i < sheets.size(); ++i) {
    zip.beginEntry("xl/worksheets/sheet" + QByteArray::number(i + 1) + ".xml");
    writeWorksheet(out, sheets[i], columns);
    zip.endEntry();
  }
  // finish() returns a failure instead of bytes when the archive exceeds plain ZIP's 32-bit sizes
  // or 65535 entries.
  return zip.finish();
}

std::optional<Failure> Xlsx::save(const QString& filePath) const {
  // Native separators are used only in the message text; the file itself is opened with the path
  // as given.
  const QString shown = QDir::toNativeSeparators(filePath);
  const Result<QByteArray> bytes = build();
  if (!bytes) {
    return Failure{QStringLiteral("无法生成工作簿“%1”：%2").arg(shown, bytes.failure().reason)};
  }
  // QSaveFile removes its temporary file on every failure.
  QSaveFile file(filePath);
  // The open, a short write and the commit rename share one failure branch; the target file is
  // replaced only when commit() succeeds.
  if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit()) {
    // The reason is read before cancelWriting(), so the message keeps the cause of the failure.
    const QString reason = file.errorString();
    file.cancelWriting();
    return Failure{QStringLiteral("无法写入工作簿“%1”：%2").arg(shown, reason)};
  }
  return std::nullopt;
}

} // namespace qj
