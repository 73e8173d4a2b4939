/*
 * Fixes the exact bytes writeJson makes from OrderedJson. The checks cover layout at indents 0, 1
 * and 2, top-level scalars and empty containers, key order when a key is inserted again, string
 * escaping and double formatting. Escaped strings and finite doubles are also parsed back with
 * QJsonDocument, to show the output is valid JSON that gives back the same value.
 */
#include "core/json/json_writer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <cmath>
#include <limits>

using qj::OrderedJson;
using qj::writeJson;

namespace {
// Keys are in non-alphabetical order (z before n, b before a), so the expected text proves
// insertion order is kept. The empty containers come last to show that [] and {} stay on one line.
OrderedJson sample() {
  OrderedJson inner = OrderedJson::object();
  inner.insert("b", 2).insert("a", OrderedJson::array().append(1).append("x"));
  OrderedJson o = OrderedJson::object();
  o.insert("z", u"青简")
      .insert("n", nullptr)
      .insert("t", true)
      .insert("inner", inner)
      .insert("emptyA", OrderedJson::array())
      .insert("emptyO", OrderedJson::object());
  return o;
}
} // namespace

class TstJsonWriter : public QObject {
  Q_OBJECT
private slots:
  void layout_data() {
    QTest::addColumn<int>("indent");
    QTest::addColumn<QByteArray>("expected");
    // Each nesting level adds indent spaces, every element and key goes on its own line, and a
    // colon is followed by one space. With indent 0 there are no spaces or newlines at all.
    QTest::newRow("one space") << 1
                               << QByteArray("{\n"
                                             " \"z\": \"青简\",\n"
                                             " \"n\": null,\n"
                                             " \"t\": true,\n"
                                             " \"inner\": {\n"
                                             "  \"b\": 2,\n"
                                             "  \"a\": [\n"
                                             "   1,\n"
                                             "   \"x\"\n"
                                             "  ]\n"
                                             " },\n"
                                             " \"emptyA\": [],\n"
                                             " \"emptyO\": {}\n"
                                             "}");
    QTest::newRow("two spaces") << 2
                                << QByteArray("{\n"
                                              "  \"z\": \"青简\",\n"
                                              "  \"n\": null,\n"
                                              "  \"t\": true,\n"
                                              "  \"inner\": {\n"
                                              "    \"b\": 2,\n"
                                              "    \"a\": [\n"
                                              "      1,\n"
                                              "      \"x\"\n"
                                              "    ]\n"
                                              "  },\n"
                                              "  \"emptyA\": [],\n"
                                              "  \"emptyO\": {}\n"
                                              "}");
    QTest::newRow("compact") << 0
                             << QByteArray(
                                    "{\"z\":\"青简\",\"n\":null,\"t\":true,\"inner\":{\"b\":2,"
                                    "\"a\":[1,\"x\"]},\"emptyA\":[],\"emptyO\":{}}");
  }
  void layout() {
    QFETCH(int, indent);
    QFETCH(QByteArray, expected);
    QCOMPARE(writeJson(sample(), indent), expected);
  }

  void topLevelScalarsAndEmpties() {
    QCOMPARE(writeJson(OrderedJson::array(), 1), QByteArray("[]"));
    QCOMPARE(writeJson(OrderedJson::object(), 2), QByteArray("{}"));
    QCOMPARE(writeJson(OrderedJson(), 1), QByteArray("null"));
    // The qint64 minimum, whose size no positive qint64 can hold, is still written with all its
    // digits.
    QCOMPARE(writeJson(OrderedJson(std::numeric_limits<qint64>::min()), 1),
             QByteArray("-9223372036854775808"));
  }

