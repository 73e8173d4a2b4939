// The main window off Windows: placed by the runner's rules, the view as its content, and the
// caption band and border answered before the content sees a press. The registration screen
// talks to the local account service (QJ_TEST_OA_SERVICE) while it is shown.

#include "core/store/store.h"
#include "engine/main_window.h"
#include "tools/oa_dev/local_service.h"
#include "ui/login/login_page.h"
#include "ui/login/register_page.h"

#include <QWindow>
#include <QtTest>

using namespace qj;

namespace {

class Recorder : public QWidget {
public:
  int presses = 0;
  int releases = 0;

protected:
  void mousePressEvent(QMouseEvent*) override { ++presses; }
  void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
  void mouseDoubleClickEvent(QMouseEvent*) override { ++presses; }
};

constexpr int kW = 1000;
constexpr int kH = 700;

QPoint at(int dx, int dy) { return {dx < 0 ? kW + dx : dx, dy < 0 ? kH + dy : dy}; }

} // namespace

class TstMainWindow : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindow> window_;
  Recorder* content_ = nullptr;

  void press(const QPoint& p, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(window_->windowHandle(), button, {}, p);
    QTest::mouseRelease(window_->windowHandle(), button, {}, p);
  }

private slots:
  void init() {
    window_ = std::make_unique<MainWindow>(QStringLiteral("青简账税"));
    content_ = new Recorder;
    window_->attachContent(content_);
    window_->setGeometry(0, 0, kW, kH);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() { window_.reset(); }

  void framelessWithTheViewAsContent() {
    QVERIFY(window_->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(window_->windowTitle(), QStringLiteral("青简账税"));
    QCOMPARE(content_->parentWidget(), window_.get());
    QCOMPARE(window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 1);
    window_->resize(1200, 800);
    QCOMPARE(content_->geometry(), QRect(0, 0, 1200, 800));
  }

  void placedByTheRules() {
    window_->open(kWindowOrigin, kWindowWidth, kWindowHeight);
    QCOMPARE(window_->geometry(), QRect(60, 40, 1380, 880));
    window_->placeInWorkArea(QRect(0, 0, 1366, 728), kWindowWidth, kWindowHeight);
    QCOMPARE(window_->geometry(), QRect(40, 30, 1286, 668));
    window_->placeInWorkArea(QRect(100, 0, 1920, 1040), kWindowWidth, kWindowHeight);
    QCOMPARE(window_->geometry(), QRect(370, 80, 1380, 880));
  }

  void pressRouting_data() {
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("reachesContent");
    QTest::newRow("caption band") << at(30, 30) << false;
    QTest::newRow("left end of the caption band") << at(2, 30) << false;
    QTest::newRow("window buttons") << at(-100, 30) << true;
    QTest::newRow("left border") << at(3, 100) << false;
    QTest::newRow("bottom-right corner") << at(-3, -3) << false;
    QTest::newRow("top border over the buttons") << at(-100, 2) << false;
    QTest::newRow("client") << at(500, 400) << true;
  }
  void pressRouting() {
    QFETCH(QPoint, pos);
    QFETCH(bool, reachesContent);
    QCOMPARE(window_->zoneAt(pos) == HitZone::client, reachesContent);
    press(pos);
    QCOMPARE(content_->presses, reachesContent ? 1 : 0);
    // A press kept from the content keeps its release from it too.
    QCOMPARE(content_->releases, reachesContent ? 1 : 0);
  }

  void secondaryClickInTheCaptionReachesTheApplication() {
    // Its title bar opens the system menu there.
    press(at(30, 30), Qt::RightButton);
    QCOMPARE(content_->presses, 1);
  }

  void doubleClickInTheCaptionMaximises() {
    QTest::mouseDClick(window_->windowHandle(), Qt::LeftButton, {}, at(30, 30));
    QVERIFY(window_->isMaximized());
    QCOMPARE(content_->presses, 0);
    // Maximised, the system's own handling: the application's title bar gets the press.
    QCOMPARE(window_->zoneAt(at(30, 30)), HitZone::standard);
    press(at(30, 30));
    QCOMPARE(content_->presses, 1);
    press(at(2, 300));
    QCOMPARE(content_->presses, 2);
  }

  // The registration screen's back button lies wholly outside the caption band: a press on
  // any part of it, as the window routes it, goes back to the login screen.
  void registerBackOutsideTheCaption_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("upper edge") << "top";
    QTest::newRow("middle") << "middle";
  }
  void registerBackOutsideTheCaption() {
    QFETCH(QString, where);
    QDir::setCurrent(QStringLiteral(QJ_SOURCE_DIR)); // the logo
    dev::LocalOaService oa;
    QVERIFY(oa.ok());
    AppStore store;
    auto* login = new LoginPage(store, {.account = oa.config()});
    window_->attachContent(login);
    window_->setGeometry(0, 0, kWindowWidth, kWindowHeight);
    login->openRegister();
    QPointer<RegisterPage> page = login->registerPage();
    QVERIFY(page);
    QApplication::processEvents();
    auto* back = page->findChild<QWidget*>(QStringLiteral("register.back"));
    QVERIFY(back && back->isVisible());
    const QRect r(back->mapTo(window_.get(), QPoint(0, 0)), back->size());
    for (const QPoint& p : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
      QCOMPARE(window_->zoneAt(p), HitZone::client);
    }
    const QPoint p = where == "top" ? QPoint(r.center().x(), r.top() + 1) : r.center();
    QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, p);
    QTRY_VERIFY(!page);
    QVERIFY(!login->registerPage());
  }
};

QTEST_MAIN(TstMainWindow)
#include "tst_main_window.moc"
