/*
 * Formats integer cents as grouped decimal yuan or as Chinese capital numerals, and supplies the
 * date strings and month and day steps built on DateTime. The capital form splits yuan into
 * four-digit groups, writes each with its place words, inserts 零 where zeros separate digits, then
 * squeezes repeated 零 and drops a trailing one.
 */
#include "core/base/tokens.h"

namespace qj {

namespace {

// |v| without overflow, also for the most negative value.
quint64 magnitude(qint64 v) { return v < 0 ? quint64(0) - quint64(v) : quint64(v); }

const char16_t* const kDigits[] = {u"零", u"壹", u"贰", u"叁", u"肆",
                                   u"伍", u"陆", u"柒", u"捌", u"玖"};
const char16_t* const kPlaces[] = {u"", u"拾", u"佰", u"仟"};
// "京" carries on past "兆": 64-bit cents reach group 4 (10^16 yuan) and no further.
const char16_t* const kGroups[] = {u"", u"万", u"亿", u"兆", u"京"};

// One group of four digits; zeros between non-zero digits give one "零", trailing zeros nothing.
QString groupText(unsigned g) {
  QString out;
  bool wrote = false;
  bool zeroPending = false;
  for (int place = 3; place >= 0; --place) {
    unsigned div = 1;
    for (int i = 0; i < place; ++i) {
      div *= 10;
    }
    const unsigned d = g / div % 10;
    if (d == 0) {
      // A zero counts only once a digit above it was written: 1005 gives 壹仟零伍, while 1200 leaves
      // its trailing zeros pending and gives 壹仟贰佰.
      zeroPending = wrote;
      continue;
    }
    if (zeroPending) {
      out += u"零";
      zeroPending = false;
    }
    out += kDigits[d];
    out += kPlaces[place];
    wrote = true;
  }
  return out;
}

QString yuanUpper(quint64 yuan) {
  unsigned groups[5] = {};
  int count = 0;
  do {
    groups[count++] = unsigned(yuan % 10000);
    yuan /= 10000;
  } while (yuan > 0 && count < 5);

  QString out;
  for (int k = count - 1; k >= 0; --k) {
    const unsigned g = groups[k];
    if (g == 0) {
      bool lowerWritten = false;
      for (int j = k - 1; j >= 0; --j) {
        lowerWritten = lowerWritten || groups[j] != 0;
      }
      if (lowerWritten) {
        out += u"零";
      }
      continue;
    }
    bool higherNonZero = false;
    for (int j = k + 1; j < count; ++j) {
      higherNonZero = higherNonZero || groups[j] != 0;
    }
    // A group under 1000 below a non-zero higher group needs a leading 零: 10005 gives groups [5,
    // 1] and 壹万零伍; 100000001 first writes 壹亿零零壹, which the squeeze turns into 壹亿零壹.
    if (g < 1000 && higherNonZero) {
      out += u"零";
    }
    out += groupText(g);
    out += kGroups[k];
  }

  QString squeezed;
  for (const QChar c : out) {
    if (c == u'零' && squeezed.endsWith(u'零')) {
      continue;
    }
    squeezed += c;
  }
  if (squeezed.endsWith(u'零')) {
    squeezed.chop(1);
  }
  // Empty only when the yuan part is zero, as for 50 cents, which reads 零元伍角.
  return squeezed.isEmpty() ? QStringLiteral("零") : squeezed;
}

} // namespace

QString money(qint64 cents, bool symbol) {
  const quint64 mag = magnitude(cents);
  const QString digits = QString::number(mag / 100);
  QString grouped;
  grouped.reserve(digits.size() + digits.size() / 3);
  for (qsizetype i = 0; i < digits.size(); ++i) {
    // A comma goes before each digit that has a multiple of three digits after it: 1234567 gets
    // commas before the 2 and the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) {
      grouped += u',';
    }
    grouped += digits[i];
  }
  QString out;
  if (cents < 0) {
    out += u'-';
  }
  if (symbol) {
    out += u"¥";
  }
  out += grouped;
  out += u'.';
  out += QString::number(mag % 100).rightJustified(2, u'0');
  return out;
}

QString rmbUpper(qint64 cents) {
  if (cents == 0) {
    return QStringLiteral("零元整");
  }
  const quint64 mag = magnitude(cents);
  const unsigned jiao = unsigned(mag % 100 / 10);
  const unsigned fen = unsigned(mag % 10);

  QString out;
  if (cents < 0) {
    out += u"负";
  }
  out += yuanUpper(mag / 100);
  out += u"元";
  if (jiao == 0 && fen == 0) {
    out += u"整";
    return out;
  }
  if (jiao != 0) {
    out += kDigits[jiao];
    out += u"角";
  }
  if (fen != 0) {
    // A missing jiao between yuan and fen is written as 零: 105 cents gives 壹元零伍分.
    if (jiao == 0) {
      out += u"零";
    }
    out += kDigits[fen];
    out += u"分";
  }
  return out;
}

QString two(qint64 n) { return QString::number(n).rightJustified(2, u'0'); }

QString monthStr(const DateTime& d) { return QString::number(d.year()) + u'-' + two(d.month()); }

QString dateStr(const DateTime& d) { return monthStr(d) + u'-' + two(d.day()); }

QString cnDate(const DateTime& d) {
  return QStringLiteral("%1年%2月%3日").arg(d.year()).arg(d.month()).arg(d.day());
}

DateTime monthStart(const DateTime& d) {
  if (!d.isValid()) {
    return {};
  }
  return DateTime(QDate(d.year(), d.month(), 1));
}

DateTime monthEnd(const DateTime& d) {
  if (!d.isValid()) {
    return {};
  }
  return DateTime(QDate(d.year(), d.month(), d.date().daysInMonth()));
}

DateTime addMonths(const DateTime& d, int n) {
  if (!d.isValid()) {
    return {};
  }
  // From the first of the month, so no day has to be clamped to a shorter month.
  return DateTime(QDate(d.year(), d.month(), 1).addMonths(n));
}

DateTime dayOnly(const DateTime& d) {
  if (!d.isValid()) {
    return {};
  }
  return DateTime(d.date());
}

qint64 daysBetween(const DateTime& a, const DateTime& b) {
  if (!a.isValid() || !b.isValid()) {
    return 0;
  }
  // A Julian day difference, so times of day are ignored and the result is negative when b's date
  // is earlier.
  return b.date().toJulianDay() - a.date().toJulianDay();
}

} // namespace qj
