/*
 * Stores a local wall-clock moment as a QDate plus microseconds into that day, and converts it to
 * and from QDateTime, epoch microseconds and ISO 8601 text. The constructor is the one place that
 * folds an out-of-range microsecond count into whole days, so of, addMicros and parseIso may pass
 * it any signed total. parseIso turns a zoned time into epoch microseconds and returns through
 * fromEpochMicros, which gets local time from QDateTime in milliseconds and adds back the
 * remaining microseconds itself.
 */
#include "core/base/datetime.h"

#include <algorithm>
#include <cstring>

namespace qj {

namespace {
constexpr qint64 kUsPerSec = 1000000LL;

// Reads exactly n digits at pos; -1 when they are not all digits.
int digits(QStringView s, qsizetype pos, int n) {
  // The size check comes first, so a truncated string gives -1 and no index past the end is read.
  if (pos + n > s.size()) {
    return -1;
  }
  int v = 0;
  for (int i = 0; i < n; ++i) {
    const QChar c = s[pos + i];
    if (c < u'0' || c > u'9') {
      return -1;
    }
    v = v * 10 + (c.unicode() - u'0');
  }
  return v;
}
} // namespace

DateTime::DateTime(QDate date, qint64 usecOfDay) : date_(date), usec_(usecOfDay) {
  // Floor division gives the day shift: usec -1 gives days -1, so the date steps back a day and
  // usec becomes kMicrosPerDay - 1. This keeps usec_ in [0, kMicrosPerDay) for every constructed
  // value.
  if (usec_ < 0 || usec_ >= kMicrosPerDay) {
    const qint64 days =
        usec_ >= 0 ? usec_ / kMicrosPerDay : -((-usec_ + kMicrosPerDay - 1) / kMicrosPerDay);
    date_ = date_.addDays(days);
    usec_ -= days * kMicrosPerDay;
  }
}

DateTime DateTime::of(int year, int month, int day, int hour, int minute, int second,
                      int microsecond) {
  const QDate d(year, month, day);
  if (!d.isValid()) {
    return {};
  }
  // Time fields are not range-checked; the constructor carries any excess, so hour 25 lands at
  // 01:00 on the next day.
  return DateTime(d, ((qint64(hour) * 60 + minute) * 60 + second) * kUsPerSec + microsecond);
}

DateTime DateTime::fromQDateTime(const QDateTime& dt) {
  if (!dt.isValid()) {
    return {};
  }
  const QDateTime local = dt.toLocalTime();
  return DateTime(local.date(), qint64(local.time().msecsSinceStartOfDay()) * 1000);
}

DateTime DateTime::fromEpochMicros(qint64 us) {
  // Floor division keeps the leftover non-negative: us = -1 gives ms = -1, and 999 microseconds
  // are added back.
  const qint64 ms = us >= 0 ? us / 1000 : -((-us + 999) / 1000);
  const DateTime base = fromQDateTime(QDateTime::fromMSecsSinceEpoch(ms));
  return base.addMicros(us - ms * 1000);
}

std::optional<DateTime> DateTime::parseIso(QStringView s) {
  s = s.trimmed();
  qsizetype p = 0;
  int y = digits(s, 0, 4);
  if (y < 0) {
    return std::nullopt;
  }
  p = 4;
  // A '-' after the year selects YYYY-MM-DD; anything else is read as YYYYMMDD.
  const bool extended = p < s.size() && s[p] == u'-';
  int mo = -1;
  int d = -1;
  if (extended) {
    mo = digits(s, 5, 2);
    if (mo < 0 || s.size() < 8 || s[7] != u'-') {
      return std::nullopt;
    }
    d = digits(s, 8, 2);
    p = 10;
  } else {
    mo = digits(s, 4, 2);
    d = digits(s, 6, 2);
    p = 8;
  }
  if (mo < 0 || d < 0) {
    return std::nullopt;
  }
  const QDate date(y, mo, d);
  if (!date.isValid()) {
    return std::nullopt;
  }
  if (p == s.size()) {
    return DateTime(date, 0);
  }
  if (s[p] != u'T' && s[p] != u't' && s[p] != u' ') {
    return std::nullopt;
  }
  ++p;
  const int hh = digits(s, p, 2);
  if (hh < 0) {
    return std::nullopt;
  }
  p += 2;
  int mm = 0;
  int ss = 0;
  qint64 frac = 0;
  const bool colon = p < s.size() && s[p] == u':';
  if (colon) {
    ++p;
  }
  // Minutes follow a colon or an adjacent digit, and seconds must use the same separator style, so
  // mixed forms such as HH:MMSS leave text that the zone check then rejects.
  if (colon || (p < s.size() && s[p].isDigit())) {
    mm = digits(s, p, 2);
    if (mm < 0) {
      return std::nullopt;
    }
    p += 2;
    const bool colon2 = colon && p < s.size() && s[p] == u':';
    if (colon2) {
      ++p;
    }
    if (colon2 || (!colon && p < s.size() && s[p].isDigit())) {
      ss = digits(s, p, 2);
      if (ss < 0) {
        return std::nullopt;
      }
      p += 2;
      if (p < s.size() && (s[p] == u'.' || s[p] == u',')) {
        ++p;
        int n = 0;
        // Digits past the sixth are consumed but dropped; the loop below scales the kept ones to
        // microseconds, so ".5" gives 500000.
        while (p < s.size() && s[p].isDigit()) {
          if (n < 6) {
            frac = frac * 10 + (s[p].unicode() - u'0');
          }
          ++n;
          ++p;
        }
        if (n == 0) {
          return std::nullopt;
        }
        for (; n < 6; ++n) {
          frac *= 10;
        }
      }
    }
  }
  // 24 is accepted only as 24:00:00 exactly, which the constructor rolls to 00:00 of the next day.
  if (hh > 24 || mm > 59 || ss > 59 || (hh == 24 && (mm || ss || frac))) {
    return std::nullopt;
  }
  DateTime local(date, ((qint64(hh) * 60 + mm) * 60 + ss) * kUsPerSec + frac);
  if (p == s.size()) {
    return local;
  }
  // A zone: the given wall time is at that offset; turn it into local time.
  int offsetSec = 0;
  if (s[p] == u'Z' || s[p] == u'z') {
    ++p;
  } else if (s[p] == u'+' || s[p] == u'-') {
    const int sign = s[p] == u'-' ? -1 : 1;
    ++p;
    const int oh = digits(s, p, 2);
    if (oh < 0) {
      return std::nullopt;
    }
    p += 2;
    if (p < s.size() && s[p] == u':') {
      ++p;
    }
    int om = 0;
    if (p < s.size()) {
      om = digits(s, p, 2);
      if (om < 0) {
        return std::nullopt;
      }
      p += 2;
    }
    if (oh > 23 || om > 59) {
      return std::nullopt;
    }
    // Seconds east of UTC: "-05:30" gives -19800.
    offsetSec = sign * (oh * 3600 + om * 60);
  } else {
    return std::nullopt;
  }
  if (p != s.size()) {
    return std::nullopt;
  }
  // The instant by plain arithmetic: QTimeZone refuses offsets beyond 14 hours, and an invalid
  // zone would silently give the epoch.
  constexpr qint64 kEpochJulianDay = 2440588; // 1970-01-01
  // Example: 1970-01-01T08:00+08:00 gives day 0 plus 8 h minus an 8 h offset, so epoch 0, which
  // fromEpochMicros then shows in the local zone.
  const qint64 epochUs = (local.date().toJulianDay() - kEpochJulianDay) * kMicrosPerDay +
                         local.usecOfDay() - qint64(offsetSec) * kUsPerSec;
  return fromEpochMicros(epochUs);
}

QString DateTime::toIso() const {
  if (!isValid()) {
    return {};
  }
  const int us = microsecond();
  QString out = QStringLiteral("%1-%2-%3T%4:%5:%6.%7")
                    .arg(year(), 4, 10, QLatin1Char('0'))
                    .arg(month(), 2, 10, QLatin1Char('0'))
                    .arg(day(), 2, 10, QLatin1Char('0'))
                    .arg(hour(), 2, 10, QLatin1Char('0'))
                    .arg(minute(), 2, 10, QLatin1Char('0'))
                    .arg(second(), 2, 10, QLatin1Char('0'))
                    .arg(us / 1000, 3, 10, QLatin1Char('0'));
  // Microsecond 123456 gives .123456; 123000 gives just .123.
  if (us % 1000 != 0) {
    out += QStringLiteral("%1").arg(us % 1000, 3, 10, QLatin1Char('0'));
  }
  return out;
}

int DateTime::writeIso(char* out) const {
  if (!isValid()) {
    return 0;
  }
  int y = 0, mo = 0, d = 0;
  date_.getDate(&y, &mo, &d);
  if (y < 1 || y > 9999 || usec_ < 0 || usec_ >= kMicrosPerDay) {
    // Five-digit and negative years are left to toIso's own padding rules.
    const QByteArray text = toIso().toLatin1();
    const int n = int(std::min<qsizetype>(text.size(), kIsoBytes));
    std::memcpy(out, text.constData(), size_t(n));
    return n;
  }
  char* p = out;
  // put writes the low `width` decimal digits of v right to left with zero padding and advances p.
  // No NUL is written, so callers rely on the returned length: 23 bytes, or 26 with
  // sub-millisecond digits.
  const auto put = [&p](qint64 v, int width) {
    for (int i = width - 1; i >= 0; --i) {
      p[i] = char('0' + v % 10);
      v /= 10;
    }
    p += width;
  };
  const qint64 us = usec_;
  put(y, 4);
  *p++ = '-';
  put(mo, 2);
  *p++ = '-';
  put(d, 2);
  *p++ = 'T';
  put(us / 3600000000LL, 2);
  *p++ = ':';
  put(us / 60000000LL % 60, 2);
  *p++ = ':';
  put(us / kUsPerSec % 60, 2);
  *p++ = '.';
  put(us % kUsPerSec / 1000, 3);
  if (us % 1000 != 0) {
    put(us % 1000, 3);
  }
  return int(p - out);
}

QDateTime DateTime::toQDateTime() const {
  if (!isValid()) {
    return {};
  }
  // Microseconds below the millisecond are dropped here; toEpochMicros adds them back.
  return QDateTime(date_, QTime::fromMSecsSinceStartOfDay(int(usec_ / 1000)));
}

qint64 DateTime::toEpochMicros() const {
  return toQDateTime().toMSecsSinceEpoch() * 1000 + usec_ % 1000;
}

DateTime DateTime::addDays(qint64 days) const {
  return isValid() ? DateTime(date_.addDays(days), usec_) : DateTime();
}

DateTime DateTime::addMicros(qint64 us) const {
  // The constructor folds a sum past midnight into the date, so adding kMicrosPerDay moves exactly
  // one calendar day.
  return isValid() ? DateTime(date_, usec_ + us) : DateTime();
}

} // namespace qj
