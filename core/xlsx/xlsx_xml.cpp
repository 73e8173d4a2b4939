/*
 * Turns texts and numbers into the exact bytes that workbook parts hold. appendXmlText escapes and
 * UTF-8-encodes straight into room reserved in a ByteSink. The cleaning, cutting and naming
 * helpers prepare texts for it, and the number writers format values with std::to_chars.
 */
#include "core/xlsx/xlsx_xml.h"

#include <charconv>
#include <cstdlib>

namespace qj {

QString xmlCleanText(QStringView text) {
  QString out;
  out.reserve(text.size());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text[i];
    // A valid pair is copied whole. A high surrogate without a following low one falls through to
    // the next test, where isSurrogate drops it.
    if (c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate()) {
      out.append(c);
      out.append(text[++i]);
    } else if (!c.isSurrogate() && isXmlChar(c.unicode())) {
      out.append(c);
    }
  }
  return out;
}

void appendXmlText(ByteSink& out, QStringView text) {
  const qsizetype n = text.size();
  if (n == 0)
    return;
  const char16_t* s = text.utf16();
  // Six bytes per UTF-16 unit bound the output: a pair of two units yields four bytes, and one BMP
  // unit at most three.
  char* const start = out.room(n * 6); // "&quot;" is the longest form of one code unit
  char* p = start;
  for (qsizetype i = 0; i < n; ++i) {
    const char32_t c = s[i];
    if (c < 0x80) {
      switch (c) {
      case '&':
        std::memcpy(p, "&amp;", 5);
        p += 5;
        break;
      case '<':
        std::memcpy(p, "&lt;", 4);
        p += 4;
        break;
      case '>':
        std::memcpy(p, "&gt;", 4);
        p += 4;
        break;
      case '"':
        std::memcpy(p, "&quot;", 6);
        p += 6;
        break;
      default:
        // Other control characters are dropped, since XML 1.0 does not allow them.
        if (c >= 0x20 || c == 0x9 || c == 0xA || c == 0xD)
          *p++ = char(c);
      }
    } else if (c < 0x800) {
      *p++ = char(0xC0 | (c >> 6));
      *p++ = char(0x80 | (c & 0x3F));
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      if (c <= 0xDBFF && i + 1 < n && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
        // For example, the pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        const char32_t cp = 0x10000 + ((c - 0xD800) << 10) + (char32_t(s[++i]) - 0xDC00);
        *p++ = char(0xF0 | (cp >> 18));
        *p++ = char(0x80 | ((cp >> 12) & 0x3F));
        *p++ = char(0x80 | ((cp >> 6) & 0x3F));
        *p++ = char(0x80 | (cp & 0x3F));
      }
      // a lone surrogate is dropped
    } else if (c <= 0xFFFD) {
      *p++ = char(0xE0 | (c >> 12));
      *p++ = char(0x80 | ((c >> 6) & 0x3F));
      *p++ = char(0x80 | (c & 0x3F));
    }
    // U+FFFE and U+FFFF are dropped
  }
  // Commits only the bytes actually produced out of the reserved room.
  out.advance(p - start);
}

namespace {

// Cuts to at most n code units; half a surrogate pair would be an illegal character.
void truncateWhole(QString& s, qsizetype n) {
  if (s.size() > n) {
    s.truncate(n);
    // A high surrogate left at the end has lost its partner to the cut, so it is removed too.
    if (s.back().isHighSurrogate())
      s.chop(1);
  }
}

} // namespace

void appendCellText(ByteSink& out, QStringView text) {
  if (text.size() <= kXlsxMaxCellText) {
    appendXmlText(out, text); // the common case: no copy
    return;
  }
  // Illegal characters are removed before cutting, so they do not use up the limit.
  QString kept = xmlCleanText(text);
  truncateWhole(kept, kXlsxMaxCellText);
  appendXmlText(out, kept);
}

QString xlsxSheetName(QStringView name) {
  QString s = xmlCleanText(name);
  for (QChar& c : s) {
    switch (c.unicode()) {
    case '\\':
    case '/':
    case '?':
    case '*':
    case '[':
    case ']':
    case ':':
      c = QChar(0x00B7);
      break;
    default:
      break;
    }
  }
  truncateWhole(s, 31);
  return s;
}

QByteArray xlsxColumnName(int column) {
  char buf[8];
  int len = 0;
  // Bijective base 26 on the 1-based n. For column 26, n is 27, giving 'A' ((27-1)%26 = 0); then n
  // becomes 1, giving another 'A', so the name is "AA". The len limit keeps the digits within buf.
  for (unsigned n = unsigned(std::max(column, 0)) + 1; n > 0 && len < 8; n = (n - 1) / 26)
    buf[len++] = char('A' + (n - 1) % 26);
  QByteArray out(len, Qt::Uninitialized);
  for (int i = 0; i < len; ++i)
    out[i] = buf[len - 1 - i];
  return out;
}

void appendRealText(ByteSink& out, double value) {
  char buf[64];
  // The shortest round-trip digits decide the notation, as the exponent is known only then.
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  const char* e = buf;
  while (e < r.ptr && *e != 'e')
    ++e;
  // The digits are not NUL-terminated: read the exponent inside them only.
  int exponent = 0;
  if (e < r.ptr) {
    const char* digits = e + 1;
    if (digits < r.ptr && *digits == '+')
      ++digits;
    // from_chars reads a leading "-" itself but not a "+", hence the skip above.
    std::from_chars(digits, r.ptr, exponent);
  }
  // 40.0 has exponent 1, so it is rewritten in fixed notation as "40" and gets ".0" appended; 1e16
  // has exponent 16 and stays "1e+16".
  if (exponent >= -4 && exponent < 16) {
    r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    bool point = false;
    for (const char* q = buf; q < r.ptr; ++q)
      point = point || *q == '.';
    out.put(QByteArrayView(buf, r.ptr - buf));
    if (!point)
      out.lit(".0");
    return;
  }
  out.put(QByteArrayView(buf, r.ptr - buf));
}

QByteArray xlsxRealText(double value) {
  ByteSink s(64);
  appendRealText(s, value);
  return s.take();
}

void appendIntText(ByteSink& out, qint64 value) {
  // 24 bytes cover any qint64, which has at most 19 digits plus a sign.
  char* p = out.room(24);
  const auto r = std::to_chars(p, p + 24, value);
  out.advance(r.ptr - p);
}

} // namespace qj
