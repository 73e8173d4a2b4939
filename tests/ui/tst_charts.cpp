#include <QPainter>
#include <QtTest>

#include "ui/components/ring.h"
#include "ui/components/sparkline.h"
#include "ui/motion/anim.h"

using namespace qj;

namespace {

constexpr int W = 200, H = 100;

QImage spark(const QList<qint64>& values, qreal t) {
  QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  SparkPainter{values, QColor(Qt::blue), t}.paint(p, QSizeF(W, H));
  return img;
}

bool blank(const QImage& img) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(img.pixel(x, y)))
        return false;
  return true;
}

// Topmost row in column x with a nearly opaque pixel (the line), or -1.
int lineRow(const QImage& img, int x) {
  for (int y = 0; y < img.height(); ++y)
    if (qAlpha(img.pixel(x, y)) > 200)
      return y;
  return -1;
}

QImage ring(qreal value) {
  QImage img(84, 84, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  RingPainter{value, 8, QColor(Qt::red), QColor(Qt::gray)}.paint(p, 84);
  return img;
}

} // namespace

class TstCharts : public QObject {
  Q_OBJECT
private slots:
  void cleanup() { Anim::setInstant(false); }

  void sparkDrawsNothing_data() {
    QTest::addColumn<QList<qint64>>("values");
    QTest::addColumn<qreal>("t");
    QTest::newRow("no values") << QList<qint64>{} << 1.0;
    QTest::newRow("one value") << QList<qint64>{500} << 1.0;
    QTest::newRow("t = 0") << QList<qint64>{1, 5, 3} << 0.0;
  }
  void sparkDrawsNothing() {
    QFETCH(QList<qint64>, values);
    QFETCH(qreal, t);
    QVERIFY(blank(spark(values, t)));
  }

  // Equal values run flat at 89 % of the height, with the area below the line.
  void sparkFlatSeries() {
    const QImage img = spark({7, 7, 7}, 1);
    QVERIFY(qAbs(lineRow(img, W / 2) - 0.89 * H) <= 1.5);
    QVERIFY(qAlpha(img.pixel(W / 2, H - 6)) > 0); // faded area
    QVERIFY(qAlpha(img.pixel(W / 2, 40)) == 0);   // nothing above the line
  }

  // Lowest point at 89 %, highest at 11 %, also for a series of losses.
  void sparkExtremes_data() {
    QTest::addColumn<QList<qint64>>("values");
    QTest::newRow("gains") << QList<qint64>{100, 900};
    QTest::newRow("losses") << QList<qint64>{-900, -100};
  }
  void sparkExtremes() {
    QFETCH(QList<qint64>, values);
    const QPainterPath line = SparkPainter::linePath(values, QSizeF(W, H));
    QCOMPARE(line.pointAtPercent(0), QPointF(0, 0.89 * H));
    QCOMPARE(line.pointAtPercent(1), QPointF(W, 0.11 * H));
  }

  // Half-way the line stops part-way across, with its dot at half size.
  void sparkEntrance() {
    const QList<qint64> v{1, 1, 1, 1};
    const SparkPainter half{v, Qt::blue, 0.5};
    const auto end = half.endPoint(QSizeF(W, H));
    QVERIFY(end);
    QVERIFY(qAbs(end->x() - W / 2.0) < 1);
    const QImage img = spark(v, 0.5);
    QVERIFY(lineRow(img, W / 4) > 0);
    QCOMPARE(lineRow(img, W * 3 / 4), -1);
  }

  // The drawn part is the share t of the line's length, and nothing of the line ahead of its
  // end shows (a steep series, where the rest of the line passes close to the end point).
  void sparkCutsByLength_data() {
    QTest::addColumn<qreal>("t");
    QTest::newRow("0.3") << 0.3;
    QTest::newRow("0.5") << 0.5;
    QTest::newRow("0.8") << 0.8;
  }
  void sparkCutsByLength() {
    QFETCH(qreal, t);
    const QList<qint64> v{0, 1000, 0, 1000, 0};
    const SparkPainter sp{v, Qt::blue, t};
    const qreal whole = SparkPainter::linePath(v, QSizeF(W, H)).length();
    QVERIFY(qAbs(sp.drawnPath(QSizeF(W, H)).length() - t * whole) < 0.01 * whole);
    const QPointF end = *sp.endPoint(QSizeF(W, H));
    const QImage img = spark(v, t);
    for (int x = int(end.x()) + 4; x < W; ++x)
      QCOMPARE(lineRow(img, x), -1);
    // In the end point's column the line shows only near the end point.
    const int x = int(std::floor(end.x()));
    for (int y = 0; y < H; ++y)
      if (qAbs(y - end.y()) > 5)
        QVERIFY2(qAlpha(img.pixel(x, y)) < 200, qPrintable(QString::number(y)));
  }

