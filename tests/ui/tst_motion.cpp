#include <QElapsedTimer>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QtTest>

#include "ui/components/float_motion.h"
#include "ui/motion/anim.h"
#include "ui/motion/blurred.h"
#include "ui/motion/page_switch.h"
#include "ui/motion/stagger.h"

using namespace qj;

namespace {
QWidget* block(int w = 120, int h = 40) {
  auto* b = new QLabel("块");
  b->setFixedSize(w, h);
  return b;
}
QWidget* page() { return new QLabel("页"); }
} // namespace

class TstMotion : public QObject {
  Q_OBJECT
private slots:
  void cleanup() { Anim::setInstant(false); }

  void curves_data() {
    QTest::addColumn<int>("curve");
    QTest::addColumn<qreal>("t");
    QTest::addColumn<qreal>("v");
    QTest::newRow("out 0.5") << int(Curve::easeOutCubic) << 0.5 << 0.875;
    QTest::newRow("in 0.5") << int(Curve::easeInCubic) << 0.5 << 0.125;
    QTest::newRow("inout 0.5") << int(Curve::easeInOut) << 0.5 << 0.5;
    QTest::newRow("inout 0.25") << int(Curve::easeInOut) << 0.25 << 0.129;
    QTest::newRow("clamp high") << int(Curve::easeOutCubic) << 1.5 << 1.0;
    QTest::newRow("clamp low") << int(Curve::linear) << -1.0 << 0.0;
  }
  void curves() {
    QFETCH(int, curve);
    QFETCH(qreal, t);
    QFETCH(qreal, v);
    QVERIFY(qAbs(ease(Curve(curve), t) - v) < 0.002);
  }

  // The switch finishes running clocks and makes new ones jump to their end.
  void instantSwitch() {
    QObject owner;
    Anim a(10000, &owner);
    int done = 0;
    a.onDone = [&] { ++done; };
    a.run(0, 1);
    QVERIFY(a.running());
    Anim::setInstant(true);
    QCOMPARE(a.value(), 1.0);
    QCOMPARE(done, 1);
    a.run(1, 0);
    QCOMPARE(a.value(), 0.0);
    QCOMPARE(done, 2);
  }

  void blurredThreshold() {
    Blurred off(block(), 0.04);
    off.resize(120, 40);
    QVERIFY(!off.filtered());
    QCOMPARE(off.child()->geometry(), off.rect());
    Blurred on(block(), 0.05);
    on.resize(120, 40);
    QVERIFY(on.filtered());
    QVERIFY(!on.rect().intersects(on.child()->geometry())); // out of sight, no input
    QCOMPARE(on.frame().size(), QSize(120, 40));
  }

  // Index 0 starts 40 ms after first show and stands in place 460 ms after it; index 3 starts
  // at 175 ms.
  void staggerTiming() {
    QWidget page;
    auto* first = new Stagger(block(), 0, 12, 420, 45, &page);
    auto* fourth = new Stagger(block(), 3, 12, 420, 45, &page);
    first->setGeometry(0, 0, 120, 40);
    fourth->setGeometry(0, 50, 120, 40);
    QCOMPARE(first->delayMs(), 40);
    QCOMPARE(fourth->delayMs(), 175);
    QElapsedTimer clock;
    page.show();
    clock.start();
    QCOMPARE(first->opacity(), 0.0);
    QCOMPARE(first->offset(), 12.0);
    QCOMPARE(first->sigma(), 5.0);
    QTRY_VERIFY_WITH_TIMEOUT(first->started(), 1000);
    QVERIFY(clock.elapsed() >= 40);
    QVERIFY(!fourth->started());
    QTRY_VERIFY_WITH_TIMEOUT(fourth->started(), 1000);
    QVERIFY(clock.elapsed() >= 175);
    QTRY_VERIFY_WITH_TIMEOUT(first->settled(), 1000);
    QVERIFY(clock.elapsed() >= 460);
    QCOMPARE(first->opacity(), 1.0);
    QCOMPARE(first->offset(), 0.0);
    QVERIFY(!first->blurred()->filtered());
    QCOMPARE(first->blurred()->geometry(), first->rect());
  }

  // A block whose screen closed before its timer fired does nothing.
  void staggerClosedBeforeStart() {
    auto* page = new QWidget;
    new Stagger(block(), 5, 12, 420, 45, page);
    page->show();
    delete page;
    QTest::qWait(300);
  }

  void pageSwitch() {
    PageSwitch sw;
    sw.resize(400, 300);
    sw.show();
    auto* home = page();
    sw.setPage(home, "company/0/light");
    QVERIFY(!sw.entering()); // the first page shows at once
    QCOMPARE(home->geometry(), sw.rect());
    QVERIFY(!home->graphicsEffect());

    auto* same = page();
    sw.setPage(same, "company/0/light"); // same key: only rebuilt
    QVERIFY(!sw.entering());
    QVERIFY(!sw.hasOutgoing());

    auto* second = page();
    sw.setPage(second, "company/1/light");
    QVERIFY(sw.entering());
    QVERIFY(sw.hasOutgoing());
    QCOMPARE(second->y(), 10); // starts 10 px low
    auto* rebuilt = page();
    sw.setPage(rebuilt, "company/1/light"); // rebuilt mid-entrance: still entering
    QVERIFY(sw.entering());
    QCOMPARE(rebuilt->y(), 10);
    auto* fade = qobject_cast<QGraphicsOpacityEffect*>(rebuilt->graphicsEffect());
    QVERIFY(fade && fade->opacity() < 0.5);
    QTest::qWait(60);
    auto* third = page();
    sw.setPage(third, "company/2/light"); // within 170 ms: the outgoing page is replaced
    QTest::qWait(100);
    QVERIFY(sw.hasOutgoing()); // a fresh 170 ms exit runs for the page shown at the change
    QTRY_VERIFY_WITH_TIMEOUT(!sw.hasOutgoing(), 500);
    QTRY_VERIFY_WITH_TIMEOUT(!sw.entering(), 500);
    QCOMPARE(third->geometry(), sw.rect());
    QVERIFY(!third->graphicsEffect());
  }

  void floatBobs() {
    Float f(block());
    f.resize(f.sizeHint());
    QCOMPARE(f.height(), 48);
    f.show();
    qreal lo = 0, hi = 0;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 600) {
      QTest::qWait(30);
      lo = std::min(lo, f.offset());
      hi = std::max(hi, f.offset());
    }
    QVERIFY(lo >= -4 && hi <= 4);
    QVERIFY(lo < -3.5); // starts 4 px above its place and moves down
    QCOMPARE(f.child()->y(), int(std::round(4 + f.offset())));
    Anim::setInstant(true); // screenshots: at rest in its place
    QVERIFY(qAbs(f.offset()) < 1e-6);
  }
};

QTEST_MAIN(TstMotion)
#include "tst_motion.moc"
