#include <QtTest>

#include "core/base/theme.h"

#include <cmath>

using namespace qj;

namespace {

struct Rgb {
  double r, g, b;
};

// `argb` laid over the opaque `below`, as a panel's fill over the page shows.
Rgb over(Argb argb, Rgb below = {0, 0, 0}) {
  const double a = double(argb >> 24) / 255;
  const auto ch = [&](int shift, double under) {
    return a * ((argb >> shift) & 0xFF) + (1 - a) * under;
  };
  return {ch(16, below.r), ch(8, below.g), ch(0, below.b)};
}

double luminance(Rgb c) {
  const auto lin = [](double v) {
    v /= 255;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// The contrast ratio of the web's accessibility guidelines, 1 (none) to 21 (black on white).
double contrast(Rgb a, Rgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Every place text stands on: the page from one end of its gradient to the other, the toolkit's
// surface, chips, and both panel fills over either end of the page.
QList<QPair<const char*, Rgb>> surfaces(const Skin& k) {
  return {{"bgTop", over(k.bgTop)},
          {"bgBottom", over(k.bgBottom)},
          {"surface", over(k.surface)},
          {"subtle", over(k.subtle)},
          {"glass over bgTop", over(k.glass, over(k.bgTop))},
          {"glass over bgBottom", over(k.glass, over(k.bgBottom))},
          {"glassStrong over bgTop", over(k.glassStrong, over(k.bgTop))},
          {"glassStrong over bgBottom", over(k.glassStrong, over(k.bgBottom))}};
}

const QList<QPair<const char*, Argb Skin::*>> kRoles = {{"bgTop", &Skin::bgTop},
                                                        {"bgBottom", &Skin::bgBottom},
                                                        {"surface", &Skin::surface},
                                                        {"subtle", &Skin::subtle},
                                                        {"ink", &Skin::ink},
                                                        {"sub", &Skin::sub},
                                                        {"muted", &Skin::muted},
                                                        {"line", &Skin::line},
                                                        {"glass", &Skin::glass},
                                                        {"glassStrong", &Skin::glassStrong},
                                                        {"glassBorder", &Skin::glassBorder},
                                                        {"shadow", &Skin::shadow},
                                                        {"blue", &Skin::blue},
                                                        {"pink", &Skin::pink},
                                                        {"orange", &Skin::orange},
                                                        {"purple", &Skin::purple},
                                                        {"red", &Skin::red},
                                                        {"green", &Skin::green},
                                                        {"amber", &Skin::amber}};

} // namespace

class TstTheme : public QObject {
  Q_OBJECT
private slots:
  void cleanup() { Skin::setDark(false); }

  // Main text reads as body text should at the strictest level (7:1), secondary text at the
  // common one (4.5:1), and hints and captions stay legible (2:1) while they step back: on every
  // surface main text stands out more than secondary text, and that more than hints.
  void textReadsOnEverySurface_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }
  void textReadsOnEverySurface() {
    QFETCH(bool, dark);
    const Skin& k = dark ? Skin::darkSkin() : Skin::lightSkin();
    QCOMPARE(k.dark, dark);
    for (const auto& [name, surface] : surfaces(k)) {
      const double ink = contrast(over(k.ink), surface);
      const double sub = contrast(over(k.sub), surface);
      const double muted = contrast(over(k.muted), surface);
      const QByteArray where =
          QByteArray(name) + QByteArrayLiteral(": ink ") + QByteArray::number(ink, 'f', 2) +
          " sub " + QByteArray::number(sub, 'f', 2) + " muted " + QByteArray::number(muted, 'f', 2);
      QVERIFY2(ink >= 7, where.constData());
      QVERIFY2(sub >= 4.5, where.constData());
      QVERIFY2(muted >= 2, where.constData());
      QVERIFY2(ink > sub && sub > muted, where.constData());
    }
    // Text and icons on an ink fill (primary buttons, toasts) read as main text does.
    QVERIFY(contrast(over(k.onInk()), over(k.ink)) >= 7);
  }

  // Switching the scheme changes every colour, and the active scheme follows the flag.
  void switchChangesEveryRole() {
    QCOMPARE(&Skin::cur(), &Skin::lightSkin());
    for (const auto& [name, role] : kRoles)
      QVERIFY2(Skin::lightSkin().*role != Skin::darkSkin().*role, name);
    Skin::setDark(true);
    QCOMPARE(&Skin::cur(), &Skin::darkSkin());
    QVERIFY(Skin::cur().dark);
    Skin::setDark(false);
    QCOMPARE(&Skin::cur(), &Skin::lightSkin());
    // The page runs from the top end of its gradient to the bottom end in both.
    for (const Skin* k : {&Skin::lightSkin(), &Skin::darkSkin()}) {
      QCOMPARE(k->canvas().from, k->bgTop);
      QCOMPARE(k->canvas().to, k->bgBottom);
    }
  }

  // The marks that keep their colour in both schemes wear the light scheme's accents.
  void fixedAccentsEqualTheLightOnes() {
    QCOMPARE(fixed::pink, Skin::lightSkin().pink);
    QCOMPARE(fixed::blue, Skin::lightSkin().blue);
    QCOMPARE(fixed::purple, Skin::lightSkin().purple);
  }
};

QTEST_GUILESS_MAIN(TstTheme)
#include "tst_theme.moc"
