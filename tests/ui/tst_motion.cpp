#include <QElapsedTimer>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QtTest>

#include "tests/support/screen_fixture.h"
#include "ui/components/float_motion.h"
#include "ui/components/glass.h"
#include "ui/motion/anim.h"
#include "ui/motion/blurred.h"
#include "ui/motion/page_switch.h"
#include "ui/motion/stagger.h"
#include "ui/style/overhang.h"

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

  // Work that would hold up the frames waits until no clock runs; a clock that runs for ever
  // never rests and does not hold it.
  void whenResting() {
    QObject owner;
    int ran = 0;
    Anim::whenResting(&owner, [&] { ++ran; });
    QCOMPARE(ran, 1); // nothing runs: at once

    Anim endless(10000, &owner);
    endless.runForever();
    Anim a(150, &owner);
    a.run(0, 1);
    Anim::whenResting(&owner, [&] { ++ran; });
    QCOMPARE(ran, 1);
    QVERIFY(Anim::anyRunning());
    QTRY_COMPARE(ran, 2);
    QVERIFY(!a.running());
    QVERIFY(endless.running());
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
    QCOMPARE(on.frame().size(), QSize(120, 40).grownBy(on.frameMargins()));
    QVERIFY(on.frameMargins().bottom() > 0); // room for the blur to spread into
  }

  // Index 0 starts 40 ms after first show and stands in place 460 ms after it; index 3 starts
  // at 175 ms. Only lower bounds on the time: a timer never fires early, while a busy machine may
  // be late with any of them. The clock starts before show(), which starts the timers, so a
  // thread held up between the two cannot make it read short.
  void staggerTiming() {
    QWidget page;
    auto* first = new Stagger(block(), 0, 12, 420, 45, &page);
    auto* fourth = new Stagger(block(), 3, 12, 420, 45, &page);
    first->setGeometry(0, 0, 120, 40);
    fourth->setGeometry(0, 50, 120, 40);
    QCOMPARE(first->delayMs(), 40);
    QCOMPARE(fourth->delayMs(), 175);
    QElapsedTimer clock;
    clock.start();
    page.show();
    QCOMPARE(first->opacity(), 0.0);
    QCOMPARE(first->offset(), 12.0);
    QCOMPARE(first->sigma(), 5.0);
    QTRY_VERIFY(first->started());
    QVERIFY(clock.elapsed() >= 40);
    QTRY_VERIFY(fourth->started());
    QVERIFY(clock.elapsed() >= 175);
    QTRY_VERIFY(first->settled());
    QVERIFY(clock.elapsed() >= 460);
    QCOMPARE(first->opacity(), 1.0);
    QCOMPARE(first->offset(), 0.0);
    QVERIFY(!first->blurred()->filtered());
    QCOMPARE(first->blurred()->geometry(), first->rect());
  }

  // Part-way through its entrance the block stands lower than its place and blurred past its
  // edges, drawn whole: neither its bottom nor the blur is cut at the wrapper's edge. A shadow of
  // the block moves, fades and blurs with it, and stays below the block once it is in place.
  void staggerDrawsTheWholeBlock() {
    struct Solid : QWidget {
      void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
    };
    QWidget page;
    page.setAutoFillBackground(true);
    page.setPalette(QPalette(Qt::white));
    page.resize(300, 400);
    auto* solid = new Solid;
    solid->setFixedSize(120, 40);
    auto* block = new Stagger(solid, 0, 12, 420, 45, &page);
    block->setGeometry(40, 40, 120, 40);
    auto* card = new Glass({.radius = 16, .shadow = true});
    auto* shadowed = new Stagger(card, 1, 12, 420, 45, &page);
    shadowed->setGeometry(40, 200, 120, 60);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTRY_VERIFY(shadowed->started());
    for (Stagger* s : {block, shadowed})
      s->clock()->jumpTo(0.3);
    QVERIFY(block->offset() > 3 && block->sigma() > 1);
    QVERIFY(block->standIn()->isVisible());
    QVERIFY(!card->shadow()->isVisible()); // drawn in the picture of the block instead
    const QImage img = page.grab().toImage();
    const auto red = [&](int x, int y) { return qRed(img.pixel(x, y)) - qGreen(img.pixel(x, y)); };
    QVERIFY(red(100, 40 + 40 + 2) > 100); // the bottom, lowered
    QVERIFY(red(100, 40 + 40 + 6) > 0);   // the blur past it
    QVERIFY(red(40 - 2, 64) > 0);         // and past the sides
    QVERIFY(red(100, 40 + 40 + 30) == 0);
    QVERIFY(qGray(img.pixel(100, 200 + 60 + 14)) < 255); // the card's shadow
    for (Stagger* s : {block, shadowed})
      s->clock()->jumpTo(1);
    QVERIFY(block->settled());
    QVERIFY(!block->standIn()->isVisible());
    QVERIFY(card->shadow()->isVisible());
    const QImage rest = page.grab().toImage();
    QCOMPARE(qRed(rest.pixel(100, 40 + 40 + 2)), 255);
    QCOMPARE(qGreen(rest.pixel(100, 40 + 40 + 2)), 255);
    QVERIFY(qGray(rest.pixel(100, 200 + 60 + 14)) < 255);
  }

  // A block whose screen closed before its timer fired does nothing.
  void staggerClosedBeforeStart() {
    auto* page = new QWidget;
    new Stagger(block(), 5, 12, 420, 45, page);
    const int delay = page->findChild<Stagger*>()->delayMs();
    page->show();
    delete page;
    waitPast(delay); // the block's timer would have fired by now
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
    Anim* exit = nullptr;
    for (Anim* a : sw.findChildren<Anim*>())
      if (a->duration() == PageSwitch::kOutMs)
        exit = a;
    QVERIFY(exit);
    exit->jumpTo(0.4); // part-way out
    QVERIFY(sw.hasOutgoing() && sw.exitProgress() > 0);
    auto* third = page();
    sw.setPage(third, "company/2/light"); // during the exit: the outgoing page is replaced
    QVERIFY(sw.hasOutgoing());            // a fresh exit runs for the page shown at the change
    QCOMPARE(sw.exitProgress(), 0.0);
    QTRY_VERIFY(!sw.hasOutgoing());
    QTRY_VERIFY(!sw.entering());
    QCOMPARE(third->geometry(), sw.rect());
    QVERIFY(!third->graphicsEffect());
  }

  void floatBobs() {
    Float f(block());
    f.resize(f.sizeHint());
    QCOMPARE(f.height(), 48);
    f.show();
    auto* clock = f.findChild<Anim*>();
    QVERIFY(clock && clock->running());
    QVERIFY(f.offset() < -3.5); // starts 4 px above its place
    qreal last = -5;
    for (int step = 0; step <= 10; ++step) { // and moves down, within its room
      clock->jumpTo(step / 10.0);
      QVERIFY(f.offset() >= -4 && f.offset() <= 4);
      QVERIFY(f.offset() >= last);
      QCOMPARE(f.child()->y(), int(std::round(4 + f.offset())));
      last = f.offset();
    }
    QVERIFY(last > 3.5);
    clock->runForever();    // bobbing again, from where it stands
    Anim::setInstant(true); // screenshots: at rest in its place
    QVERIFY(qAbs(f.offset()) < 1e-6);
  }
};

QTEST_MAIN(TstMotion)
#include "tst_motion.moc"
