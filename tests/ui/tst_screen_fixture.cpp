// The screen fixture itself: the window is really 1380 x 880 and on a screen, lookups fail
// the test when they should, and every global is back when the fixture ends.
#include "core/base/clock.h"
#include "tests/support/screen_fixture.h"
#include "ui/components/app_field.h"
#include "ui/components/glass.h"
#include "ui/components/text_line.h"
#include "ui/motion/anim.h"
#include "ui/overlay/panel.h"
#include "ui/style/style.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace qj;

namespace {

QPushButton* button(const QString& name, QWidget* parent) {
  auto* b = new QPushButton(name, parent);
  b->setObjectName(name);
  parent->layout()->addWidget(b);
  return b;
}

QWidget* screenWithRows() {
  auto* page = new QWidget;
  new QVBoxLayout(page);
  button("demo.save", page);
  button("demo.row", page);
  button("demo.row", page)->hide();
  button("demo.row", page);
  return page;
}

} // namespace

class TstScreenFixture : public QObject {
  Q_OBJECT
private slots:
  // The whole window lies on a screen: the application finds widgets at its far corner.
  void windowIsFullSizeOnAScreen() {
    ScreenFixture f;
    f.show();
    auto* corner = new QLabel("x", f.window());
    corner->setGeometry(1340, 850, 40, 30);
    corner->show();
    QCOMPARE(f.window()->size(), QSize(1380, 880));
    QCOMPARE(QApplication::widgetAt(f.window()->mapToGlobal(QPoint(1360, 865))), corner);
    const QImage shot = f.grab("screen-fixture");
    QCOMPARE(shot.size(), QSize(1380, 880));
    QVERIFY(QFileInfo::exists(galleryDir() + "/screen-fixture.png"));
  }

  void globalsComeBack() {
    QVERIFY(!Anim::instant());
    {
      ScreenFixture f(ScreenFixture::Books::demo);
      QCOMPARE(Clock::now(), kDemoNow);
      QVERIFY(Anim::instant());
      QVERIFY(f.store().demo);
      QVERIFY(!f.store().tasks.isEmpty() && !f.store().entries.isEmpty());
      f.setDark(true);
      QVERIFY(Skin::cur().dark && currentAppTheme().dark && f.store().dark);
    }
    QVERIFY(!Anim::instant());
    QVERIFY(!Skin::cur().dark);
    QVERIFY(!currentAppTheme().dark);
    QVERIFY(Clock::now() != kDemoNow);
  }

  // A fixture that replaces another (made before the old one goes) keeps its own clock and
  // motion; the globals come back when the last one ends.
  void replacedFixture() {
    const DateTime later = DateTime::of(2027, 2, 3);
    auto f = std::make_unique<ScreenFixture>();
    f = std::make_unique<ScreenFixture>(ScreenFixture::Books::fresh, later);
    QCOMPARE(Clock::now(), later);
    QVERIFY(Anim::instant());
    f.reset();
    QVERIFY(!Anim::instant());
    QVERIFY(Clock::now() != later);
  }

  void findAndClick() {
    ScreenFixture f;
    auto* page = f.show(screenWithRows());
    int saves = 0;
    connect(f.find<QPushButton>("demo.save"), &QPushButton::clicked, [&] { ++saves; });
    QVERIFY(f.click("demo.save"));
    QCOMPARE(saves, 1);
    QCOMPARE(f.findAll<QPushButton>("demo.row").size(), 3);

    QEXPECT_FAIL("", "a control of another type", Continue);
    QVERIFY(!f.find<QLabel>("demo.save"));
    QEXPECT_FAIL("", "two shown controls share the name", Continue);
    QVERIFY(!f.find("demo.row"));
    QEXPECT_FAIL("", "no such control", Continue);
    QVERIFY(!f.click("demo.missing"));
    page->findChildren<QPushButton*>("demo.row").first()->hide();
    QVERIFY(f.find("demo.row")); // the one still shown
  }

