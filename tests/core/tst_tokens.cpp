/*
 * Exercises the shared formatting and parsing helpers: money text with grouping and an optional
 * currency sign, and amounts in capital Chinese numerals. It also covers padded numbers, date
 * strings, month arithmetic and whole-day differences. The last group parses decimal text into
 * cents under three option flags. Most checks are data-driven: each *_data slot fills a table, and
 * its partner fetches a row and compares one call's result. Both qint64 extremes appear in the
 * money, numeral and parsing tables. ZoneGuard switches the process time zone for the
 * daylight-saving test and restores it when it goes out of scope.
 */
#include "core/base/amount_parse.h"
#include "core/base/tokens.h"

#include <QTest>
#include <ctime>
#include <limits>

using qj::DateTime;

namespace {
// The magnitude of kMin does not fit in qint64, so plain negation of it would overflow.
constexpr qint64 kMin = std::numeric_limits<qint64>::min();
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

// Runs a check under another time zone and puts the old one back.
class ZoneGuard {
public:
  // Remembers whether TZ was set and to what before overriding it. tzset makes the C library
  // reread TZ, so local-time conversions use the new zone at once.
  explicit ZoneGuard(const char* zone)
      : had_(qEnvironmentVariableIsSet("TZ")), old_(qgetenv("TZ")) {
    qputenv("TZ", zone);
    tzset();
  }
  // Runs even when a failing QCOMPARE returns early, so the zone cannot leak into later tests. A
  // TZ that was unset before is unset again rather than set to empty.
  ~ZoneGuard() {
    if (had_) {
      qputenv("TZ", old_);
    } else {
      qunsetenv("TZ");
    }
    tzset();
  }

private:
  // Tells an unset TZ apart from one set to an empty value, which old_ alone cannot.
  bool had_;
  QByteArray old_;
};
} // namespace

class TstTokens : public QObject {
  Q_OBJECT
private slots:
  void money_data() {
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<bool>("symbol");
    QTest::addColumn<QString>("text");
    QTest::newRow("grouped") << qint64(123456789) << false << "1,234,567.89";
    // The minus sign goes before the currency symbol.
    QTest::newRow("negative-symbol") << qint64(-100) << true << "-¥1.00";
    QTest::newRow("zero") << qint64(0) << false << "0.00";
    QTest::newRow("cents-only") << qint64(5) << false << "0.05";
    QTest::newRow("negative-cents") << qint64(-5) << false << "-0.05";
    QTest::newRow("three-digits") << qint64(99999) << false << "999.99";
    // Grouping begins once there are four integer digits.
    QTest::newRow("four-digits-symbol") << qint64(100000) << true << "¥1,000.00";
    QTest::newRow("six-digits") << qint64(-99999999) << false << "-999,999.99";
    QTest::newRow("int64-max") << kMax << false << "92,233,720,368,547,758.07";
    // The magnitude 2^63 cents formats without overflow.
    QTest::newRow("int64-min") << kMin << true << "-¥92,233,720,368,547,758.08";
  }
  void money() {
    QFETCH(qint64, cents);
    QFETCH(bool, symbol);
    QFETCH(QString, text);
    QCOMPARE(qj::money(cents, symbol), text);
  }

