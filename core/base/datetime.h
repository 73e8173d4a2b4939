#pragma once
// A local wall-clock date and time with microsecond resolution (QDateTime stops at milliseconds).

#include <QDate>
#include <QDateTime>
#include <QString>
#include <compare>
#include <optional>

namespace qj {

class DateTime {
public:
  static constexpr qint64 kMicrosPerDay = 86400000000LL;

  DateTime() = default; // invalid
  explicit DateTime(QDate date, qint64 usecOfDay = 0);
  static DateTime of(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                     int microsecond = 0);
  static DateTime fromQDateTime(const QDateTime& dt); // converted to local time
  static DateTime fromEpochMicros(qint64 us);         // the instant, in local time
  // ISO 8601: a date alone (YYYY-MM-DD or YYYYMMDD), optionally "T" or " " and a time
  // (HH:MM[:SS[.fraction]] or HHMM[SS]), optionally "Z" or an offset, which is converted to
  // local time. Fractions past six digits are truncated.
  static std::optional<DateTime> parseIso(QStringView text);

  bool isValid() const { return date_.isValid(); }
  QDate date() const { return date_; }
  qint64 usecOfDay() const { return usec_; }
  int year() const { return date_.year(); }
  int month() const { return date_.month(); }
  int day() const { return date_.day(); }
  int hour() const { return int(usec_ / 3600000000LL); }
  int minute() const { return int(usec_ / 60000000LL % 60); }
  int second() const { return int(usec_ / 1000000LL % 60); }
  int microsecond() const { return int(usec_ % 1000000LL); }

  // yyyy-MM-ddTHH:mm:ss.zzz, with three more digits when the microseconds below the
  // millisecond are not zero.
  QString toIso() const;
  // The same text as Latin-1 bytes into `out`, which has room for kIsoBytes; returns the
  // length (0 when invalid). Cheap enough for the hundreds of thousands of a large book.
  static constexpr int kIsoBytes = 48;
  int writeIso(char* out) const;
  QDateTime toQDateTime() const; // local, milliseconds
  qint64 toEpochMicros() const;

  DateTime addDays(qint64 days) const;
  DateTime addMicros(qint64 us) const;

  friend bool operator==(const DateTime& a, const DateTime& b) = default;
  friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
    if (auto c = a.date_.toJulianDay() <=> b.date_.toJulianDay(); c != 0) {
      return c;
    }
    return a.usec_ <=> b.usec_;
  }

private:
  QDate date_;
  qint64 usec_ = 0;
};

} // namespace qj
