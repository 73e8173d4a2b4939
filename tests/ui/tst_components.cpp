/*
 * Qt Test checks for the shared UI components: buttons and their press states, the segmented
 * control, the counting money figure, avatars and the picture loader, glass panels with their
 * shadows and blurred backdrops, table rows, the hover lift and the input fields. Each test starts
 * with animations instant, so showing a widget lands its values at once. Tests that need a
 * part-way state turn instant off and drive the widget's child Anim clock with jumpTo. Picture
 * tests serve bytes from a local PictureServer and count its requests to see what the loader asked
 * for.
 */
#include <QBuffer>
#include <QPainter>
#include <QtTest>

#include "tests/support/ink.h"
#include "tests/support/picture_server.h"
#include "tests/support/screen_fixture.h"
#include "ui/components/app_field.h"
#include "ui/components/btn.h"
#include "ui/components/glass.h"
#include "ui/components/hover_lift.h"
#include "ui/components/image_loader.h"
#include "ui/components/label.h"
#include "ui/components/num.h"
#include "ui/components/person_avatar.h"
#include "ui/components/section_title.h"
#include "ui/components/segmented.h"
#include "ui/components/table_row_lite.h"
#include "ui/components/text_line.h"
#include "ui/motion/anim.h"
#include "ui/style/overhang.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

using namespace qj;

namespace {

// Encodes an 8×8 image of one colour as PNG bytes in memory, so a decoded picture has that colour
// at every pixel and a test can check it by sampling any point.
QByteArray png(QColor c) {
  QImage img(8, 8, QImage::Format_ARGB32);
  img.fill(c);
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return bytes;
}

} // namespace

class TstComponents : public QObject {
  Q_OBJECT
private slots:
  // With instant animations, show() and setValue() reach their end values before the next line
  // runs.
  void init() { Anim::setInstant(true); }
  // Both switches are global, so they are reset here; otherwise a dark skin or slow animations
  // would carry into the next test.
  void cleanup() {
    Anim::setInstant(false);
    Skin::setDark(false);
  }

