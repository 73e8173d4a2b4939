/*
 * Checks that JsonStream, which writes JSON piece by piece, gives exactly the bytes writeJson
 * gives for the matching OrderedJson tree. Random trees from a fixed seed cover every scalar kind,
 * edge doubles and all sorts of UTF-16 units. Each tree is written at indents 0 to 2, once taken
 * whole with take() and once passed through a sink callback in small pieces and joined again. The
 * other slots check that the typed calls (keys, optionals, DateTime, enums, nested begin and end)
 * and each record's writeTo match the tree built from the same values or from toJson.
 */
#include "core/books/models.h"
#include "core/json/json_stream.h"
#include "core/json/json_writer.h"

#include <QRandomGenerator>
#include <QTest>

#include <bit>
#include <cmath>
#include <iterator>
#include <limits>

using namespace qj;

namespace {

// With no sink given, the stream keeps every byte, and take() hands them all back.
QByteArray streamed(const OrderedJson& v, int indent) {
  JsonStream s(indent);
  s.value(v);
  return s.take();
}

// The same, drained in pieces of `piece` bytes and joined again.
QByteArray drained(const OrderedJson& v, int indent, qsizetype piece) {
  QByteArray joined;
  int pieces = 0;
  // The third argument sets the piece size for the callback, and flush() passes on what is left.
  // Nothing may then remain for take(), or the returned sentinel text fails the comparison.
  JsonStream s(
      indent,
      [&](QByteArrayView bytes) {
        joined.append(bytes);
        ++pieces;
      },
      piece);
  s.value(v);
  s.flush();
  // Bytes still held after flush would be lost to a caller that reads only through the sink, so
  // they count as a failure here.
  if (s.take().size() != 0) {
    return "not all drained";
  }
  return joined;
}

// Text made of every kind of UTF-16 unit: ASCII, the characters that are escaped, controls,
// two- and three-byte characters, surrogate pairs and lone surrogates.
QString randomText(QRandomGenerator& rng) {
  // Units are drawn one at a time, so surrogate halves land paired or alone purely by chance.
  static const char16_t units[] = {u'a',   u'Z',   u'0',   u' ',   u'"',   u'\\', u'/',   u'\b',
                                   u'\f',  u'\n',  u'\r',  u'\t',  0x01,   0x1f,  0x00,   0x7f,
                                   0x80,   0xe9,   0x7ff,  0x800,  u'记',  u'·',  0xfffd, 0xffff,
                                   0xd83d, 0xde00, 0xdbff, 0xdc00, 0xd800, 0xdfff};
  QString s;
  // bounded(12) gives 0 to 11 units, so the empty string is one of the outcomes.
  const int n = int(rng.bounded(12));
  for (int i = 0; i < n; ++i) {
    s += QChar(units[rng.bounded(int(std::size(units)))]);
  }
  return s;
}

OrderedJson randomValue(QRandomGenerator& rng, int depth) {
  // Up to depth 3, kinds 0 to 7 can be drawn, containers included. Deeper, only kinds 0 to 5 are
  // possible, which are all scalars, so the recursion always ends.
  const int kind = int(rng.bounded(depth > 3 ? 6 : 8));
  switch (kind) {
  case 0:
    return OrderedJson();
  case 1:
    return OrderedJson(rng.bounded(2) == 1);
  case 2: {
    // Fixed extremes plus one random 64-bit pattern.
    const qint64 picks[] = {0,
                            -1,
                            42,
                            std::numeric_limits<qint64>::min(),
                            std::numeric_limits<qint64>::max(),
                            qint64(rng.generate64())};
    return OrderedJson(picks[rng.bounded(int(std::size(picks)))]);
  }
  case 3: {
    // 1e20 and 1e21, and 1e-7 and 1.5e-8, sit on either side of the point where writeJson's
    // expected output moves from plain notation to exponent notation. The random bit pattern can
    // be any double, NaN and infinities included.
    const double picks[] = {0.13,
                            0.0,
                            -0.0,
                            1.0,
                            1e20,
                            1e21,
                            1e-7,
                            1.5e-8,
                            123456.789,
                            std::nan(""),
                            std::numeric_limits<double>::infinity(),
                            std::bit_cast<double>(rng.generate64())};
    return OrderedJson(picks[rng.bounded(int(std::size(picks)))]);
  }
  case 4:
  case 5:
    return OrderedJson(randomText(rng));
  case 6: {
    OrderedJson a = OrderedJson::array();
    const int n = int(rng.bounded(4));
    for (int i = 0; i < n; ++i) {
      a.append(randomValue(rng, depth + 1));
    }
    return a;
  }
  default: {
    OrderedJson o = OrderedJson::object();
    const int n = int(rng.bounded(4));
    for (int i = 0; i < n; ++i) {
      // With at most four entries, the appended index makes each key's last character a different
      // digit. Keys therefore never repeat, and no insert falls back on an existing key.
      o.insert(randomText(rng) + QString::number(i), randomValue(rng, depth + 1));
    }
    return o;
  }
  }
}

} // namespace