  void insertKeepsFirstPosition() {
    OrderedJson o;
    // Inserting a for the second time replaces its value in place, so a keeps its place before b
    // and now holds 3.
    o.insert("a", 1).insert("b", 2).insert("a", 3);
    QCOMPARE(writeJson(o, 0), QByteArray("{\"a\":3,\"b\":2}"));
    QCOMPARE(o.keys(), QStringList({"a", "b"}));
    // find gives something falsy for a missing key and a usable entry for a present one.
    QVERIFY(o.find("b") && o.find("b")->toInteger() == 2);
    QVERIFY(!o.find("c"));
  }

  void escaping_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("expected");
    // A slash is left as it is; only the quote and the backslash get a backslash in front.
    QTest::newRow("quote, backslash")
        << QStringLiteral("a\"b\\c/") << QByteArray("\"a\\\"b\\\\c/\"");
    QTest::newRow("short escapes")
        << QStringLiteral("\b\f\n\r\t") << QByteArray("\"\\b\\f\\n\\r\\t\"");
    QTest::newRow("other controls") << QString(QChar(0x01)) + QChar(0x1f) + QChar(0x00)
                                    << QByteArray("\"\\u0001\\u001f\\u0000\"");
    QTest::newRow("non-ASCII raw")
        << QStringLiteral("记-12 · ¥ 😀") << QByteArray("\"记-12 · ¥ 😀\"");
    QTest::newRow("DEL raw") << QStringLiteral("\x7f") << QByteArray("\"\x7f\"");
    QTest::newRow("lone surrogate")
        << QString(QChar(0xd800)) + QLatin1Char('x') << QByteArray("\"\\ud800x\"");
  }
  void escaping() {
    QFETCH(QString, text);
    QFETCH(QByteArray, expected);
    const QByteArray out = writeJson(OrderedJson(text), 1);
    QCOMPARE(out, expected);
    // And it reads back as the same text.
    const QByteArray wrapped = "[" + out + "]";
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(wrapped, &err);
    QCOMPARE(err.error, QJsonParseError::NoError);
    QCOMPARE(doc.array().at(0).toString(), text);
  }

  void doubles_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("expected");
    // Integral values keep a trailing .0 so they read back as doubles. Notation stays plain up to
    // 1e20 and down to 1e-7 and turns to exponent form beyond that. The shortest digits that
    // round-trip are used, so 0.1 + 0.2 shows all 17.
    QTest::newRow("rate") << 0.13 << QByteArray("0.13");
    QTest::newRow("zero") << 0.0 << QByteArray("0.0");
    QTest::newRow("one") << 1.0 << QByteArray("1.0");
    QTest::newRow("negative") << -0.5 << QByteArray("-0.5");
    QTest::newRow("sum") << 0.1 + 0.2 << QByteArray("0.30000000000000004");
    QTest::newRow("large integral") << 1e20 << QByteArray("100000000000000000000.0");
    QTest::newRow("huge") << 1e21 << QByteArray("1e+21");
    QTest::newRow("small plain") << 1e-7 << QByteArray("0.0000001");
    QTest::newRow("tiny") << 1.5e-8 << QByteArray("1.5e-08");
    QTest::newRow("max") << std::numeric_limits<double>::max()
                         << QByteArray("1.7976931348623157e+308");
    // NaN and infinity have no JSON form and are written as null, so only finite values are parsed
    // back.
    QTest::newRow("nan") << std::nan("") << QByteArray("null");
    QTest::newRow("inf") << std::numeric_limits<double>::infinity() << QByteArray("null");
  }
  void doubles() {
    QFETCH(double, value);
    QFETCH(QByteArray, expected);
    const QByteArray out = writeJson(OrderedJson(value), 1);
    QCOMPARE(out, expected);
    if (std::isfinite(value)) {
      const QJsonDocument doc = QJsonDocument::fromJson("[" + out + "]");
      // QCOMPARE on doubles allows a tiny relative difference, so this confirms the value and not
      // its exact bits.
      QCOMPARE(doc.array().at(0).toDouble(), value);
    }
  }
};

QTEST_APPLESS_MAIN(TstJsonWriter)
#include "tst_json_writer.moc"
