#pragma once

#include "core/base/byte_sink.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace qj {

// Text helpers of the workbook writer. Everything written into a workbook part goes through
// them, so no text can make a part malformed.

// True for the characters XML 1.0 allows in a document (tab, line feed, carriage return,
// U+0020..U+D7FF, U+E000..U+FFFD, U+10000..U+10FFFF).
constexpr bool isXmlChar(char32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
         (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The text without the characters XML 1.0 does not allow (control characters, lone
// surrogates, U+FFFE, U+FFFF).
QString xmlCleanText(QStringView text);

// Appends the text as UTF-8 with "&", "<", ">" and '"' escaped and XML-illegal characters removed.
void appendXmlText(ByteSink& out, QStringView text);

// The longest text a cell holds, in UTF-16 code units; spreadsheet programs refuse a longer one.
inline constexpr qsizetype kXlsxMaxCellText = 32767;

// Appends a cell's text as appendXmlText() does, cut after the characters XML does not allow
// are gone to its first kXlsxMaxCellText code units (never in the middle of a surrogate pair).
void appendCellText(ByteSink& out, QStringView text);

// The name a sheet is listed under: XML-illegal characters removed, each of \ / ? * [ ] :
// replaced by "·", then cut to 31 UTF-16 code units (never in the middle of a surrogate pair).
// Not yet escaped.
QString xlsxSheetName(QStringView name);

// Column letters of a 0-based column: 0 "A", 25 "Z", 26 "AA", 52 "BA".
QByteArray xlsxColumnName(int column);

// Decimal text of a finite real: the shortest text that reads back to the same value, fixed
// notation for exponents -4..15 (a whole value with ".0", such as 40.0), else scientific
// (1e+16, 1e-05).
QByteArray xlsxRealText(double value);
void appendRealText(ByteSink& out, double value);
void appendIntText(ByteSink& out, qint64 value);

} // namespace qj