  void rmbUpper_data() {
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << "零元整";
    QTest::newRow("one-yuan") << qint64(100) << "壹元整";
    QTest::newRow("jiao") << qint64(150) << "壹元伍角";
    // A zero jiao between the yuan and a nonzero fen becomes a single zero character.
    QTest::newRow("fen-after-zero-jiao") << qint64(105) << "壹元零伍分";
    QTest::newRow("fen-only") << qint64(5) << "零元零伍分";
    QTest::newRow("jiao-and-fen") << qint64(12) << "零元壹角贰分";
    QTest::newRow("minus-one-fen") << qint64(-1) << "负零元零壹分";
    // 10,005 yuan: the zeros between the wan digit and the 5 collapse into one zero.
    QTest::newRow("wan-then-small") << qint64(1000500) << "壹万零伍元整";
    QTest::newRow("all-places") << qint64(123456789) << "壹佰贰拾叁万肆仟伍佰陆拾柒元捌角玖分";
    QTest::newRow("negative") << qint64(-25000) << "负贰佰伍拾元整";
    // 1,000,100 yuan: the empty thousands place at the start of the low group is marked with one
    // zero.
    QTest::newRow("million-and-hundred") << qint64(100010000) << "壹佰万零壹佰元整";
    QTest::newRow("ten") << qint64(1000) << "壹拾元整";
    QTest::newRow("inner-zeros") << qint64(100100) << "壹仟零壹元整";
    QTest::newRow("zero-inside-group") << qint64(10100) << "壹佰零壹元整";
    QTest::newRow("trailing-zeros-in-group") << qint64(12000000) << "壹拾贰万元整";
    QTest::newRow("yi-exact") << qint64(10000000000) << "壹亿元整";
    // 100,000,001 yuan: the all-zero wan group and the leading zeros of the last group collapse
    // into one zero.
    QTest::newRow("empty-wan-group") << qint64(10000000100) << "壹亿零壹元整";
    QTest::newRow("full-low-group") << qint64(10000100000) << "壹亿零壹仟元整";
    // 1,000,000,000,001 yuan, one zhao and one yuan, with everything in between written as one
    // zero.
    QTest::newRow("zhao-to-yuan") << qint64(100000000000100) << "壹兆零壹元整";
    // Past "兆" the next group takes "京".
    QTest::newRow("jing") << qint64(1000000000000000000) << "壹京元整";
    // The largest qint64, 92,233,720,368,547,758.07 yuan, uses every group unit.
    QTest::newRow("int64-max")
        << kMax << "玖京贰仟贰佰叁拾叁兆柒仟贰佰零叁亿陆仟捌佰伍拾肆万柒仟柒佰伍拾捌元零柒分";
    QTest::newRow("int64-min")
        << kMin << "负玖京贰仟贰佰叁拾叁兆柒仟贰佰零叁亿陆仟捌佰伍拾肆万柒仟柒佰伍拾捌元零捌分";
  }
  void rmbUpper() {
    QFETCH(qint64, cents);
    QFETCH(QString, text);
    QCOMPARE(qj::rmbUpper(cents), text);
  }

  void numbersAndDates() {
    QCOMPARE(qj::two(0), QStringLiteral("00"));
    QCOMPARE(qj::two(5), QStringLiteral("05"));
    // Pads to at least two digits and never truncates.
    QCOMPARE(qj::two(123), QStringLiteral("123"));
    const DateTime d = DateTime::of(2026, 3, 5, 14, 30);
    QCOMPARE(qj::monthStr(d), QStringLiteral("2026-03"));
    QCOMPARE(qj::dateStr(d), QStringLiteral("2026-03-05"));
    // No leading zeros for month or day.
    QCOMPARE(qj::cnDate(d), QStringLiteral("2026年3月5日"));
    QCOMPARE(qj::cnDate(DateTime::of(2026, 12, 25)), QStringLiteral("2026年12月25日"));
  }

