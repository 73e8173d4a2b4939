/*
 * Checks DateTime's text forms and arithmetic. parseIso reads several ISO-like forms into local
 * time at UTC+8 and gives an empty result on bad input, which the table shows as an empty expected
 * string. toIso prints milliseconds, or microseconds when they are not whole milliseconds.
 * writeIso must give the same bytes as toIso. Further checks cover stepping across a year end, the
 * epoch-microsecond round trip and the fixed clock.
 */
#include "core/base/clock.h"
#include "core/base/datetime.h"

#include <QTest>

using qj::DateTime;

class TstDateTime : public QObject {
  Q_OBJECT
private slots:
  void iso_data() {
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("written") << "2026-01-06T00:00:00.000"
                             << "2026-01-06T00:00:00.000";
    QTest::newRow("micros") << "2026-01-06T08:09:10.123456"
                            << "2026-01-06T08:09:10.123456";
    // A fraction that is a whole number of milliseconds prints with three digits: .123000 becomes
    // .123.
    QTest::newRow("micros-zero-tail") << "2026-01-06T08:09:10.123000"
                                      << "2026-01-06T08:09:10.123";
    QTest::newRow("date-alone") << "2026-03-05"
                                << "2026-03-05T00:00:00.000";
    QTest::newRow("compact") << "20260305"
                             << "2026-03-05T00:00:00.000";
    QTest::newRow("space-minutes") << "2026-03-05 14:30"
                                   << "2026-03-05T14:30:00.000";
    // A seventh fraction digit is cut, not rounded: .1234567 gives .123456.
    QTest::newRow("long-fraction") << "2026-03-05T14:30:00.1234567"
                                   << "2026-03-05T14:30:00.123456";
    // With no offset given or with Z, the time is shifted to UTC+8: midnight UTC becomes 08:00.
    QTest::newRow("utc-to-shanghai") << "2026-03-05T00:00:00Z"
                                     << "2026-03-05T08:00:00.000";
    QTest::newRow("offset-east") << "2026-03-05T00:00:00+08:00"
                                 << "2026-03-05T00:00:00.000";
    // 00:00:00.5 at -05:30 is 05:30:00.5 UTC, and adding eight hours gives 13:30:00.500.
    QTest::newRow("offset-west-half-hour") << "2026-03-05T00:00:00.5-0530"
                                           << "2026-03-05T13:30:00.500";
    // 23:00 at -01 is 00:00 UTC on the next day, so local time is 08:00 and the year rolls over to
    // 2027.
    QTest::newRow("offset-over-day-end") << "2026-12-31T23:00:00-01"
                                         << "2027-01-01T08:00:00.000";
    // Beyond the 14 hours that named zones use, still an offset by ISO 8601.
    QTest::newRow("offset-large") << "2026-03-05T00:00:00+15:00"
                                  << "2026-03-04T17:00:00.000";
    // Hours of 24 and minutes of 60 in an offset are rejected, not carried.
    QTest::newRow("offset-hours-out") << "2026-03-05T00:00:00+24:00"
                                      << "";
    QTest::newRow("offset-minutes-out") << "2026-03-05T00:00:00+08:60"
                                        << "";
    QTest::newRow("bad-month") << "2026-13-05"
                               << "";
    // February 30 is rejected rather than rolled into March.
    QTest::newRow("bad-day") << "2026-02-30"
                             << "";
    QTest::newRow("junk") << "2026-03-05x"
                          << "";
    QTest::newRow("empty") << ""
                           << "";
  }
  void iso() {
    QFETCH(QString, in);
    QFETCH(QString, out);
    const auto dt = DateTime::parseIso(in);
    QCOMPARE(dt ? dt->toIso() : QString(), out);
  }

  // The byte form that large documents use is the ISO text exactly, also for years that
  // four digits do not hold.
  void writeIsoMatchesToIso() {
    // The samples include a default-constructed value, years above four digits and negative years.
    const DateTime samples[] = {
        DateTime(),
        DateTime::of(2026, 1, 6),
        DateTime::of(2026, 12, 31, 23, 59, 59, 999999),
        DateTime::of(2026, 3, 5, 14, 30, 12, 5000),
        DateTime::of(2026, 3, 5, 14, 30, 12, 1),
        DateTime::of(1, 1, 1),
        DateTime::of(9999, 12, 31, 23, 59, 59, 999000),
        DateTime::of(10000, 1, 1, 1, 2, 3, 4),
        DateTime::of(-44, 3, 15, 12),
        DateTime::of(-1, 12, 31),
    };
    for (const DateTime& dt : samples) {
      char buf[DateTime::kIsoBytes];
      const int n = dt.writeIso(buf);
      QCOMPARE(QString::fromLatin1(buf, n), dt.toIso());
    }
    // Every microsecond position and a spread of days.
    DateTime dt = DateTime::of(2024, 2, 28, 23, 59, 58);
    for (int i = 0; i < 5000; ++i) {
      // Each step adds i × 7919 + 1 microseconds plus 0 to 2 days, so the fraction and the date
      // keep changing.
      dt = dt.addMicros(qint64(i) * 7919 + 1).addDays(i % 3);
      char buf[DateTime::kIsoBytes];
      const int n = dt.writeIso(buf);
      QCOMPARE(QString::fromLatin1(buf, n), dt.toIso());
    }
  }

  void orderAndSteps() {
    const DateTime a = DateTime::of(2026, 12, 31, 23, 59, 59, 999999);
    // One microsecond past the year's last instant rolls to 2027 and prints .000.
    QCOMPARE(a.addMicros(1).toIso(), QStringLiteral("2027-01-01T00:00:00.000"));
    QVERIFY(a < a.addMicros(1));
    QCOMPARE(a.addMicros(1).addMicros(-2).toIso(), QStringLiteral("2026-12-31T23:59:59.999998"));
    QCOMPARE(DateTime::fromEpochMicros(a.toEpochMicros()), a);
  }

  void fixedClock() {
    const DateTime at = DateTime::of(2026, 9, 15, 10);
    qj::Clock::setFixed(at);
    QCOMPARE(qj::Clock::now(), at);
    qj::Clock::reset();
    // After reset the clock returns to real time and no longer gives the fixed instant.
    QVERIFY(qj::Clock::now() != at);
  }
};

QTEST_APPLESS_MAIN(TstDateTime)
#include "tst_datetime.moc"