class TstJsonStream : public QObject {
  Q_OBJECT
private slots:
  // Trees of every kind of value give the writer's bytes exactly, whole and drained.
  void sameBytesAsTheWriter() {
    // The fixed seed makes every run draw the same 400 trees, so a failure repeats.
    QRandomGenerator rng(20260305);
    for (int round = 0; round < 400; ++round) {
      const OrderedJson v = randomValue(rng, 0);
      for (int indent : {0, 1, 2}) {
        const QByteArray expected = writeJson(v, indent);
        QCOMPARE(streamed(v, indent), expected);
        // round % 9 cycles the piece size through 1 to 9 bytes. At size 1 every byte arrives
        // alone, so multi-byte characters and escapes are split across callbacks.
        QCOMPARE(drained(v, indent, 1 + round % 9), expected);
      }
    }
  }

  void scalarsAndEmpties() {
    // Each value stands alone at top level rather than inside a container, and the list includes
    // the qint64 minimum and an inexact double sum.
    for (const OrderedJson& v :
         {OrderedJson(), OrderedJson(true), OrderedJson(std::numeric_limits<qint64>::min()),
          OrderedJson(0.1 + 0.2), OrderedJson(u"青简"), OrderedJson::array(),
          OrderedJson::object()}) {
      QCOMPARE(streamed(v, 1), writeJson(v, 1));
    }
  }

  // The typed calls write what the tree of the same values gives.
  void typedValues() {
    // Each stream call has its insert below. An empty optional is written as null, a valid
    // DateTime as its ISO text, an invalid DateTime as the empty string, and TaxKind::surtax as
    // the text surtax.
    JsonStream s(1);
    s.beginObject();
    s.key("text");
    s.value("记 \"x\"\n");
    s.key("键 · 非 ASCII");
    s.value(QStringLiteral("值"));
    s.key(QStringLiteral("\x01"));
    s.value(std::optional<QString>());
    s.key("at");
    s.value(DateTime::of(2026, 3, 5, 14, 30, 12, 5));
    s.key("never");
    s.value(std::optional<DateTime>());
    s.key("invalid");
    s.value(DateTime());
    s.key("kind");
    s.value(TaxKind::surtax);
    s.key("int");
    s.value(-7);
    s.key("rate");
    s.value(0.13);
    s.key("list");
    // end() closes the container opened most recently, so begin and end calls must nest like the
    // brackets they write.
    s.beginArray();
    s.beginArray();
    s.end();
    s.beginObject();
    s.end();
    s.value(false);
    s.end();
    s.end();

    OrderedJson list = OrderedJson::array();
    list.append(OrderedJson::array()).append(OrderedJson::object()).append(false);
    OrderedJson o = OrderedJson::object();
    o.insert("text", "记 \"x\"\n")
        .insert("键 · 非 ASCII", u"值")
        .insert(QStringLiteral("\x01"), nullptr)
        .insert("at", DateTime::of(2026, 3, 5, 14, 30, 12, 5).toIso())
        .insert("never", nullptr)
        .insert("invalid", "")
        .insert("kind", "surtax")
        .insert("int", -7)
        .insert("rate", 0.13)
        .insert("list", list);
    QCOMPARE(s.take(), writeJson(o, 1));
  }

  // A record streamed inside a document equals its tree written there.
  void recordsInPlace() {
    Voucher v;
    v.id = "v1";
    v.date = DateTime::of(2026, 1, 6, 9, 30, 0, 123456);
    v.no = 3;
    v.lines = {{"1001", "提现 \"备用金\"\t", 50000, 0}, {"100201", "", 0, 50000}};
    v.attachment = "a.pdf";
    Invoice in;
    in.id = "inv1";
    in.rate = std::numeric_limits<double>::quiet_NaN(); // stored as 0
    in.voucherId = std::nullopt;

    JsonStream s(1);
    s.beginObject();
    s.key("a");
    s.beginArray();
    // writeTo writes one value into the open array, placed after its neighbours with the commas
    // and indentation the tree would give at that depth.
    v.writeTo(s);
    in.writeTo(s);
    // A default-built voucher covers a record whose fields were never set.
    Voucher().writeTo(s);
    s.end();
    s.end();

    OrderedJson arr = OrderedJson::array();
    arr.append(v.toJson()).append(in.toJson()).append(Voucher().toJson());
    OrderedJson o = OrderedJson::object();
    o.insert("a", arr);
    QCOMPARE(s.take(), writeJson(o, 1));
  }
};

QTEST_APPLESS_MAIN(TstJsonStream)
#include "tst_json_stream.moc"