  void calendar_data() {
    QTest::addColumn<DateTime>("in");
    QTest::addColumn<int>("n");
    QTest::addColumn<DateTime>("start");
    QTest::addColumn<DateTime>("end");
    QTest::addColumn<DateTime>("added");
    // addMonths lands on the first of the target month, so 10 February plus one gives 1 March.
    // monthEnd knows leap February.
    QTest::newRow("leap-february") << DateTime::of(2024, 2, 10, 9) << 1 << DateTime::of(2024, 2, 1)
                                   << DateTime::of(2024, 2, 29) << DateTime::of(2024, 3, 1);
    // The last microsecond of a month still belongs to it; n = 0 only moves to the month's start.
    QTest::newRow("plain-february")
        << DateTime::of(2026, 2, 28, 23, 59, 59, 999999) << 0 << DateTime::of(2026, 2, 1)
        << DateTime::of(2026, 2, 28) << DateTime::of(2026, 2, 1);
    QTest::newRow("december") << DateTime::of(2026, 12, 31, 12) << 1 << DateTime::of(2026, 12, 1)
                              << DateTime::of(2026, 12, 31) << DateTime::of(2027, 1, 1);
    QTest::newRow("over-year-end") << DateTime::of(2026, 11, 30) << 3 << DateTime::of(2026, 11, 1)
                                   << DateTime::of(2026, 11, 30) << DateTime::of(2027, 2, 1);
    QTest::newRow("back-one") << DateTime::of(2026, 1, 15) << -1 << DateTime::of(2026, 1, 1)
                              << DateTime::of(2026, 1, 31) << DateTime::of(2025, 12, 1);
    // −27 months from March 2026 is two years and three months back, December 2023.
    QTest::newRow("back-over-years") << DateTime::of(2026, 3, 31) << -27 << DateTime::of(2026, 3, 1)
                                     << DateTime::of(2026, 3, 31) << DateTime::of(2023, 12, 1);
    QTest::newRow("many-ahead") << DateTime::of(2026, 1, 31) << 25 << DateTime::of(2026, 1, 1)
                                << DateTime::of(2026, 1, 31) << DateTime::of(2028, 2, 1);
    // An invalid date passes through every helper as invalid.
    QTest::newRow("invalid") << DateTime() << 1 << DateTime() << DateTime() << DateTime();
  }
  void calendar() {
    QFETCH(DateTime, in);
    QFETCH(int, n);
    QFETCH(DateTime, start);
    QFETCH(DateTime, end);
    QFETCH(DateTime, added);
    QCOMPARE(qj::monthStart(in), start);
    QCOMPARE(qj::monthEnd(in), end);
    QCOMPARE(qj::addMonths(in, n), added);
    // dayOnly keeps the date and drops the time, and leaves an invalid input invalid.
    QCOMPARE(qj::dayOnly(in), in.isValid() ? DateTime(in.date()) : DateTime());
  }

  void daysBetween_data() {
    QTest::addColumn<DateTime>("a");
    QTest::addColumn<DateTime>("b");
    QTest::addColumn<qint64>("days");
    // Counts calendar-day boundaries, not elapsed 24-hour spans: two hours across midnight is one
    // day.
    QTest::newRow("over-midnight")
        << DateTime::of(2026, 3, 1, 23) << DateTime::of(2026, 3, 2, 1) << qint64(1);
    // Within one day the result is 0 whichever endpoint is later.
    QTest::newRow("same-day-later-first")
        << DateTime::of(2026, 3, 1, 23) << DateTime::of(2026, 3, 1, 1) << qint64(0);
    QTest::newRow("itself") << DateTime::of(2026, 3, 1, 8) << DateTime::of(2026, 3, 1, 8)
                            << qint64(0);
    // From just after midnight on 2 March back to 27 February gives −3; 2026's February has 28
    // days.
    QTest::newRow("backwards") << DateTime::of(2026, 3, 2, 0, 0, 0, 1)
                               << DateTime::of(2026, 2, 27, 23) << qint64(-3);
    // 2024 includes 29 February.
    QTest::newRow("leap-year") << DateTime::of(2024, 1, 1) << DateTime::of(2025, 1, 1)
                               << qint64(366);
    // An invalid endpoint gives 0.
    QTest::newRow("invalid") << DateTime() << DateTime::of(2026, 3, 1) << qint64(0);
  }
  void daysBetween() {
    QFETCH(DateTime, a);
    QFETCH(DateTime, b);
    QFETCH(qint64, days);
    QCOMPARE(qj::daysBetween(a, b), days);
  }

