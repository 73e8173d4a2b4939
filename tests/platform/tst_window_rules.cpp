// The main window's platform-free rules: placement, hit test, style, argument conversion.

#include "platform/window_rules/window_rules.h"

#include <QtTest>

using namespace qj;

// The metatype declarations let these types be used as QTest data columns and read back with
// QFETCH.
Q_DECLARE_METATYPE(qj::WinRect)
Q_DECLARE_METATYPE(qj::HitZone)
Q_DECLARE_METATYPE(std::u16string)

namespace qj {
// Because this overload sits in namespace qj, QCOMPARE finds it through argument lookup and prints
// a failing WinRect as (left, top, right, bottom).
char* toString(const WinRect& r) {
  return QTest::toString(
      QStringLiteral("(%1, %2, %3, %4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom));
}
} // namespace qj

namespace {
// UTF-8 results are compared as hex text, so a failure shows the exact bytes; an empty string
// gives an empty QByteArray.
QByteArray hex(const std::string& s) { return QByteArray::fromStdString(s).toHex(); }
} // namespace

class TstWindowRules : public QObject {
  Q_OBJECT

private slots:
  // The rows imply a window of 1380 x 880 at 96 dpi. The full-size row gives (1920 - 1380) / 2 =
  // 270 and (1040 - 880) / 2 = 80; at 144 dpi the window is 2070 x 1320, giving (3840 - 2070) / 2
  // = 885 and (2100 - 1320) / 2 = 390.
  void placement_data() {
    QTest::addColumn<WinRect>("work");
    QTest::addColumn<unsigned>("dpi");
    QTest::addColumn<WinRect>("expected");
    // Smaller than the window: the margins decide, 40 left and right, 30 above and below.
    QTest::newRow("1366x728 at 100%")
        << WinRect{0, 0, 1366, 728} << 96u << WinRect{40, 30, 1326, 698};
    QTest::newRow("150% on a large display")
        << WinRect{0, 0, 3840, 2100} << 144u << WinRect{885, 390, 2955, 1710};
    QTest::newRow("full size, centred")
        << WinRect{0, 0, 1920, 1040} << 96u << WinRect{270, 80, 1650, 960};
    // Work area off the origin (a taskbar at the left, a second display).
    QTest::newRow("work area not at 0,0")
        << WinRect{-1920, 40, 0, 1080} << 96u << WinRect{-1650, 120, -270, 1000};
    // Odd leftovers: integer division.
    QTest::newRow("odd leftover") << WinRect{0, 0, 1461, 941} << 96u << WinRect{40, 30, 1420, 910};
    // At 120 dpi the size is 1380 x 120 / 96 = 1725 by 880 x 120 / 96 = 1100, so the left is (2560
    // - 1725) / 2 = 417 and the top is (1400 - 1100) / 2 = 150.
    QTest::newRow("125%, truncated")
        << WinRect{0, 0, 2560, 1400} << 120u << WinRect{417, 150, 2142, 1250};
    QTest::newRow("dpi unknown counts as 100%")
        << WinRect{0, 0, 1920, 1040} << 0u << WinRect{270, 80, 1650, 960};
  }
  void placement() {
    QFETCH(WinRect, work);
    QFETCH(unsigned, dpi);
    QFETCH(WinRect, expected);
    // kWindowWidth and kWindowHeight are in 96-dpi units; centredRect scales them by dpi before it
    // fits and centres the window.
    const WinRect r = centredRect(work, kWindowWidth, kWindowHeight, dpi);
    QCOMPARE(r, expected);
  }

  // openedRect scales the origin and the size separately and adds them, so the right edge is the
  // scaled left plus the scaled width, not a scaled right edge.
  void openedRectScalesAndTruncates() {
    QCOMPARE(openedRect(kWindowOrigin, kWindowWidth, kWindowHeight, 96),
             (WinRect{60, 40, 1440, 920}));
    QCOMPARE(openedRect(kWindowOrigin, kWindowWidth, kWindowHeight, 144),
             (WinRect{90, 60, 2160, 1380}));
    // 1380 x 104 / 96 is 1495 exactly; 60 x 104 / 96 = 65, 880 x 104 / 96 = 953.33.
    QCOMPARE(openedRect(kWindowOrigin, kWindowWidth, kWindowHeight, 104),
             (WinRect{65, 43, 65 + 1495, 43 + 953}));
    // -7 x 144 / 96 = -10.5, which becomes -10, not -11.
    QCOMPARE(scaled(-7, 144), -10); // toward zero, as a cast would
  }

  void hitTest_data() {
    QTest::addColumn<unsigned>("dpi");
    QTest::addColumn<int>("dx"); // from the left edge; negative: from the right edge
    QTest::addColumn<int>("dy"); // from the top edge; negative: from the bottom edge
    QTest::addColumn<HitZone>("expected");
    // At 96 dpi the rows show a caption 40 rows high, a button band of 168 pixels at the right,
    // and a resize border 6 pixels wide.
    const unsigned s1 = 96;
    QTest::newRow("caption, 200 left of the right edge") << s1 << -200 << 30 << HitZone::caption;
    QTest::newRow("button band, 100 left of the right edge") << s1 << -100 << 30 << HitZone::client;
    QTest::newRow("last caption pixel left of the band") << s1 << -169 << 30 << HitZone::caption;
    QTest::newRow("first pixel of the band") << s1 << -168 << 30 << HitZone::client;
    // Rows 0 to 39 belong to the caption and row 40 is already client.
    QTest::newRow("last caption row") << s1 << 300 << 39 << HitZone::caption;
    QTest::newRow("below the caption") << s1 << 300 << 40 << HitZone::client;
    // Inside the caption rows outside the button band, the whole width drags, even the border
    // pixels and the top-left corner; resize zones apply there only over the button band or below
    // the caption.
    QTest::newRow("left edge inside the caption drags") << s1 << 3 << 30 << HitZone::caption;
    QTest::newRow("top-left corner inside the caption drags") << s1 << 0 << 0 << HitZone::caption;
    QTest::newRow("left edge below the caption") << s1 << 5 << 100 << HitZone::left;
    QTest::newRow("just inside the left border") << s1 << 6 << 100 << HitZone::client;
    // Over the button band the top 6 rows resize, so the buttons do not take the top edge away.
    QTest::newRow("top edge over the buttons") << s1 << -100 << 5 << HitZone::top;
    QTest::newRow("top-right corner") << s1 << -6 << 5 << HitZone::topRight;
    QTest::newRow("right edge") << s1 << -1 << 100 << HitZone::right;
    QTest::newRow("bottom-left corner") << s1 << 5 << -6 << HitZone::bottomLeft;
    QTest::newRow("bottom-right corner") << s1 << -3 << -3 << HitZone::bottomRight;
    QTest::newRow("bottom edge") << s1 << 700 << -1 << HitZone::bottom;
    QTest::newRow("just above the bottom border") << s1 << 700 << -7 << HitZone::client;
    QTest::newRow("client") << s1 << 700 << 400 << HitZone::client;
    // Each value scales by 1.5: caption 40 to 60, band 168 to 252, border 6 to 9.
    const unsigned s15 = 144; // caption 60, button band 252, border 9
    QTest::newRow("150%: caption row 59") << s15 << 300 << 59 << HitZone::caption;
    QTest::newRow("150%: row 60") << s15 << 300 << 60 << HitZone::client;
    QTest::newRow("150%: 253 left of the right edge") << s15 << -253 << 30 << HitZone::caption;
    QTest::newRow("150%: 252 left of the right edge") << s15 << -252 << 30 << HitZone::client;
    QTest::newRow("150%: left border 9") << s15 << 8 << 100 << HitZone::left;
    QTest::newRow("150%: past the border") << s15 << 9 << 100 << HitZone::client;
    QTest::newRow("150%: bottom-right corner") << s15 << -9 << -9 << HitZone::bottomRight;
    QTest::newRow("150%: top edge over the buttons") << s15 << -100 << 8 << HitZone::top;
  }
  void hitTest() {
    QFETCH(unsigned, dpi);
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(HitZone, expected);
    // A window off the origin, so edges are not confused with coordinates.
    const WinRect w{500, 300, 500 + 2070, 300 + 1320};
    // A negative offset counts back from the right or bottom edge, which is exclusive: dx = -1
    // gives x = 2570 - 1 = 2569, the last column, while dx = -200 gives 2370.
    const WinPoint p{dx < 0 ? w.right + dx : w.left + dx, dy < 0 ? w.bottom + dy : w.top + dy};
    QCOMPARE(qj::hitTest(w, p, dpi, false), expected);
  }

  // When the window is maximised, every point, including one in the caption area, is answered with
  // HitZone::standard.
  void maximisedLeavesHitTestToTheSystem() {
    const WinRect w{0, 0, 1920, 1040};
    for (const WinPoint p : {WinPoint{30, 30}, WinPoint{2, 500}, WinPoint{1919, 1039}}) {
      QCOMPARE(qj::hitTest(w, p, 96, true), HitZone::standard);
    }
  }

  // The rows show a proposed rect that overhangs the work area (by 8 or by 7 pixels) coming back
  // as exactly the work area, while one lying wholly outside it comes back unchanged.
  void maximisedClientIsTheWorkArea_data() {
    QTest::addColumn<WinRect>("proposed");
    QTest::addColumn<WinRect>("work");
    QTest::addColumn<WinRect>("client");
    const WinRect work{0, 0, 1920, 1040};
    // Windows at 100 %: 8 pixels past each edge; Wine: a smaller overhang.
    QTest::newRow("windows") << WinRect{-8, -8, 1928, 1048} << work << work;
    QTest::newRow("wine") << WinRect{-7, -7, 1927, 1047} << work << work;
    // A second monitor left of the primary one, its taskbar at the top.
    QTest::newRow("second monitor") << WinRect{-1288, 32, 8, 1088} << WinRect{-1280, 40, 0, 1080}
                                    << WinRect{-1280, 40, 0, 1080};
    QTest::newRow("off the work area")
        << WinRect{2000, 0, 2100, 100} << work << WinRect{2000, 0, 2100, 100};
  }
  void maximisedClientIsTheWorkArea() {
    QFETCH(WinRect, proposed);
    QFETCH(WinRect, work);
    QFETCH(WinRect, client);
    QCOMPARE(maximisedClientRect(proposed, work), client);
  }

  // framelessStyle clears the caption and system-menu bits and sets the listed ones; the exact
  // value checked last pins down the whole result for the overlapped-window input.
  void framelessStyleChangesOnlyItsBits() {
    const std::uint32_t overlapped = style::overlappedWindow;
    const std::uint32_t frameless = framelessStyle(overlapped);
    QCOMPARE(frameless & (style::caption | style::sysMenu), 0u);
    const std::uint32_t on = style::popup | style::visible | style::clipChildren |
                             style::thickFrame | style::minimizeBox | style::maximizeBox;
    QCOMPARE(frameless & on, on);
    // An unrelated bit (WS_DISABLED) stays as it was, on or off.
    const std::uint32_t disabled = 0x08000000;
    QCOMPARE(framelessStyle(overlapped | disabled) & disabled, disabled);
    QCOMPARE(framelessStyle(overlapped) & disabled, 0u);
    QCOMPARE(frameless, 0x92070000u);
  }

  // Valid UTF-16, surrogate pairs included, converts to UTF-8; any unpaired or reversed surrogate
  // makes the whole result empty rather than being replaced.
  void toUtf8_data() {
    QTest::addColumn<std::u16string>("text");
    QTest::addColumn<QByteArray>("utf8hex");
    QTest::newRow("ascii") << std::u16string(u"plain") << QByteArray("706c61696e");
    QTest::newRow("chinese") << std::u16string(u"青简") << QByteArray("e99d92e7ae80");
    QTest::newRow("outside the basic plane")
        << std::u16string(u"\U0001D11E\U0001F600") << QByteArray("f09d849ef09f9880");
    QTest::newRow("empty") << std::u16string() << QByteArray();
    // The literal is split after \xD800 because a hex escape would otherwise swallow the following
    // b as another hex digit.
    QTest::newRow("unpaired high surrogate") << std::u16string(u"a\xD800"
                                                               u"b")
                                             << QByteArray();
    QTest::newRow("unpaired high surrogate at the end")
        << std::u16string(u"ab\xDBFF") << QByteArray();
    QTest::newRow("unpaired low surrogate") << std::u16string(u"a\xDC00") << QByteArray();
    QTest::newRow("pair reversed") << std::u16string(u"\xDE1E\xD834") << QByteArray();
  }
  void toUtf8() {
    QFETCH(std::u16string, text);
    QFETCH(QByteArray, utf8hex);
    // ToUtf8 takes a null-terminated pointer, so the text ends at the first zero unit.
    QCOMPARE(hex(ToUtf8(text.c_str())), utf8hex);
  }

  // A null pointer gives an empty string instead of being read.
  void toUtf8OfNothingIsEmpty() {
    QCOMPARE(ToUtf8(static_cast<const char16_t*>(nullptr)), std::string());
  }

  // Text longer than kMaxTextUnits is cut at that many units; 40000 ASCII units give kMaxTextUnits
  // bytes, one byte per unit.
  void toUtf8MeasuresUpTo32767Units() {
    std::u16string longText(40000, u'x');
    QCOMPARE(ToUtf8(longText.c_str()).size(), kMaxTextUnits);
    // Cut inside a surrogate pair, the rest is not valid text.
    std::u16string cut(kMaxTextUnits - 1, u'x');
    cut += u"\U0001D11E";
    QCOMPARE(ToUtf8(cut.c_str()), std::string());
  }

  // CommandLineArguments drops argv[0] and converts the rest in order, so 5 entries give 4
  // results.
  void commandLineArgumentsSkipTheProgram() {
    const char16_t* argv[] = {u"C:\\qingjian_tallyo.exe", u"--x", u"\U0001D11E", u"a\xD800", u""};
    const std::vector<std::string> args = CommandLineArguments(argv, 5);
    QCOMPARE(args.size(), std::size_t(4));
    QCOMPARE(args[0], std::string("--x"));
    QCOMPARE(hex(args[1]), QByteArray("f09d849e"));
    QCOMPARE(args[2], std::string()); // an unpaired surrogate arrives empty
    // An empty argument stays in place as an empty string, the same as one whose conversion
    // failed.
    QCOMPARE(args[3], std::string());
    // A count of 1 leaves nothing after the program, and a null argv gives an empty list whatever
    // count is passed.
    QVERIFY(CommandLineArguments(argv, 1).empty());
    QVERIFY(CommandLineArguments(static_cast<const char16_t* const*>(nullptr), 3).empty());
  }
};

// QTEST_APPLESS_MAIN runs without an application object, because these rules need no Qt GUI.
QTEST_APPLESS_MAIN(TstWindowRules)
#include "tst_window_rules.moc"
