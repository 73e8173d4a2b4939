// The Qt window control and the QSystemTrayIcon tray under the offscreen platform.

#include "platform/system_tray.h"
#include "platform/window_control.h"

#include <QSystemTrayIcon>
#include <QWidget>
#include <QtTest>

using namespace qj;

class TstWindowTray : public QObject {
  Q_OBJECT

private slots:
  // With no window set, every WindowControl call reports failure; findHost returns 0, since no
  // runner window exists off Windows.
  void noWindowFails() {
    const auto control = qtWindowControl();
    WindowControl& wc = *control;
    QVERIFY(!wc.show());
    QVERIFY(!wc.focus());
    QVERIFY(!wc.hide());
    QVERIFY(!wc.isMaximized());
    QCOMPARE(wc.findHost(), std::uintptr_t(0)); // no runner window off Windows
    QVERIFY(!wc.systemMenuAt(QPoint(10, 10)));
  }

  // show() must restore a minimised window as well as a hidden one; the sequence then checks that
  // hide and show toggle visibility and that focus succeeds on a shown window.
  void showBringsBackHiddenAndMinimised() {
    QWidget w;
    const auto control = qtWindowControl();
    WindowControl& wc = *control;
    wc.setWindow(&w);
    w.showMinimized();
    QVERIFY(wc.show());
    QVERIFY(w.isVisible());
    QVERIFY(!w.isMinimized());
    QVERIFY(wc.hide());
    QVERIFY(!w.isVisible());
    QVERIFY(wc.show());
    QVERIFY(w.isVisible());
    QVERIFY(wc.focus());
  }

  // After the widget is deleted, window() reads null, and show() fails just as it would with no
  // window set.
  void windowGoneIsNoWindow() {
    const auto control = qtWindowControl();
    auto* w = new QWidget;
    control->setWindow(w);
    delete w;
    QCOMPARE(control->window(), nullptr);
    QVERIFY(!control->show());
  }

  // The offscreen platform has no tray: an icon that loads is still not "shown".
  void trayWithoutTrayArea() {
    // This precondition pins the offscreen platform. setIcon returns whether the icon loaded: a
    // missing file or a folder fails, a real .ico succeeds, yet isShown stays false with no tray
    // area.
    QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());
    SystemTray tray;
    QVERIFY(!tray.setIcon(QStringLiteral("/nonexistent/tray.ico"), QSize(18, 18)));
    QVERIFY(!tray.setIcon(QStringLiteral(QJ_SOURCE_DIR "/assets/img"), QSize(18, 18))); // a folder
    QVERIFY(tray.setIcon(QStringLiteral(QJ_SOURCE_DIR "/assets/img/tray.ico"), QSize(18, 18)));
    tray.setToolTip(QStringLiteral("青简账税 · 记账报税"));
    tray.setMenu({{"open", "打开主界面"}, {}, {"exit", "退出青简账税"}});
    QVERIFY(!tray.isShown());
    // After remove(), setIcon still succeeds, so the tray can be set up again.
    tray.remove();
    QVERIFY(!tray.isShown());
    QVERIFY(tray.setIcon(QStringLiteral(QJ_SOURCE_DIR "/assets/img/tray.ico"), QSize(18, 18)));
  }
};

// QTEST_MAIN creates the application object that QWidget and QSystemTrayIcon need.
QTEST_MAIN(TstWindowTray)
#include "tst_window_tray.moc"