  // Berlin's days of 23 and 25 hours still count as whole days.
  void daysBetweenAcrossDaylightSaving() {
    // The guard lives to the end of the test, so every check below runs in Berlin time.
    const ZoneGuard zone("Europe/Berlin");
    // 29 March 2026 is the spring-forward day, 23 hours long, yet it counts as one day.
    QCOMPARE(qj::daysBetween(DateTime::of(2026, 3, 29), DateTime::of(2026, 3, 30)), qint64(1));
    QCOMPARE(qj::daysBetween(DateTime::of(2026, 3, 28, 12), DateTime::of(2026, 4, 1, 1)),
             qint64(4));
    // 25 October 2026 is the 25-hour fall-back day; 26 October back to 23:00 on the 25th is still
    // −1.
    QCOMPARE(qj::daysBetween(DateTime::of(2026, 10, 26), DateTime::of(2026, 10, 25, 23)),
             qint64(-1));
    // The zone really is in force: that March day is 23 hours long.
    QCOMPARE(DateTime::of(2026, 3, 30).toEpochMicros() - DateTime::of(2026, 3, 29).toEpochMicros(),
             23 * 3600000000LL);
  }

  void parseCents_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("dropCommas");
    QTest::addColumn<bool>("trim");
    QTest::addColumn<bool>("exponent");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint64>("cents");
    // Rounding: the value times 100 in double arithmetic, halves away from zero.
    QTest::newRow("whole") << "12" << false << false << false << true << qint64(1200);
    QTest::newRow("fraction") << "1200.5" << false << false << false << true << qint64(120050);
    // 0.005 × 100 gives 0.5 in double arithmetic, which rounds away from zero to 1.
    QTest::newRow("half-cent-up") << "0.005" << false << false << false << true << qint64(1);
    // 1.005 is stored slightly below 1.005, so 100.4999… rounds down to 100.
    QTest::newRow("just-below-half") << "1.005" << false << false << false << true << qint64(100);
    // 0.125 is exact in binary, so 12.5 is a true half and goes to 13.
    QTest::newRow("eighth") << "0.125" << false << false << false << true << qint64(13);
    QTest::newRow("negative-half") << "-0.005" << false << false << false << true << qint64(-1);
    QTest::newRow("minus") << "-3" << false << false << false << true << qint64(-300);
    QTest::newRow("plus") << "+2.5" << false << false << false << true << qint64(250);
    QTest::newRow("point-last") << "5." << false << false << false << true << qint64(500);
    QTest::newRow("point-first") << ".5" << false << false << false << true << qint64(50);
    // Negative zero comes back as plain 0.
    QTest::newRow("minus-zero") << "-0" << false << false << false << true << qint64(0);
    // Length is not limited, and leading and trailing zeros are accepted.
    QTest::newRow("long-zeros") << "0000000000000000000000012.3400000000000000000" << false << false
                                << false << true << qint64(1234);
    // Options.
    QTest::newRow("commas-kept") << "1,000" << false << false << false << false << qint64(0);
    // dropCommas removes grouping commas before parsing; without it, as in the row above, a comma
    // is a rejected character.
    QTest::newRow("commas-dropped")
        << "1,234.5" << true << false << false << true << qint64(123450);
    // Dropping commas from ',,' leaves nothing, which is refused like empty input.
    QTest::newRow("only-commas") << ",," << true << false << false << false << qint64(0);
    QTest::newRow("spaces-kept") << " 12 " << false << false << false << false << qint64(0);
    // trim strips outer whitespace including tabs; inner whitespace is still refused, as the next
    // row shows.
    QTest::newRow("spaces-trimmed") << "\t12.5 " << false << true << false << true << qint64(1250);
    QTest::newRow("inner-space") << "1 2" << false << true << false << false << qint64(0);
    // Exponents are refused unless the option is on.
    QTest::newRow("exponent-refused") << "1e3" << false << false << false << false << qint64(0);
    QTest::newRow("exponent") << "1.5e3" << false << false << true << true << qint64(150000);
    QTest::newRow("negative-exponent") << "-25E-2" << false << false << true << true << qint64(-25);
    // Underflow to zero is accepted.
    QTest::newRow("tiny") << "1e-400" << false << false << true << true << qint64(0);
    // A zero mantissa gives 0 however large the exponent.
    QTest::newRow("zero-huge-exponent")
        << "0e99999999999999999999" << false << false << true << true << qint64(0);
    QTest::newRow("bare-exponent") << "1e" << false << false << true << false << qint64(0);
    QTest::newRow("exponent-no-mantissa") << "e5" << false << false << true << false << qint64(0);
    // Rejections.
    QTest::newRow("empty") << "" << true << true << true << false << qint64(0);
    // Like the empty row above, each rejection row turns every option on, so these inputs fail
    // under any settings. Blank text trims to empty.
    QTest::newRow("blank") << "   " << true << true << true << false << qint64(0);
    QTest::newRow("sign-only") << "-" << true << true << true << false << qint64(0);
    QTest::newRow("point-only") << "." << true << true << true << false << qint64(0);
    QTest::newRow("two-points") << "1.2.3" << true << true << true << false << qint64(0);
    QTest::newRow("two-signs") << "--1" << true << true << true << false << qint64(0);
    QTest::newRow("letters") << "12abc" << true << true << true << false << qint64(0);
    QTest::newRow("inf") << "inf" << true << true << true << false << qint64(0);
    QTest::newRow("infinity") << "-Infinity" << true << true << true << false << qint64(0);
    QTest::newRow("nan") << "nan" << true << true << true << false << qint64(0);
    QTest::newRow("hex") << "0x10" << true << true << true << false << qint64(0);
    QTest::newRow("hex-float") << "0x1p3" << true << true << true << false << qint64(0);
    QTest::newRow("decimal-comma") << "1,5" << false << true << true << false << qint64(0);
    // Only ASCII digits count.
    QTest::newRow("full-width-digit") << "１２" << true << true << true << false << qint64(0);
    // Values beyond double's range fail even with exponents allowed.
    QTest::newRow("overflow-double") << "1e400" << true << true << true << false << qint64(0);
    // 64-bit cents: 2^63 - 1024 is the largest double below 2^63.
    QTest::newRow("largest-fit") << "92233720368547748.16" << false << false << false << true
                                 << qint64(9223372036854774784);
    // The row above times 100 rounds to 2^63 − 1024 = 9,223,372,036,854,774,784, the largest
    // double below 2^63, and fits. This one times 100 is exactly 2^63, one past qint64's maximum,
    // so it is refused.
    QTest::newRow("too-large") << "92233720368547758.08" << false << false << false << false
                               << qint64(0);
    // −2^63 is both representable and in range, so the most negative value parses exactly.
    QTest::newRow("most-negative")
        << "-92233720368547758.08" << false << false << false << true << kMin;
    // −(2^63 + 2048), the next double below −2^63, is refused.
    QTest::newRow("too-negative") << "-92233720368547778.56" << false << false << false << false
                                  << qint64(0);
    // 1e17 yuan is 1e19 cents, above 2^63 ≈ 9.22e18.
    QTest::newRow("exponent-too-large") << "1e17" << false << false << true << false << qint64(0);
  }
  void parseCents() {
    QFETCH(QString, text);
    QFETCH(bool, dropCommas);
    QFETCH(bool, trim);
    QFETCH(bool, exponent);
    QFETCH(bool, ok);
    QFETCH(qint64, cents);
    // Every flag is taken from the row.
    const qj::AmountParse opts{.dropCommas = dropCommas, .trim = trim, .exponent = exponent};
    const std::optional<qint64> got = qj::parseCents(text, opts);
    // A failed parse yields an empty optional rather than a partial value.
    QCOMPARE(got.has_value(), ok);
    if (ok) {
      QCOMPARE(*got, cents);
    }
    // parseCentsOr0 falls back to 0 on failure. The cents column is 0 on every refused row, so one
    // comparison covers both outcomes.
    QCOMPARE(qj::parseCentsOr0(text, opts), cents);
  }
};

// Runs the slots without creating an application object.
QTEST_APPLESS_MAIN(TstTokens)
#include "tst_tokens.moc"