  // A field is typed into as a user types: what it held goes, the editor hears each key, an
  // empty text deletes; a field that is not there fails the test.
  void typingReplacesTheText() {
    ScreenFixture f;
    auto* page = f.show(new QWidget);
    new QVBoxLayout(page);
    auto* one = new AppField({.text = QStringLiteral("旧的")});
    one->setObjectName("demo.name");
    auto* lines = new AppField({.text = QStringLiteral("旧\n的"), .maxLines = 3});
    lines->setObjectName("demo.note");
    page->layout()->addWidget(one);
    page->layout()->addWidget(lines);
    f.settle();
    int edits = 0;
    connect(one->lineEdit(), &QLineEdit::textEdited, [&] { ++edits; });
    QVERIFY(f.typeInto("demo.name", QStringLiteral("a 新")));
    QCOMPARE(one->text(), QStringLiteral("a 新"));
    QCOMPARE(edits, 3);
    QVERIFY(f.typeInto("demo.note", QStringLiteral("b")));
    QCOMPARE(lines->text(), QStringLiteral("b"));
    QVERIFY(f.typeInto("demo.name", QString()));
    QCOMPARE(one->text(), QString());
    QEXPECT_FAIL("", "no such field", Continue);
    QVERIFY(!f.typeInto("demo.missing", QStringLiteral("x")));
  }

  // A panel that is closing is not looked in; the one opened after it is.
  void closingPanelsAreSkipped() {
    ScreenFixture f;
    f.show(new QWidget);
    auto* first = new PanelContent<int>;
    new QVBoxLayout(first);
    button("sheet.ok", first);
    showPanel(f.window(), first);
    QCOMPARE(f.find("sheet.ok")->parentWidget(), first);
    first->finish(1);
    QEXPECT_FAIL("", "the only panel is closing", Continue);
    QVERIFY(!f.find("sheet.ok"));
    auto* second = new PanelContent<int>;
    new QVBoxLayout(second);
    button("sheet.ok", second);
    showPanel(f.window(), second);
    QCOMPARE(f.find("sheet.ok")->parentWidget(), second);
  }

  // A whole screen has no faults; a control cut by its part's edge, two controls on top of each
  // other and a screen without text are each named.
  void layoutFaultsNameWhatIsBroken() {
    ScreenFixture f;
    auto* page = f.show(screenWithRows());
    page->layout()->addWidget(new TextLine(QStringLiteral("凭证"), txt(13)));
    f.settle();
    QCOMPARE(f.layoutFaults(), QStringList());
    QVERIFY(f.looksWhole());

    auto* box = new QWidget(page);
    box->setGeometry(10, 10, 200, 100);
    auto* cut = new QPushButton(box);
    cut->setObjectName("demo.cut");
    cut->setGeometry(150, 10, 100, 30); // reaches 50 px past the box
    auto* a = new QPushButton(box);
    a->setObjectName("demo.a");
    a->setGeometry(10, 50, 80, 30);
    auto* b = new QPushButton(box);
    b->setObjectName("demo.b");
    b->setGeometry(60, 60, 80, 30);
    box->show();
    const QStringList faults = f.layoutFaults();
    QCOMPARE(faults.size(), 2);
    QVERIFY2(faults[0].contains("\"demo.cut\" is cut by the edge of QWidget"),
             qPrintable(faults[0]));
    QVERIFY2(faults[1].contains("\"demo.a\" and QPushButton \"demo.b\" overlap"),
             qPrintable(faults[1]));

    f.show(new QWidget);
    QCOMPARE(f.layoutFaults(), QStringList{"no text is shown"});
  }

  // Settling waits until every frosted panel shown has the picture of what lies behind it.
  void settleFrameWaitsForBackdrops() {
    ScreenFixture f;
    auto* page = f.show(new QWidget);
    auto* glass = new Glass({.radius = 12, .blur = 20}, nullptr, page);
    glass->setGeometry(40, 40, 300, 200);
    glass->show();
    QVERIFY(glass->blursBackdrop());
    QVERIFY(f.settleFrame());
    QVERIFY(glass->hasBackdrop());
    QVERIFY(!glass->backdropPending());
  }
};

QTEST_MAIN(TstScreenFixture)
#include "tst_screen_fixture.moc"
