// Sys: single instance on the machine-wide port (QJ_TEST_SERIAL), tray, restore, close, log.

#include "core/base/clock.h"
#include "services/system.h"
#include "tests/support/fakes.h"
#include "tests/support/sys_layers_guard.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <thread>

using namespace qj;

namespace {

QStringList logLines() {
  QFile f(Sys::_logFile());
  if (!f.open(QIODevice::ReadOnly)) {
    return {};
  }
  QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
  lines.removeAll(QString());
  return lines;
}

// The messages of the log, without their time stamps.
QStringList logMessages() {
  QStringList out;
  for (const QString& l : logLines()) {
    out << l.section(' ', 1);
  }
  return out;
}

// The data folders of two users of this computer.
const QString kMine = QStringLiteral("/home/a/.local/share/QingjianTallyo");
const QString kTheirs = QStringLiteral("/home/b/.local/share/QingjianTallyo");

QByteArray reply(const QString& dir) {
  return QByteArray(Sys::kShowReply) + ' ' + Sys::folderId(dir) + '\n';
}

std::optional<bool> claim(const QString& dir = kMine, int timeoutMs = 5000) {
  std::optional<bool> first;
  Sys::claimSingleInstance(dir, [&](bool f) { first = f; });
  (void)QTest::qWaitFor([&] { return first.has_value(); }, timeoutMs);
  return first;
}

} // namespace

