#pragma once
// Account codes begin with four digits, the top-level code; lookups key on their value.

#include <QString>

namespace qj {

constexpr int kTopDigits = 4;
constexpr int kTopValues = 10000; // 10^kTopDigits

// The value of the first n characters of text (n <= its size) when all are ASCII digits, else -1.
inline int leadingDigits(const QString& text, qsizetype n) {
  int value = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (c < u'0' || c > u'9') {
      return -1;
    }
    value = value * 10 + int(c - u'0');
  }
  return value;
}

// The value of a code's four leading digits, or -1 when it has none.
inline int topDigits(const QString& code) {
  return code.size() >= kTopDigits ? leadingDigits(code, kTopDigits) : -1;
}

// A code of up to 17 ASCII digits as one number that tells "01" from "1", else -1.
inline qint64 digitKey(const QString& code) {
  if (code.isEmpty() || code.size() > 17) {
    return -1;
  }
  qint64 value = 0;
  for (const QChar ch : code) {
    const char16_t c = ch.unicode();
    if (c < u'0' || c > u'9') {
      return -1;
    }
    value = value * 10 + qint64(c - u'0');
  }
  return value * 32 + code.size();
}

} // namespace qj
