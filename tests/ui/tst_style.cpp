#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QToolTip>
#include <QtTest>

#include "tests/support/ink.h"
#include "ui/style/app_style.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

#include <QPainter>
#include <cmath>

using namespace qj;

namespace {

QImage drawn(const TextStyle& s, const QString& text, qreal boxHeight) {
  QImage img(400, 200, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  drawText(p, QRectF(10, 100 - boxHeight / 2, 380, boxHeight), Qt::AlignLeft | Qt::AlignVCenter,
           text, s.withColor(Qt::black));
  return img;
}

// `c` laid over the opaque `below`.
QColor over(const QColor& c, const QColor& below) {
  const float a = c.alphaF();
  return QColor::fromRgbF(a * c.redF() + (1 - a) * below.redF(),
                          a * c.greenF() + (1 - a) * below.greenF(),
                          a * c.blueF() + (1 - a) * below.blueF());
}

// The contrast ratio of the web's accessibility guidelines, 1 (none) to 21.
qreal contrast(const QColor& a, const QColor& b) {
  const auto lum = [](const QColor& c) {
    const auto lin = [](qreal v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
  };
  const qreal la = lum(a), lb = lum(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

class TstStyle : public QObject {
  Q_OBJECT
private slots:
  void cleanup() { Skin::setDark(false); }

  void txtDefaults() {
    const TextStyle s = txt(12.5);
    QCOMPARE(s.font.family(), QStringLiteral("MiSans"));
    QCOMPARE(s.size(), 12.5);
    QCOMPARE(s.font.weight(), QFont::Normal);
    QCOMPARE(s.color, col(Skin::lightSkin().ink));
    QVERIFY(s.tabular);
    QCOMPARE(s.font.letterSpacing(), 0.0);
    // Only what the style sets is marked set; the rest comes from the surrounding font.
    QFont outer;
    outer.setItalic(true);
    QVERIFY(s.font.resolve(outer).italic());
  }

  // The colour is the ink of the palette active at the time of the call.
  void txtInkAtCallTime() {
    const TextStyle light = txt(13);
    Skin::setDark(true);
    const TextStyle dark = txt(13, QColor(), 1.4, -0.2, false, 600);
    QCOMPARE(light.color, col(Skin::lightSkin().ink));
    QCOMPARE(dark.color, col(Skin::darkSkin().ink));
    QCOMPARE(dark.font.weight(), QFont::DemiBold);
    QCOMPARE(dark.lineBox(), 13 * 1.4);
    QVERIFY(qAbs(dark.font.letterSpacing() + 0.2) <= 1.0 / 64); // fixed-point 1/64 px
    QVERIFY(!dark.tabular);
  }

  // A line height sets the spacing; descenders, commas and brackets that reach past the line box
  // are drawn in full.
  void lineHeightNeverCrops_data() {
    QTest::addColumn<qreal>("size");
    QTest::addColumn<qreal>("height");
    QTest::addColumn<int>("weight");
    QTest::newRow("tag") << 11.0 << 1.2 << 500;
    QTest::newRow("label") << 11.5 << 1.3 << 400;
    QTest::newRow("section title") << 15.0 << 1.2 << 600;
    QTest::newRow("key cap") << 10.0 << 1.2 << 400;
    QTest::newRow("tight") << 13.0 << 1.0 << 400;
  }
  void lineHeightNeverCrops() {
    QFETCH(qreal, size);
    QFETCH(qreal, height);
    QFETCH(int, weight);
    const TextStyle s = txt(size, QColor(), height, 0, true, weight);
    for (const QString& text :
         {QStringLiteral("gjpqy, (Qy) [gj]"), QStringLiteral("（账）「简」，页")}) {
      const qint64 whole = plainInk(s, text);
      QVERIFY(whole > 0);
      QCOMPARE(ink(drawn(s, text, s.lineBox())), whole);
    }
  }

  // Lines break at spaces and between CJK characters, and keep explicit breaks.
  void wrapsText() {
    const TextStyle s = txt(12.5);
    const QString latin = QStringLiteral("could not write the data file because the disk is full");
    const QStringList lines = wrapText(s, latin, 120);
    QVERIFY(lines.size() > 2);
    for (const QString& l : lines) {
      QVERIFY2(textWidth(s, l) <= 120, qPrintable(l));
      QVERIFY(!l.endsWith(' '));
    }
    QCOMPARE(lines.join(' '), latin);
    // The breaks are kept per text, font and width: asked again they are the same, and another
    // width or font breaks the text anew.
    QCOMPARE(wrapText(s, latin, 120), lines);
    QVERIFY(wrapText(s, latin, 240).size() < lines.size());
    QVERIFY(wrapText(txt(20), latin, 120).size() > lines.size());
    const QString cjk = QStringLiteral("保存失败：磁盘已满，请清理空间后重试");
    const QStringList cjkLines = wrapText(s, cjk, 60);
    QVERIFY(cjkLines.size() > 2);
    QCOMPARE(cjkLines.join(QString()), cjk);
    QCOMPARE(wrapText(s, "a\n\nb", 200), QStringList({"a", "", "b"}));
    QCOMPARE(wrapText(s, "short", 200), QStringList({"short"}));
  }

  void fallbackTextStyle() {
    Skin::setDark(true);
    const TextStyle s = appFallbackTextStyle();
    QCOMPARE(s.color, col(Skin::darkSkin().ink));
    QCOMPARE(s.size(), 13.0);
    QCOMPARE(s.height, 1.4);
    QCOMPARE(s.font.family(), QStringLiteral("MiSans"));
  }

  void substitutesTheInstalledFont() {
    ensureFontSubstitution();
    QVERIFY2(QFont::substitutes("MiSans").contains("Noto Sans CJK SC", Qt::CaseInsensitive),
             qPrintable(QFont::substitutes("MiSans").join(",")));
    QCOMPARE(QFontInfo(txt(13).font).family(), QStringLiteral("Noto Sans CJK SC"));
  }

  void themeValues_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("skinDark");
    QTest::newRow("light") << false << false;
    QTest::newRow("dark") << true << true;
    // The system never builds it, but the brightness follows the argument.
    QTest::newRow("dark flag, light skin") << true << false;
  }
  // What the theme draws reads in its scheme: tooltip text on its fill and selected text on the
  // selection as main text does (7:1), the text cursor stands out from the field as a mark must
  // (3:1), the scroll thumb shows on the page but quieter than text, and the toolkit's colours are
  // the scheme's own.
  void themeValues() {
    QFETCH(bool, dark);
    QFETCH(bool, skinDark);
    Skin::setDark(skinDark);
    const Skin& k = Skin::cur();
    const AppTheme t = appTheme(dark);
    QCOMPARE(t.dark, dark);
    QCOMPARE(t.palette.color(QPalette::Base), col(k.surface));
    QCOMPARE(t.palette.color(QPalette::Window), col(k.bgTop));
    QCOMPARE(t.pageBackground, col(k.bgTop));
    QCOMPARE(t.palette.color(QPalette::Highlight), t.selection);
    QCOMPARE(t.dialogPalette.color(QPalette::Window).alpha(), 0); // every dialog draws its card
    const QColor field = col(k.surface), page = col(k.bgTop), ink = col(k.ink);
    QVERIFY(contrast(t.toolTipText, t.toolTipFill) >= 7);
    const QColor selected = over(t.selection, field);
    QVERIFY(contrast(ink, selected) >= 7);
    QVERIFY(selected != field);
    QVERIFY(contrast(t.cursor, field) >= 3);
    const qreal thumb = contrast(over(t.scrollThumb, page), page);
    QVERIFY(thumb > 1.2 && thumb < contrast(ink, page));
    QVERIFY(t.scrollBarExtent > 0 && t.toolTipDelayMs > 0 && t.toolTipRadius > 0);
    // The generated roles keep the seed's hue.
    QCOMPARE(t.palette.color(QPalette::Link).hslHue(), col(kSeed).hslHue());
    QVERIFY((t.palette.color(QPalette::Link).lightnessF() > 0.5) == dark);
  }

  // Applying the theme reaches the widgets: their sizes, delays and colours are the theme's.
  void appliedTheme() {
    Skin::setDark(true);
    const AppTheme t = appTheme(true);
    applyAppTheme(t);
    QVERIFY(qobject_cast<AppStyle*>(QApplication::style()));
    QCOMPARE(QApplication::palette().color(QPalette::WindowText), col(Skin::darkSkin().ink));
    QScrollBar bar(Qt::Vertical);
    QCOMPARE(bar.sizeHint().width(), t.scrollBarExtent);
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), t.toolTipDelayMs);
    QLineEdit pw;
    pw.setEchoMode(QLineEdit::Password);
    QCOMPARE(QApplication::style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, &pw),
             0x2022);
    QCOMPARE(QToolTip::palette().color(QPalette::ToolTipBase), t.toolTipFill);
  }

  // The thumb stays inside its bar, also when the bar is shorter than the thumb's minimum.
  void scrollThumbInsideTheBar_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("position");
    QTest::newRow("long, at start") << 400 << 0;
    QTest::newRow("long, at end") << 400 << 1000;
    QTest::newRow("shorter than the minimum, at start") << 10 << 0;
    QTest::newRow("shorter than the minimum, at end") << 10 << 1000;
  }
  void scrollThumbInsideTheBar() {
    QFETCH(int, length);
    QFETCH(int, position);
    AppStyle style;
    QStyleOptionSlider opt;
    opt.rect = QRect(0, 0, 6, length);
    opt.orientation = Qt::Vertical;
    opt.minimum = 0;
    opt.maximum = 1000;
    opt.pageStep = 10;
    opt.sliderPosition = position;
    const QRect thumb =
        style.subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, nullptr);
    QVERIFY2(opt.rect.contains(thumb),
             qPrintable(QStringLiteral("%1+%2").arg(thumb.top()).arg(thumb.height())));
    QVERIFY(thumb.height() >= std::min(length, 24));
  }

  void opacityScalesTheColoursOwn() {
    QCOMPARE(withOpacity(0xFFE86096, 0.16).alpha(), qRound(255 * 0.16));
    QCOMPARE(withOpacity(0x1F3A3F52, 0.5).alpha(), qRound(0x1F * 0.5));
  }

  // A large shadow is put together from the picture of a small one; it must look as the blur
  // of the whole shape does, also on a screen with twice the pixels.
  void largeShadowLooksAsTheWholeBlur_data() {
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("2x") << 2.0;
  }
  void largeShadowLooksAsTheWholeBlur() {
    QFETCH(qreal, dpr);
    const QRectF shape(60, 60, 520, 340);
    const QColor color(10, 20, 40, 90);
    const qreal blur = 26, spread = -8;
    const QPointF offset(0, 10);
    const auto canvas = [&] {
      QImage img((QSizeF(700, 520) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
      img.setDevicePixelRatio(dpr);
      img.fill(Qt::transparent);
      return img;
    };
    QImage drawn = canvas();
    {
      QPainter p(&drawn);
      drawShadow(p, shape, 30, color, blur, spread, offset);
    }
    const QRectF body = shape.adjusted(-spread, -spread, spread, spread);
    const qreal sigma = sigmaForBlur(blur);
    const qreal margin = std::ceil(sigma * 3);
    QImage mask(((body.size() + QSizeF(2 * margin, 2 * margin)) * dpr).toSize(),
                QImage::Format_ARGB32_Premultiplied);
    mask.setDevicePixelRatio(dpr);
    mask.fill(Qt::transparent);
    {
      QPainter m(&mask);
      m.setRenderHint(QPainter::Antialiasing);
      m.fillPath(superellipse(QRectF(QPointF(margin, margin), body.size()), 30 + spread), color);
    }
    QImage expected = canvas();
    {
      QPainter p(&expected);
      p.drawImage(body.topLeft() + offset - QPointF(margin, margin), blurImage(mask, sigma * dpr));
    }
    int worst = 0;
    for (int y = 0; y < drawn.height(); ++y) {
      for (int x = 0; x < drawn.width(); ++x) {
        worst = std::max(worst, std::abs(qAlpha(drawn.pixel(x, y)) - qAlpha(expected.pixel(x, y))));
      }
    }
    QVERIFY2(worst <= 3, qPrintable(QString::number(worst)));
  }
};

QTEST_MAIN(TstStyle)
#include "tst_style.moc"