  // The pointing-hand cursor comes with an onTap action. A right click is ignored, so the count
  // stays at 1.
  void btnTaps() {
    int taps = 0;
    Btn b({.label = "保存", .onTap = [&] { ++taps; }});
    b.show();
    QCOMPARE(b.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(&b, Qt::LeftButton);
    QCOMPARE(taps, 1);
    QTest::mouseClick(&b, Qt::RightButton);
    QCOMPARE(taps, 1);
  }

  // A tap whose action rebuilds the screen may delete the button it came from.
  void tapMayDeleteItsWidget() {
    // The QPointers turn null once their widget is deleted, so !b and !row show that the click
    // deleted the widget and then returned without touching it.
    QWidget screen;
    QPointer<Btn> b = new Btn({.label = "删除"}, &screen);
    // The action is set after construction because the lambda deletes through b, which holds the
    // button only once the constructor has returned.
    b->setParams({.label = "删除", .onTap = [&] { delete b.data(); }});
    QPointer<TableRowLite> row = new TableRowLite(
        {new TextLine("a", txt(13))}, {}, [&] { delete row.data(); }, QMargins(), &screen);
    row->setGeometry(0, 50, 200, 30);
    screen.show();
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(!b);
    QTest::mouseClick(row, Qt::LeftButton);
    QVERIFY(!row);
  }

  // A button without an action still sinks its face to 0.97 on press and springs back to 1.0 on
  // release; it only keeps the arrow cursor.
  void btnWithoutActionKeepsItsFace() {
    Btn b({.label = "导出"});
    b.show();
    QCOMPARE(b.cursor().shape(), Qt::ArrowCursor);
    QTest::mousePress(&b, Qt::LeftButton);
    QVERIFY(b.pressed());
    QCOMPARE(b.faceScale(), 0.97);
    QTest::mouseRelease(&b, Qt::LeftButton);
    QVERIFY(!b.pressed());
    QCOMPARE(b.faceScale(), 1.0);
  }

  // Leaving while pressed clears the press: releasing outside runs nothing.
  void btnLeaveWhilePressed() {
    int taps = 0;
    Btn b({.label = "过账", .onTap = [&] { ++taps; }, .primary = true});
    b.show();
    // Press at (5, 5), then move 30 px past the right edge. The press clears at once, and the
    // later release inside the button runs no tap.
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(&b, QPoint(b.width() + 30, 5));
    QVERIFY(!b.pressed());
    QCOMPARE(b.faceScale(), 1.0);
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(taps, 0);
  }

  // A press that left and came back is no tap; coming back shows the hover again.
  void btnPressLeftAndBack() {
    int taps = 0;
    Btn b({.label = "保存", .onTap = [&] { ++taps; }});
    b.show();
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(&b, QPoint(b.width() + 30, 5));
    QVERIFY(!b.hover());
    // Coming back sets hover again, but the press stays cleared, so the release below is still no
    // tap.
    QTest::mouseMove(&b, QPoint(5, 5));
    QVERIFY(b.hover());
    QVERIFY(!b.pressed());
    QTest::mouseRelease(&b, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(taps, 0);
    QTest::mousePress(&b, Qt::LeftButton, {}, QPoint(5, 5));
    // Hiding the button mid-press must clear both pressed and hover, or the next showing would
    // start in a pressed state.
    b.hide(); // a press cut short by the screen going away
    QVERIFY(!b.pressed());
    QVERIFY(!b.hover());
  }

  // Primary faces are filled; the label reads in both schemes.
  void btnFaces_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("danger");
    QTest::newRow("light") << false << false;
    QTest::newRow("dark") << true << false;
    QTest::newRow("dark danger") << true << true;
  }
  void btnFaces() {
    QFETCH(bool, dark);
    QFETCH(bool, danger);
    Skin::setDark(dark);
    Btn b({.label = "■■■■", .primary = true, .danger = danger});
    b.resize(b.sizeHint());
    const QImage img = b.grab().toImage();
    const Skin& k = Skin::cur();
    // Column 6 of the middle row lies in the filled face before the label starts: red for danger,
    // ink otherwise.
    QCOMPARE(img.pixelColor(6, img.height() / 2).rgb(), col(danger ? k.red : k.ink).rgb());
    // Somewhere in the label the colour on the fill shows.
    const QRgb want = danger ? qRgb(255, 255, 255) : col(k.onInk()).rgb();
    bool found = false;
    for (int x = 0; x < img.width() && !found; ++x)
      found = img.pixelColor(x, img.height() / 2).rgb() == want;
    QVERIFY(found);
  }

  void segmentedReportsTheTap() {
    QList<int> got;
    // Starts with segment 1 selected; the callback receives each tapped index.
    Segmented s({"销项", "进项", "全部"}, 1, [&](int i) { got << i; });
    s.resize(s.sizeHint());
    s.show();
    QTest::mouseClick(&s, Qt::LeftButton, {}, s.segmentRect(2).center().toPoint());
    QTest::mouseClick(&s, Qt::LeftButton, {}, s.segmentRect(1).center().toPoint());
    QCOMPARE(got, QList<int>({2, 1})); // the selected one too
    QCOMPARE(s.selected(), 1);         // the screen decides what is selected
    s.setSelected(2);
    QCOMPARE(s.selected(), 2);
    // A click at (1, 1) lands outside every segment rect, so the callback does not run and got
    // keeps its two entries.
    QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(1, 1)); // outside every segment
    QCOMPARE(got.size(), 2);
  }

  // Values are in cents and shown with two decimals and comma groups: 123456789 becomes
  // 1,234,567.89, -5 becomes -0.05. The qint64 maximum checks that formatting the largest value
  // still gives every digit.
  void numLandsOnItsValue_data() {
    QTest::addColumn<qint64>("cents");
    QTest::addColumn<QString>("text");
    QTest::newRow("positive") << qint64(123456789) << "1,234,567.89";
    QTest::newRow("negative") << qint64(-5) << "-0.05";
    QTest::newRow("zero") << qint64(0) << "0.00";
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "92,233,720,368,547,758.07";
  }
  void numLandsOnItsValue() {
    QFETCH(qint64, cents);
    // The second argument is passed through unchanged; the test only looks at the text.
    Num n(cents, 20);
    QCOMPARE(n.text(), QStringLiteral("0.00")); // counts from 0 when first shown
    n.show();
    QTEST(n.text(), "text");
  }