class TstSystem : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() {
    QVERIFY(tmp_.isValid());
    qputenv("TMPDIR", tmp_.path().toLocal8Bit());
    Sys::setSwitches({.log = true});
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, Sys::kSinglePort)) {
      QSKIP("port 47831 is held by another process on this machine");
    }
  }

  void init() {
    QFile::remove(Sys::_logFile());
    window_ = FakeWindowControl();
    tray_.calls.clear();
    tray_.available = true;
    tray_.visible = false;
    Sys::quitHook = nullptr;
  }

  // Whatever holds the port without answering like a running instance of these books, this
  // start goes on: also a program that answers with the bare words, and an instance of
  // another data folder.
  void unansweredPortStartsWithoutGuard_data() {
    QTest::addColumn<QByteArray>("answer"); // "<silent>": accepts, never answers
    QTest::addColumn<QString>("line");
    const QString none = QStringLiteral("single: no answer on 47831, start without guard");
    QTest::newRow("silent") << QByteArray("<silent>") << none;
    QTest::newRow("other answer") << QByteArray("HTTP/1.1 400 Bad Request\r\n\r\n") << none;
    QTest::newRow("closes") << QByteArray() << none;
    QTest::newRow("the words without a folder") << QByteArray("qingjian: shown\n") << none;
    QTest::newRow("the words and a blank") << QByteArray("qingjian: shown \n") << none;
    QTest::newRow("another data folder")
        << reply(kTheirs)
        << QStringLiteral("single: 47831 answers for another data folder, start without guard");
  }

  void unansweredPortStartsWithoutGuard() {
    QFETCH(QByteArray, answer);
    QFETCH(QString, line);
    QTcpServer other;
    QVERIFY(other.listen(QHostAddress::LocalHost, Sys::kSinglePort));
    connect(&other, &QTcpServer::newConnection, &other, [&] {
      if (answer == "<silent>") {
        return; // left pending: connected, but nobody ever answers
      }
      QTcpSocket* s = other.nextPendingConnection();
      s->write(answer);
      s->disconnectFromHost();
    });
    QElapsedTimer t;
    t.start();
    QCOMPARE(claim(), std::optional<bool>(true));
    if (answer == "<silent>") {
      QVERIFY(t.elapsed() >= Sys::kAnswerWaitMs - 100);
    }
    QCOMPARE(logMessages(), (QStringList{"single: busy, ask existing to show", line}));
    QVERIFY(window_.calls.isEmpty());
  }

  void firstInstanceBindsAndAnswersAnyConnection_data() {
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<bool>("raised");
    QTest::newRow("show, this folder") << "show " + Sys::folderId(kMine) + "\n" << true;
    QTest::newRow("show") << QByteArray("show") << true;
    QTest::newRow("nothing") << QByteArray() << true;
    QTest::newRow("other text") << QByteArray("GET / HTTP/1.1\r\n\r\n") << true;
    QTest::newRow("show, another folder") << "show " + Sys::folderId(kTheirs) + "\n" << false;
  }

  void firstInstanceBindsAndAnswersAnyConnection() {
    QFETCH(QByteArray, sent);
    QFETCH(bool, raised);
    static bool bound = false;
    if (!bound) {
      QCOMPARE(claim(), std::optional<bool>(true));
      QCOMPARE(logMessages(), QStringList{"single: bound 47831"});
      bound = true;
    }
    QTcpSocket peer;
    peer.connectToHost(QHostAddress::LocalHost, Sys::kSinglePort);
    QVERIFY(peer.waitForConnected(2000));
    peer.write(sent);
    QTRY_COMPARE(peer.bytesAvailable(), qint64(reply(kMine).size()));
    QCOMPARE(peer.readAll(), reply(kMine));
    peer.disconnectFromHost();
    if (raised) {
      QTRY_COMPARE(window_.calls, (QStringList{"find", "show", "focus"}));
      QVERIFY(logMessages().contains("restore hwnd=0"));
    } else {
      QTest::qWait(100); // the decision is made on the listener's thread, then queued here
      QVERIFY(window_.calls.isEmpty());
    }
  }

  // While this thread is busy (the first instance loading a large book), a second start still
  // gets its answer; the window comes up once this thread is free again. This thread runs no
  // events until the peer is done, so an answer that needed them would never come.
  void answersWhileBusy() {
    QVERIFY(Sys::holdsSingleInstance()); // bound above
    QByteArray got;
    const QByteArray expected = reply(kMine);
    std::thread peer([&] {
      QTcpSocket s;
      s.connectToHost(QHostAddress::LocalHost, Sys::kSinglePort);
      if (s.waitForConnected(30000) && s.write("show " + Sys::folderId(kMine) + "\n") > 0) {
        s.waitForBytesWritten(30000);
        // The answer may already have come in while writing.
        while ((got += s.readAll()).size() < expected.size() && s.waitForReadyRead(30000)) {
        }
      }
      s.disconnectFromHost();
    });
    peer.join(); // busy, no events
    QCOMPARE(got, expected);
    QVERIFY(window_.calls.isEmpty());
    QTRY_COMPARE(window_.calls, (QStringList{"find", "show", "focus"}));
  }

  // The port is this process's own: nobody else can be asked through it.
  void askingOwnPortShowsNothing() {
    std::optional<bool> shown;
    Sys::askRunningToShow(kMine, [&](bool s) { shown = s; });
    QTRY_VERIFY(shown.has_value());
    QCOMPARE(*shown, false);
    QTest::qWait(50);
    QVERIFY(window_.calls.isEmpty());
  }

  // A second start of the same books meets the listener above: it gets the answer and stops.
  // A start of another data folder is answered too, but goes on, and nothing is shown.
  void secondStartIsAnsweredAndEnds() {
    QCOMPARE(claim(kMine), std::optional<bool>(false));
    QCOMPARE(logMessages().first(), QStringLiteral("single: busy, ask existing to show"));
    QTRY_COMPARE(window_.calls, (QStringList{"find", "show", "focus"}));
  }
  void startOfAnotherFolderGoesOn() {
    QCOMPARE(claim(kTheirs), std::optional<bool>(true));
    QCOMPARE(logMessages(),
             (QStringList{"single: busy, ask existing to show",
                          "single: 47831 answers for another data folder, start without guard"}));
    QTest::qWait(100);
    QVERIFY(window_.calls.isEmpty());
  }

  void restoreWindow_data() {
    QTest::addColumn<quint64>("host");
    QTest::addColumn<bool>("works");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("runner window found")
        << quint64(4242) << true << QStringList{"find", "raise 4242", "show", "focus"};
    QTest::newRow("no runner window") << quint64(0) << true << QStringList{"find", "show", "focus"};
    QTest::newRow("show fails: no focus") << quint64(0) << false << QStringList{"find", "show"};
  }

  void restoreWindow() {
    QFETCH(quint64, host);
    QFETCH(bool, works);
    QFETCH(QStringList, calls);
    window_.host = std::uintptr_t(host);
    window_.works = works;
    Sys::restoreWindow();
    QCOMPARE(window_.calls, calls);
    QCOMPARE(logMessages(), QStringList{QStringLiteral("restore hwnd=%1").arg(host)});
  }

  // Before start-up hands over its layers nothing is shown, hidden or switched, and what
  // reports says it could not.
  void withoutLayers() {
    SysLayersGuard none({});
    Sys::restoreWindow();
    Sys::initTray();
    QVERIFY(!Sys::hideToTray());
    Sys::destroyTray();
    std::optional<bool> set;
    std::optional<std::optional<bool>> enabled;
    Sys::setAutoStart(true, [&](bool ok) { set = ok; });
    Sys::autoStartEnabled([&](std::optional<bool> e) { enabled = e; });
    QTRY_VERIFY(set && enabled);
    QCOMPARE(*set, false);
    QCOMPARE(*enabled, std::nullopt);
    QVERIFY(window_.calls.isEmpty() && tray_.calls.isEmpty());
    QCOMPARE(logMessages(), QStringList{"restore hwnd=0"});
  }

  void trayMenuAndOneListener() {
    QVERIFY(QDir::setCurrent(QStringLiteral(QJ_SOURCE_DIR)));
    Sys::initTray();
    Sys::initTray(); // switched on twice
    const QString icon =
        QDir(QStringLiteral(QJ_SOURCE_DIR)).absoluteFilePath("assets/img/tray.ico");
    QCOMPARE(tray_.calls.first(), "icon " + icon + " 18x18");
    QCOMPARE(tray_.toolTip, QStringLiteral("青简账税 · 记账报税"));
    QCOMPARE(tray_.items,
             (QList<Tray::Item>{{"open", "打开主界面"}, {}, {"exit", "退出青简账税"}}));

    emit tray_.clicked();
    QCOMPARE(window_.calls.count("show"), 1);
    emit tray_.menuChosen("open");
    QCOMPARE(window_.calls.count("show"), 2);

    emit tray_.menuChosen("exit"); // no exit action installed: nothing happens
    int quits = 0;
    Sys::quitHook = [&] { ++quits; };
    emit tray_.menuChosen("exit");
    QCOMPARE(quits, 1);
    QCOMPARE(window_.calls.count("show"), 2);
  }

  // The packaged icon sits in the engine's asset folder beside the program and wins over one
  // in the current folder.
  void packagedIconFirst() {
    const QDir appDir(QCoreApplication::applicationDirPath());
    const QString assets = appDir.filePath("data/vantel_assets");
    QVERIFY(!QFileInfo::exists(assets));
    const QString packaged = assets + "/assets/img/tray.ico";
    QVERIFY(QDir().mkpath(QFileInfo(packaged).absolutePath()));
    QVERIFY(QFile::copy(QStringLiteral(QJ_SOURCE_DIR "/assets/img/tray.ico"), packaged));
    QVERIFY(QDir::setCurrent(QStringLiteral(QJ_SOURCE_DIR)));
    Sys::initTray();
    QDir(assets).removeRecursively();
    appDir.rmdir("data"); // only when empty
    QCOMPARE(tray_.calls.first(), "icon " + packaged + " 18x18");
  }

  void missingIconEndsTraySetUp() {
    QTemporaryDir empty;
    QVERIFY(QDir::setCurrent(empty.path()));
    Sys::initTray();
    QCOMPARE(tray_.calls.size(), 1); // the failed icon only: no tooltip, no menu
    QVERIFY(!tray_.isShown());
    QVERIFY(QDir::setCurrent(QStringLiteral(QJ_SOURCE_DIR)));
  }

  // Hiding needs an icon that is really shown; otherwise the close destroys the window.
  void closeWindow_data() {
    QTest::addColumn<bool>("trayOnClose");
    QTest::addColumn<bool>("trayAvailable");
    QTest::addColumn<bool>("iconSet");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("tray on, icon shown") << true << true << true << true;
    QTest::newRow("tray on, no tray on this desktop") << true << false << true << false;
    QTest::newRow("tray on, icon failed") << true << true << false << false;
    QTest::newRow("tray off") << false << true << true << false;
  }

  void closeWindow() {
    QFETCH(bool, trayOnClose);
    QFETCH(bool, trayAvailable);
    QFETCH(bool, iconSet);
    QFETCH(bool, hidden);
    tray_.available = trayAvailable;
    tray_.visible = iconSet;
    int destroyed = 0;
    QCOMPARE(Sys::closeWindow(trayOnClose, [&] { ++destroyed; }), hidden);
    QCOMPARE(window_.hidden, hidden);
    QCOMPARE(destroyed, hidden ? 0 : 1);
    QCOMPARE(tray_.calls.contains("remove"), !hidden);
    if (hidden) {
      QVERIFY(tray_.calls.last().startsWith("icon ")); // the icon is set again
    }
  }

  void hideFailureReachesCaller() {
    tray_.visible = true;
    window_.works = false;
    QVERIFY(!Sys::hideToTray());
    int destroyed = 0;
    QVERIFY(!Sys::closeWindow(true, [&] { ++destroyed; }));
    QCOMPARE(destroyed, 1);
  }

  void logLineForm_data() {
    QTest::addColumn<int>("microsecond");
    QTest::addColumn<QString>("line");
    QTest::newRow("whole milliseconds") << 123000 << "2026-03-05T14:30:12.123 自检 ok";
    QTest::newRow("with microseconds") << 123456 << "2026-03-05T14:30:12.123456 自检 ok";
  }

  void logLineForm() {
    QFETCH(int, microsecond);
    QFETCH(QString, line);
    Clock::setFixed(DateTime::of(2026, 3, 5, 14, 30, 12, microsecond));
    Sys::_log(QStringLiteral("自检 ok"));
    Sys::_log(QStringLiteral("second"));
    Clock::reset();
    const QStringList lines = logLines();
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], line);
    QVERIFY(QFile(Sys::_logFile()).size() > 0);
    Sys::_log(QStringLiteral("now"));
    static const QRegularExpression form(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}\\.\\d{3}(\\d{3})? now$"));
    QVERIFY2(form.match(logLines().last()).hasMatch(), qPrintable(logLines().last()));
  }

  // Which values of QJ_SYSLOG turn the log on is start-up's reading.
  void noLogWhileOff() {
    Sys::setSwitches({.log = false});
    Sys::_log(QStringLiteral("hidden"));
    Sys::restoreWindow();
    QVERIFY(!QFileInfo::exists(Sys::_logFile()));
    Sys::setSwitches({.log = true});
  }

private:
  QTemporaryDir tmp_;
  FakeWindowControl window_;
  FakeTray tray_;
  SysLayersGuard layers_{{&tray_, &window_, nullptr}};
};

QTEST_MAIN(TstSystem)
#include "tst_system.moc"
