#include <QtTest>

#include "core/base/theme.h"

using namespace qj;

class TstTheme : public QObject {
  Q_OBJECT
private slots:
  void cleanup() { Skin::setDark(false); }

  void palettes_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<Argb>("bgTop");
    QTest::addColumn<Argb>("ink");
    QTest::addColumn<Argb>("line");
    QTest::addColumn<Argb>("glass");
    QTest::addColumn<Argb>("shadow");
    QTest::addColumn<Argb>("amber");
    QTest::newRow("light") << false << Argb(0xFFFBF9F5) << Argb(0xFF1A2233) << Argb(0x1426334F)
                           << Argb(0xB8FFFFFF) << Argb(0x1F3A3F52) << Argb(0xFFD9902F);
    QTest::newRow("dark") << true << Argb(0xFF161D2E) << Argb(0xFFF3F5FA) << Argb(0x1FFFFFFF)
                          << Argb(0x9E1E2739) << Argb(0x66000000) << Argb(0xFFE7A94F);
  }
  void palettes() {
    QFETCH(bool, dark);
    const Skin& k = dark ? Skin::darkSkin() : Skin::lightSkin();
    QCOMPARE(k.dark, dark);
    QTEST(k.bgTop, "bgTop");
    QTEST(k.ink, "ink");
    QTEST(k.line, "line");
    QTEST(k.glass, "glass");
    QTEST(k.shadow, "shadow");
    QTEST(k.amber, "amber");
    QCOMPARE(k.canvas().from, k.bgTop);
    QCOMPARE(k.canvas().to, k.bgBottom);
  }

  void currentFollowsTheFlag() {
    QCOMPARE(&Skin::cur(), &Skin::lightSkin());
    Skin::setDark(true);
    QCOMPARE(&Skin::cur(), &Skin::darkSkin());
    QCOMPARE(Skin::cur().blue, Argb(0xFF7FA6F0));
    Skin::setDark(false);
    QCOMPARE(Skin::cur().blue, Argb(0xFF5B8DE8));
  }

  // White would vanish on the dark scheme's near-white ink.
  void textOnInkReads() {
    QCOMPARE(Skin::lightSkin().onInk(), Argb(0xFFFFFFFF));
    QCOMPARE(Skin::darkSkin().onInk(), Skin::darkSkin().bgTop);
    QVERIFY(Skin::darkSkin().onInk() != Skin::darkSkin().ink);
  }

  void fixedAccentsEqualTheLightOnes() {
    QCOMPARE(fixed::pink, Skin::lightSkin().pink);
    QCOMPARE(fixed::blue, Skin::lightSkin().blue);
    QCOMPARE(fixed::purple, Skin::lightSkin().purple);
  }
};

QTEST_GUILESS_MAIN(TstTheme)
#include "tst_theme.moc"