  void numCounts() {
    // Instant is turned off here so the count runs on the Anim clock and can be stopped part-way.
    Anim::setInstant(false);
    Num n(-100000, 20);
    n.show();
    auto* clock = n.findChild<Anim*>();
    QVERIFY(clock && clock->running());
    clock->jumpTo(0.3);                                      // part-way, as a frame would find it
    // At 0.3 of the way from 0 to -100000, the shown cents lie strictly between the two, and the
    // text already carries the minus sign.
    QVERIFY(n.shownCents() < 0 && n.shownCents() > -100000); // counts down from 0
    QVERIFY(n.text().startsWith('-'));
    clock->jumpTo(1);
    QCOMPARE(n.text(), QStringLiteral("-1,000.00"));
    n.setValue(50); // a kept figure moves from what it shows
    QVERIFY(clock->running());
    clock->jumpTo(0.3);
    // The second count starts from -100000, the value shown after the first count, so at 0.3 it
    // lies between that and 50.
    QVERIFY(n.shownCents() > -100000 && n.shownCents() < 50);
    clock->jumpTo(1);
    QCOMPARE(n.text(), QStringLiteral("0.50"));
  }

  // The initial is the first character of the name once blanks are skipped; a blank or empty name
  // falls back to the fixed initial in the data. The emoji row keeps the thumbs-up and its
  // skin-tone modifier together, two code points taken as one initial.
  void avatarInitial_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("initial");
    QTest::newRow("name") << "陈思源"
                          << "陈";
    QTest::newRow("blanks") << "   "
                            << "我";
    QTest::newRow("empty") << ""
                           << "我";
    QTest::newRow("leading blank") << " test"
                                   << "t";
    QTest::newRow("emoji") << "👍🏽好"
                           << "👍🏽";
  }
  void avatarInitial() {
    QFETCH(QString, name);
    QTEST(PersonAvatar::initial(name), "initial");
  }

  void avatarLoadsAPicture() {
    PictureServer server;
    server.body = png(Qt::green);
    // The cache is shared across tests, so it is cleared to make this avatar really fetch from the
    // server.
    ImageLoader::shared().clearCache();
    PersonAvatar a(server.url("/a.png"), "陈", 40, 12);
    QVERIFY(!a.showsPicture());
    // The load is asynchronous: the avatar shows its initial at first, and QTRY_VERIFY waits until
    // the picture arrives.
    QTRY_VERIFY(a.showsPicture());
    // The raw request text must carry no cookie header.
    QVERIFY(!server.allRequests.toLower().contains("cookie"));
    const QImage img = a.grab().toImage();
    QCOMPARE(img.pixelColor(20, 20).rgb(), QColor(Qt::green).rgb());
    // A second avatar of the same address takes the kept picture.
    PersonAvatar b(server.url("/a.png"), "陈", 40, 12);
    // The second avatar shows the picture at once, and the request count stays at 1, so it came
    // from the cache and not from a second fetch.
    QVERIFY(b.showsPicture());
    QCOMPARE(server.requests, 1);
  }

  // Failures and refusals keep the face; these loads are held to the server's origin.
  void avatarFallsBack_data() {
    // The rows cover a body that is no image, a claimed length one byte over kMaxBytes, a file
    // URL, and a URL on another host and port than the server's origin.
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("claimed");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("not a picture") << "/x" << qint64(-1) << QByteArray("hello");
    QTest::newRow("too large") << "/big" << qint64(ImageLoader::kMaxBytes + 1) << png(Qt::red);
    QTest::newRow("file address") << "file:///etc/passwd" << qint64(-1) << QByteArray();
    QTest::newRow("another origin") << "http://127.0.0.2:9/a.png" << qint64(-1) << png(Qt::red);
  }
  void avatarFallsBack() {
    QFETCH(QString, path);
    QFETCH(qint64, claimed);
    QFETCH(QByteArray, body);
    PictureServer server;
    server.body = body;
    server.claimedLength = claimed;
    // Options with the server's origin hold every load in this test to that scheme, host and port.
    const ImageLoader::Options source{QUrl(server.origin())};
    bool done = false;
    QImage got(1, 1, QImage::Format_ARGB32);
    QObject receiver;
    // Paths starting with '/' are served by the local server; the other rows are full URLs used as
    // they stand.
    const QString url = path.startsWith('/') ? server.url(path) : path;
    ImageLoader::shared().load(
        url, &receiver,
        [&](const QImage& img) {
          done = true;
          got = img;
        },
        source);
    // The callback runs on failure too, with a null image, so waiting for done covers every row.
    QTRY_VERIFY(done);
    QVERIFY(got.isNull());
    PersonAvatar a(url, "陈", 40, 12, nullptr, source);
    // The avatar gets 50 ms to load and must still show its initial.
    QTest::qWait(50);
    QVERIFY(!a.showsPicture());
  }

  // A load held to an origin follows redirects only while they keep its scheme, host and port;
  // one without that rule follows them as before. "{A}" is the first server's origin, "{B}"
  // another server's, "{port}" the first one's port; hop i answers "/hop<i>".
  void pictureRedirects_data() {
    // In the held rows, three redirects still load and a fourth fails. A redirect that leaves the
    // origin and comes back also fails.
    QTest::addColumn<bool>("held");
    QTest::addColumn<QStringList>("hops");
    QTest::addColumn<bool>("loads");
    QTest::newRow("on the origin") << true << QStringList{"{A}/a.png"} << true;
    QTest::newRow("relative") << true << QStringList{"/a.png"} << true;
    QTest::newRow("three hops") << true << QStringList{"/hop1", "/hop2", "/a.png"} << true;
    QTest::newRow("one hop too many")
        << true << QStringList{"/hop1", "/hop2", "/hop3", "/a.png"} << false;
    QTest::newRow("another port") << true << QStringList{"{B}/a.png"} << false;
    QTest::newRow("another host name")
        << true << QStringList{"http://localhost:{port}/a.png"} << false;
    QTest::newRow("another scheme")
        << true << QStringList{"https://127.0.0.1:{port}/a.png"} << false;
    QTest::newRow("away and back") << true << QStringList{"{B}/hop1", "{A}/a.png"} << false;
    QTest::newRow("not held, another port") << false << QStringList{"{B}/a.png"} << true;
  }
  void pictureRedirects() {
    QFETCH(bool, held);
    QFETCH(QStringList, hops);
    QFETCH(bool, loads);
    PictureServer a, b;
    a.body = b.body = png(Qt::green);
    // Request i to "/hop<i>" is redirected to hops[i], so asking for "/hop0" walks the chain in
    // order until a hop names "/a.png".
    for (qsizetype i = 0; i < hops.size(); ++i) {
      QString to = hops[i];
      to.replace("{A}", a.origin()).replace("{B}", b.origin());
      to.replace("{port}", QString::number(a.serverPort()));
      // A hop may lead to either server: both know the whole chain.
      a.redirects.insert(QStringLiteral("/hop%1").arg(i), to);
      b.redirects.insert(QStringLiteral("/hop%1").arg(i), to);
    }
    ImageLoader::shared().clearCache(); // a port may come back in a later row
    ImageLoader::Options source;
    // Options without an origin leave the load unheld, so it follows redirects to any server.
    if (held)
      source.origin = QUrl(a.origin());
    std::optional<QImage> got;
    QObject receiver;
    ImageLoader::shared().load(
        a.url("/hop0"), &receiver, [&](const QImage& img) { got = img; }, source);
    // A refused load also calls back, with a null image, so has_value becomes true either way, and
    // isNull tells the two outcomes apart.
    QTRY_VERIFY(got.has_value());
    QCOMPARE(!got->isNull(), loads);
    if (held)
      QCOMPARE(b.requests, 0); // the other origin is never asked
    if (!loads)
      QVERIFY(!a.paths.contains("/a.png"));
  }

  // Captions at their own height show every glyph whole.
  void captionsKeepTheirInk_data() {
    QTest::addColumn<QString>("kind");
    for (const char* kind : {"label", "field caption", "section title", "two lines"})
      QTest::newRow(kind) << QString::fromLatin1(kind);
  }
  void captionsKeepTheirInk() {
    QFETCH(QString, kind);
    // The text mixes descenders, parentheses, full-width brackets and a CJK glyph, so ink that
    // reaches past the line box in any direction is covered.
    const QString text = QStringLiteral("gjpqy, (Qy) 【账】");
    AppField field({.label = text});
    SectionTitle section(text);
    Label label(text);
    TextLine lines(text + "\n" + text, txt(11, QColor(), 1.2));
    // Each kind picks the TextLine to check. The field's caption is found by its object name
    // "fieldLabel", the section title's caption as its TextLine child.
    TextLine* caption = kind == "label"           ? &label
                        : kind == "field caption" ? field.findChild<TextLine*>("fieldLabel")
                        : kind == "section title" ? section.findChild<TextLine*>()
                                                  : &lines;
    QVERIFY(caption);
    caption->resize(caption->sizeHint());
    // At its size hint, the caption must draw the same ink as plainInk gives for its style and
    // text, so a clipped descender or bracket would make the two differ.
    QCOMPARE(ink(*caption), plainInk(caption->style(), caption->text()));
  }

  void sectionTitleHint() {
    SectionTitle plain("待办");
    QVERIFY(!plain.hintPill());
    QVERIFY(plain.toolTip().isEmpty());
    // A second argument adds the hint pill and puts the same text in the tooltip.
    SectionTitle hinted("申报通道", "数据出厂前可校验");
    QVERIFY(hinted.hintPill());
    QCOMPARE(hinted.toolTip(), QStringLiteral("数据出厂前可校验"));
  }

  void glassBackdrop_data() {
    QTest::addColumn<qreal>("blur");
    QTest::addColumn<bool>("blurs");
    QTest::newRow("none") << 0.0 << false;
    QTest::newRow("nan") << qQNaN() << false;
    QTest::newRow("blur") << 12.0 << true;
  }
  // A blur of 0 and a NaN blur both leave the panel without a backdrop. waitUntilRests waits
  // before the backdrop state is read.
  void glassBackdrop() {
    QFETCH(qreal, blur);
    QWidget window;
    window.resize(400, 300);
    auto* g = new Glass({.radius = 20, .blur = blur, .shadow = true}, nullptr, &window);
    g->setGeometry(40, 40, 200, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(waitUntilRests(&window));
    QTEST(g->blursBackdrop(), "blurs");
    QTEST(g->hasBackdrop(), "blurs");
    // The shadow sits below the panel, reaching past it.
    Overhang* shadow = g->shadow();
    QVERIFY(shadow && shadow->isVisible());
    QCOMPARE(shadow->parentWidget(), &window);
    QVERIFY(shadow->geometry().contains(g->geometry()));
    // The shadow is a sibling of the panel directly before it among the window's children, so it
    // sits under the panel in the stacking order.
    QCOMPARE(window.children().indexOf(shadow) + 1, window.children().indexOf(g));
  }

  // A shadowed panel that fills a parent without margin keeps its shadow past the parent's edge,
  // fading away from it; a panel moved out of its parent's sight takes its shadow along.
  void glassShadowPastATightParent() {
    QWidget window;
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(Qt::white));
    window.resize(400, 320);
    auto* tight = new QWidget(&window);
    tight->setGeometry(100, 60, 200, 120);
    // The panel fills `tight` exactly, so a shadow drawn inside `tight` would be clipped away. It
    // is parented to the window instead and placed directly below `tight`.
    auto* g = new Glass({.radius = 20, .shadow = true}, nullptr, tight);
    g->setGeometry(tight->rect());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(g->shadow()->parentWidget(), &window);
    QCOMPARE(window.children().indexOf(g->shadow()) + 1, window.children().indexOf(tight));
    const auto grey = [&](int x, int y) { return qGray(window.grab().toImage().pixel(x, y)); };
    // `tight` ends at y 180. At y 182 the shadow is darker than 18 px further down, at y 200, and
    // even there it is not yet white; at y 300 only the white page shows.
    QVERIFY(grey(200, 182) < grey(200, 200));
    QVERIFY(grey(200, 200) < 255);
    QVERIFY(grey(305, 185) < 255); // past the corner too: no square edge
    QCOMPARE(grey(200, 300), 255);
    // Moving the panel a full width plus 64 px off to the left takes it out of view. Its shadow
    // hides with it and shows again once the panel is back.
    g->move(-g->width() - 64, 0); // parked, as a wrapper does while it draws a picture
    QVERIFY(!g->shadow()->isVisible());
    QCOMPARE(grey(200, 200), 255);
    g->move(0, 0);
    QVERIFY(g->shadow()->isVisible());
    delete g;
    // Deleting the panel also removes its shadow from the window.
    QVERIFY(window.findChildren<Overhang*>().isEmpty());
  }

  // The backdrop is taken and blurred at a fraction of its size: what the panel shows is the
  // plain blur of what lies behind it, thin lines and all.
  void glassBlursWhatLiesBehind_data() {
    QTest::addColumn<qreal>("blur");
    QTest::newRow("blur 12") << 12.0;
    QTest::newRow("blur 26") << 26.0;
  }
  void glassBlursWhatLiesBehind() {
    QFETCH(qreal, blur);
    // The backdrop has fine detail: staggered blue squares 48 px across, one-pixel diagonal lines
    // every 5 px and rows of text every 18 px, so any blur that drops or smears detail the wrong
    // way shows.
    struct Stripes : QWidget {
      void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(250, 250, 245));
        for (int y = 0; y < height(); y += 48)
          for (int x = (y / 48 % 2) * 48; x < width(); x += 96)
            p.fillRect(QRect(x, y, 48, 48), QColor(40, 120, 220));
        p.setPen(QPen(QColor(20, 20, 20), 1));
        for (int x = -height(); x < width(); x += 5)
          p.drawLine(x, 0, x + height(), height());
        p.setFont(txt(13, Qt::black).font);
        for (int y = 14; y < height(); y += 18)
          p.drawText(4, y, QStringLiteral("2026-03-05 记-12 销售商品 113,000.00"));
      }
    };
    Stripes window;
    window.resize(480, 360);
    const QRect at(70, 60, 320, 220);
    QLinearGradient clear(0, 0, 1, 0);
    clear.setColorAt(0, Qt::transparent);
    clear.setColorAt(1, Qt::transparent);
    // A fully transparent gradient leaves the panel's face as nothing but its blurred backdrop.
    auto* g = new Glass({.radius = 20, .blur = blur, .gradient = clear}, nullptr, &window);
    g->setGeometry(at);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The backdrop is captured before the grab, so the face holds the blur of what is behind the
    // panel.
    g->captureBackdrop();
    const QImage face = g->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);

    g->hide();
    QImage behind(window.size(), QImage::Format_ARGB32_Premultiplied);
    behind.fill(Qt::transparent);
    window.render(&behind);
    // As the panel takes it: its own place and as far around as the blur reaches in.
    const int pad = int(std::ceil(blur * 2));
    const QRect area = at.adjusted(-pad, -pad, pad, pad) & window.rect();
    const QImage expected = blurImage(behind.copy(area), blur).copy(at.translated(-area.topLeft()));
    double sum = 0;
    int worst = 0, n = 0;
    // Samples are taken every 3 px, 24 px in from each edge, which keeps them clear of the 20 px
    // rounded corners.
    for (int y = 24; y < at.height() - 24; y += 3) {
      for (int x = 24; x < at.width() - 24; x += 3) {
        const QRgb a = face.pixel(x, y), b = expected.pixel(x, y);
        for (const int d : {qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)}) {
          worst = std::max(worst, std::abs(d));
          sum += std::abs(d);
          ++n;
        }
      }
    }
    qInfo("blur %.0f: mean difference %.2f, largest %d", blur, sum / n, worst);
    // The mean channel difference must stay under 4 and the largest single difference under 32.
    QVERIFY2(sum / n < 4 && worst < 32, qPrintable(QString::number(worst)));
  }

  // With a gradient the gradient fills the panel, also when strong.
  void glassGradientWins() {
    QLinearGradient grad(0, 0, 1, 0);
    grad.setColorAt(0, Qt::red);
    grad.setColorAt(1, Qt::red);
    // With strong set, the centre pixel is still exactly the gradient's red, so nothing is mixed
    // over the gradient.
    Glass g({.radius = 0, .strong = true, .gradient = grad});
    g.resize(50, 50);
    QCOMPARE(g.grab().toImage().pixelColor(25, 25).rgb(), QColor(Qt::red).rgb());
  }

  // Content that reaches the corners is cut to the rounded shape.
  void glassClipsItsContent() {
    struct Solid : QWidget {
      void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::red); }
    };
    Glass g({.radius = 20}, new Solid);
    g.resize(120, 80);
    g.show();
    const QImage img = g.grab().toImage();
    // The centre shows the child's red, while the pixels at (1, 1) and (118, 78) fall outside the
    // 20 px rounded corners and are cut away.
    QCOMPARE(img.pixelColor(60, 40).rgb(), QColor(Qt::red).rgb());
    QVERIFY(img.pixelColor(1, 1) != QColor(Qt::red));
    QVERIFY(img.pixelColor(118, 78) != QColor(Qt::red));
    Glass inset({.radius = 20, .insets = QMargins(20, 20, 20, 20)}, new Solid);
    inset.resize(120, 80);
    inset.show();
    // 20 px insets on every side keep the child clear of the 20 px corners, so the child gets no
    // mask.
    QVERIFY(inset.child()->mask().isEmpty()); // clear of the corners: no mask
  }

  void rowTap() {
    int taps = 0;
    TableRowLite row(
        {new TextLine("a", txt(13)), new TextLine("b", txt(13))}, {1, 3}, [&] { ++taps; },
        QMargins(12, 8, 12, 8));
    row.resize(400, 40);
    row.show();
    QCOMPARE(row.cursor().shape(), Qt::PointingHandCursor);
    // The click at (300, 20) lands over a cell and the one at (2, 2) in the margins; each counts
    // as a tap, for two in all.
    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(300, 20)); // over a cell
    QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(2, 2));    // in the insets
    QCOMPARE(taps, 2);
    TableRowLite still({new TextLine("a", txt(13))}, {}, {}, QMargins());
    QCOMPARE(still.cursor().shape(), Qt::ArrowCursor);
  }

  // A row without an action leaves the press to what holds it.
  void rowWithoutActionPassesThePress() {
    // Holder counts the presses that reach the parent. A row without an action lets the press
    // through, and a row with one keeps it.
    struct Holder : QWidget {
      int presses = 0;
      void mousePressEvent(QMouseEvent*) override { ++presses; }
    } holder;
    auto* row = new TableRowLite({new TextLine("a", txt(13))}, {}, {}, QMargins(), &holder);
    auto* tapped = new TableRowLite(
        {new TextLine("b", txt(13))}, {}, [] {}, QMargins(), &holder);
    row->setGeometry(0, 0, 200, 30);
    tapped->setGeometry(0, 40, 200, 30);
    holder.show();
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(100, 15));
    QCOMPARE(holder.presses, 1);
    QTest::mouseClick(tapped, Qt::LeftButton, {}, QPoint(100, 15));
    QCOMPARE(holder.presses, 1);
  }

  // Columns follow the weights whatever their content.
  void rowColumnsShareByWeight() {
    auto* a = new TextLine("a very long text that would push", txt(13));
    auto* b = new TextLine("b", txt(13));
    TableRowLite row({a, b}, {1, 3}, {}, QMargins(0, 0, 0, 0));
    row.resize(400, 40);
    row.show();
    // With weights 1:3, a 400 px width and no margins, the cells are 100 and 300 px wide, however
    // long the first cell's text is.
    QCOMPARE(a->parentWidget()->width(), 100);
    QCOMPARE(b->parentWidget()->width(), 300);
  }

  void hoverLiftRaises() {
    int taps = 0;
    auto* child = new QWidget;
    child->setFixedSize(100, 40);
    HoverLift lift(child, [&] { ++taps; });
    lift.resize(lift.sizeHint());
    lift.show();
    // The lift adds 3 px to the child's 40 px height. The child rests at y 3 and rises to y 0
    // while hovered.
    QCOMPARE(lift.height(), 43);
    QCOMPARE(child->y(), 3);
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&lift, &enter);
    QCOMPARE(child->y(), 0);
    QTest::mouseClick(&lift, Qt::LeftButton, {}, QPoint(50, 20));
    QCOMPARE(taps, 1);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&lift, &leave);
    QCOMPARE(child->y(), 3);
  }

  // The hint shows in muted while the field is empty and no input method is composing.
  void fieldHint_data() {
    QTest::addColumn<int>("lines");
    QTest::newRow("one line") << 1;
    QTest::newRow("memo") << 2;
  }
  // The check counts the hint as shown when any pixel in the editor's rows has exactly the skin's
  // muted colour. The editor's y is offset by its parent's y to get window rows.
  void fieldHint() {
    QFETCH(int, lines);
    AppField f({.label = "备注", .hint = "■■■■", .maxLines = lines});
    f.resize(300, f.sizeHint().height());
    f.show();
    QWidget* e = f.editor();
    const auto hintShows = [&] {
      const QImage img = f.grab().toImage();
      const QRgb muted = col(Skin::cur().muted).rgb();
      for (int y = e->y(); y < e->y() + e->height(); ++y)
        for (int x = 0; x < img.width(); ++x)
          if (img.pixel(x, y + e->parentWidget()->y()) == muted)
            return true;
      return false;
    };
    QVERIFY(hintShows());
    // An input method event with pre-edit text and no attributes stands for composing that has not
    // been committed; the field is still empty, yet the hint must hide.
    QInputMethodEvent compose(QStringLiteral("zhang"), {});
    QCoreApplication::sendEvent(e, &compose);
    QVERIFY(!hintShows());
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("张"));
    QCoreApplication::sendEvent(e, &commit);
    QCOMPARE(f.text(), QStringLiteral("张"));
    QVERIFY(!hintShows());
    // Clearing the text with nothing composing brings the hint back.
    f.setText({});
    QVERIFY(hintShows());
  }

  // A memo's text starts where a one-line field's text starts.
  void fieldTextLinesUp() {
    // Builds a field holding "HHH" on a white page. It scans the editor's box column by column, 3
    // px in from its border, and returns the offset of the first column with a dark pixel.
    const auto textLeft = [](int lines) {
      QWidget page;
      page.setAutoFillBackground(true);
      page.setPalette(QPalette(Qt::white));
      auto* f = new AppField({.label = "", .text = "HHH", .maxLines = lines}, &page);
      f->setGeometry(0, 0, 300, f->sizeHint().height());
      page.resize(300, f->height());
      page.show();
      const QImage img = page.grab().toImage();
      const QRect box = f->editor()->parentWidget()->geometry();
      for (int x = box.left() + 3; x < box.right() - 3; ++x)
        for (int y = box.top() + 3; y < box.bottom() - 3; ++y)
          if (qGray(img.pixel(x, y)) < 100)
            return x - box.left();
      return -1;
    };
    const int single = textLeft(1);
    QVERIFY(single > 0);
    // A memo of two lines must start its text in the same column as the one-line field.
    QCOMPARE(textLeft(2), single);
  }

  void fieldReportsEdits() {
    QStringList seen;
    // With obscure set, the field uses a password QLineEdit, and onChanged receives the whole text
    // after each key: "a", then "ab".
    AppField f(
        {.label = "密码", .obscure = true, .onChanged = [&](const QString& t) { seen << t; }});
    f.show();
    QLineEdit* e = f.lineEdit();
    QVERIFY(e);
    QCOMPARE(e->echoMode(), QLineEdit::Password);
    QTest::keyClicks(e, "ab");
    QCOMPARE(seen, QStringList({"a", "ab"}));
    QCOMPARE(f.text(), QStringLiteral("ab"));
    // A maxLines of 2 gives a text edit and the multiline input kind.
    AppField memo({.label = "备注", .maxLines = 2});
    QVERIFY(memo.textEdit());
    QCOMPARE(memo.inputKind(), InputKind::multiline);
  }
};

// QTEST_MAIN creates the application object and runs every private slot as a test. The moc include
// is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TstComponents)
#include "tst_components.moc"