  void sparkRepaintRule() {
    const QList<qint64> v{1, 2};
    const SparkPainter a{v, Qt::blue, 0.5};
    QVERIFY(!SparkPainter({v, Qt::blue, 0.5}).shouldRepaint(a)); // the same list object
    QVERIFY(SparkPainter({QList<qint64>{1, 2}, Qt::blue, 0.5}).shouldRepaint(a));
    QVERIFY(SparkPainter({v, Qt::red, 0.5}).shouldRepaint(a));
    QVERIFY(SparkPainter({v, Qt::blue, 0.6}).shouldRepaint(a));
  }

  void ringValues_data() {
    QTest::addColumn<qreal>("value");
    QTest::addColumn<bool>("arcAtTopRight");
    QTest::addColumn<bool>("arcAtLeft");
    QTest::newRow("none") << 0.0 << false << false;
    QTest::newRow("quarter") << 0.25 << true << false;
    QTest::newRow("full") << 1.0 << true << true;
  }
  void ringValues() {
    QFETCH(qreal, value);
    const QImage img = ring(value);
    // Track colour (grey) where there is no arc, red where there is.
    const auto redAt = [&](int x, int y) {
      const QColor c = img.pixelColor(x, y);
      return c.red() > c.green() + 40;
    };
    const qreal R = (84 - 8) / 2.0;
    const QPoint topRight(int(42 + R * std::cos(M_PI / 4)), int(42 - R * std::sin(M_PI / 4)));
    QTEST(redAt(topRight.x(), topRight.y()), "arcAtTopRight");
    QTEST(redAt(int(42 - R), 42), "arcAtLeft");
    QVERIFY(qAlpha(img.pixel(int(42 - R), 42)) > 0); // the track is always there
  }

  void ringClampsAndAnimates() {
    Anim::setInstant(true);
    Ring over(1.4, 84, 7, Qt::red);
    QCOMPARE(over.value(), 1.0);
    Ring under(-0.3, 84, 7, Qt::red);
    QCOMPARE(under.value(), 0.0);
    over.show();
    QCOMPARE(over.drawnValue(), 1.0);
    Anim::setInstant(false);
    over.setValue(0.5); // from the drawn value to the new one
    auto* clock = over.findChild<Anim*>();
    QVERIFY(clock && clock->running());
    clock->jumpTo(0.3); // part-way, as a frame would find it
    QVERIFY(over.drawnValue() < 1.0 && over.drawnValue() > 0.5);
    clock->jumpTo(1);
    QCOMPARE(over.drawnValue(), 0.5);
  }

  void ringRepaintRule() {
    const RingPainter a{0.5, 7, Qt::red, Qt::gray};
    QVERIFY(!RingPainter({0.5, 9, Qt::red, Qt::black}).shouldRepaint(a));
    QVERIFY(RingPainter({0.6, 7, Qt::red, Qt::gray}).shouldRepaint(a));
    QVERIFY(RingPainter({0.5, 7, Qt::blue, Qt::gray}).shouldRepaint(a));
  }

  void sparklineEntrance() {
    Sparkline s({1, 5, 2}, Qt::blue, 58);
    QCOMPARE(s.painter().t, 0.0);
    s.resize(200, 58);
    s.show();
    auto* clock = s.findChild<Anim*>();
    QVERIFY(clock && clock->running());
    clock->jumpTo(0.3); // part-way, as a frame would find it
    QVERIFY(s.painter().t > 0 && s.painter().t < 1);
    clock->jumpTo(1);
    QCOMPARE(s.painter().t, 1.0);
  }
};

QTEST_MAIN(TstCharts)
#include "tst_charts.moc"
