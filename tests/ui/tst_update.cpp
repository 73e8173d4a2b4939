// The update check from a screen, against the local update site (QJ_TEST_UPDATE_SITE): the
// toasts, the update dialog, the progress dialog in each of its states and the release page.

#include "platform/handover.h"
#include "services/updater/update_site.h"
#include "support/fakes.h"
#include "support/screen_fixture.h"
#include "tools/update_dev/local_update_site.h"
#include "ui/components/btn.h"
#include "ui/overlay/toast.h"
#include "ui/update/check_updates.h"
#include "ui/update/update_dialog.h"
#include "ui/update/update_runner.h"

#include <QCryptographicHash>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace qj;

namespace {
constexpr int kWaitMs = 15000;

// Checks for updates from a page of the fixture's window; whether the update dialog came.
bool offerShown(ScreenFixture& f, Desktop& desktop, HandOverTools handOver,
                const UpdateConfig& update) {
  auto* page = f.show(new QWidget);
  checkUpdates(page, f.store(), desktop, handOver, update, true);
  return QTest::qWaitFor([&] { return !f.findAll<UpdateOffer>("updateDialog").isEmpty(); },
                         kWaitMs);
}
const QByteArray kInstaller = QByteArray("setup ").repeated(40000);
} // namespace

class TstUpdate : public QObject {
  Q_OBJECT
  QTemporaryDir tmp_;
  FakeDesktop desktop_;
  FakeProcessRunner runner_; // the runs here are dry: nothing is handed over
  ShellHandOver handOver_;
  dev::LocalUpdateSite site_;
  UpdateConfig update_; // the local site, and the version the program takes itself for

  HandOverTools tools() { return {handOver_, runner_}; }

  static QString digestOf(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
  }
  UpdateRun::Plan plan(const QString& path, const QString& digest) const {
    return {site_.address() + path, digest, QStringLiteral("1.4.0"), true, {}, {}};
  }
  // A loopback address where nothing listens.
  static QString closedAddress() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost)) {
      return {};
    }
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
  }

private slots:
  void initTestCase() {
    qputenv("TMPDIR", tmp_.path().toUtf8());
    QVERIFY(site_.listen());
    update_ = {site_.address(), QString(), QStringLiteral("1.3.13")};
  }
  void init() { desktop_.calls.clear(); }

  void toasts_data() {
    QTest::addColumn<QByteArray>("manifest");
    QTest::addColumn<bool>("siteDown");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("error");
    QTest::newRow("current") << QByteArray("{\"version\": \"1.3.13+20\"}") << false
                             << "已是最新版本 1.3.13" << false;
    QTest::newRow("no version") << QByteArray("{\"notes\": \"x\"}") << false
                                << "连不上更新服务器，稍后再试" << true;
    QTest::newRow("version not text")
        << QByteArray("{\"version\": 2}") << false << "连不上更新服务器，稍后再试" << true;
    // A newer release is published, but nothing answers at the site's address.
    QTest::newRow("site down") << QByteArray("{\"version\": \"9.0.0\"}") << true
                               << "连不上更新服务器，稍后再试" << true;
  }
  void toasts() {
    QFETCH(QByteArray, manifest);
    QFETCH(bool, siteDown);
    QFETCH(QString, toast);
    QFETCH(bool, error);
    site_.putManifest(manifest);
    UpdateConfig update = update_;
    if (siteDown) {
      update.site = closedAddress();
    }
    ScreenFixture f;
    auto* page = f.show(new QWidget);
    checkUpdates(page, f.store(), desktop_, tools(), update, true);
    QTRY_VERIFY_WITH_TIMEOUT(!toastMessages(f.window(), error).isEmpty(), kWaitMs);
    QCOMPARE(toastMessages(f.window(), error), QStringList{toast});
    QVERIFY(toastMessages(f.window(), !error).isEmpty());
  }

  // The page closed while the check runs: nothing shows afterwards.
  void closedMeanwhile() {
    site_.putManifest("{\"version\": \"9.0.0\"}");
    ScreenFixture f;
    auto* page = f.show(new QWidget);
    const int before = site_.requests();
    checkUpdates(page, f.store(), desktop_, tools(), update_, true);
    f.show(new QWidget); // the first page goes
    QTRY_VERIFY_WITH_TIMEOUT(site_.requests() > before, kWaitMs);
    QTest::qWait(200);
    QVERIFY(f.findAll<UpdateOffer>("updateDialog").isEmpty());
  }

  // With an installer: the dialog, then the progress dialog of a dry run, which can be closed
  // once it is ready.
  void installerDryRun() {
    const QString digest = QCryptographicHash::hash(kInstaller, QCryptographicHash::Sha256).toHex();
    site_.put("/setup.exe", {kInstaller});
    site_.putManifest(QStringLiteral("{\"version\": \"1.4.0\", \"setup\": \"%1/setup.exe\", "
                                     "\"setupSha256\": \"%2\", \"notes\": \"修复若干问题\"}")
                          .arg(site_.address(), digest)
                          .toUtf8());
    for (const bool dark : {false, true}) {
      ScreenFixture f;
      f.setDark(dark);
      QVERIFY(offerShown(f, desktop_, tools(), update_));
      f.settle();
      f.grab(dark ? "update-dialog-dark" : "update-dialog");
      QVERIFY(f.looksWhole());
      QVERIFY(f.click("updateDialog.go"));
      QTRY_VERIFY_WITH_TIMEOUT(!f.findAll<UpdateRunner>("updateRunner").isEmpty(), kWaitMs);
      auto* runner = f.findAll<UpdateRunner>("updateRunner").first();
      QTRY_COMPARE_WITH_TIMEOUT(runner->run().phase(), UpdatePhase::ready, kWaitMs);
      QCOMPARE(runner->run().message(), QStringLiteral("试运行：下载与校验通过，未执行安装。"));
      f.settle();
      f.grab(dark ? "update-runner-ready-dark" : "update-runner-ready");
      QVERIFY(f.looksWhole());
      QVERIFY(f.click("updateRunner.close"));
      QTRY_VERIFY_WITH_TIMEOUT(f.findAll<UpdateRunner>("updateRunner").isEmpty(), kWaitMs);
    }
  }

  // Without an installer the dialog offers the download page and the manual install.
  void downloadOffer() {
    site_.putManifest("{\"version\": \"1.4.0\", \"notes\": \"修复若干问题\"}");
    for (const bool dark : {false, true}) {
      ScreenFixture f;
      f.setDark(dark);
      QVERIFY(offerShown(f, desktop_, tools(), update_));
      auto* go = f.find<Btn>("updateDialog.go");
      QVERIFY(go);
      QCOMPARE(go->params().label, QStringLiteral("去下载"));
      QCOMPARE(go->params().icon, QStringLiteral("download"));
      f.grab(dark ? "update-dialog-download-dark" : "update-dialog-download");
      QVERIFY(f.looksWhole());
    }
  }

  // A download that has sent half the installer: the fraction, the megabytes, and no way to
  // close the dialog.
  void runnerDownloading() {
    site_.put("/half.exe", {kInstaller, 200, true, kInstaller.size() / 2});
    for (const bool dark : {false, true}) {
      ScreenFixture f;
      f.setDark(dark);
      auto* page = f.show(new QWidget);
      auto* runner = openUpdateRunner(page, f.store(), plan("/half.exe", digestOf(kInstaller)),
                                      desktop_, tools(), updateHomePage(update_));
      QVERIFY(runner);
      QTRY_VERIFY_WITH_TIMEOUT(runner->run().fraction() >= 0.5, kWaitMs);
      QCOMPARE(runner->run().phase(), UpdatePhase::download);
      QCOMPARE(runner->run().message(), QStringLiteral("正在下载 0.1 / 0.2 MB"));
      f.grab(dark ? "update-runner-download-dark" : "update-runner-download");
      QVERIFY(f.looksWhole());
      QVERIFY(!f.find<Btn>("updateRunner.close")->isVisible());
      QVERIFY(!f.find<Btn>("updateRunner.manual")->isVisible());
    }
  }

  // A digest that does not match: the run passes through the check and ends in the error state,
  // which offers the manual download and closing.
  void runnerVerifyAndError() {
    site_.put("/setup.exe", {kInstaller});
    for (const bool dark : {false, true}) {
      ScreenFixture f;
      f.setDark(dark);
      auto* page = f.show(new QWidget);
      auto* runner =
          openUpdateRunner(page, f.store(), plan("/setup.exe", QString(64, QLatin1Char('0'))),
                           desktop_, tools(), updateHomePage(update_));
      QVERIFY(runner);
      bool verifyGrabbed = false;
      // The check runs within one step of the event loop: grab the dialog as it enters it.
      connect(&runner->run(), &UpdateRun::changed, runner, [&] {
        if (runner->run().phase() == UpdatePhase::verify && !verifyGrabbed) {
          verifyGrabbed = true;
          QCOMPARE(runner->run().message(), QStringLiteral("正在校验安装包…"));
          f.grab(dark ? "update-runner-verify-dark" : "update-runner-verify");
          QVERIFY(f.looksWhole());
        }
      });
      QTRY_COMPARE_WITH_TIMEOUT(runner->run().phase(), UpdatePhase::error, kWaitMs);
      QVERIFY(verifyGrabbed);
      QCOMPARE(runner->run().error(),
               QStringLiteral(
                   "安装包校验失败（SHA-256 不一致），已丢弃。请稍后重试，或到官网手动下载。"));
      f.grab(dark ? "update-runner-error-dark" : "update-runner-error");
      QVERIFY(f.looksWhole());
      // The two-line error text does not squeeze the buttons.
      for (const char* name : {"updateRunner.manual", "updateRunner.close"}) {
        auto* button = f.find<Btn>(name);
        QVERIFY(button);
        QCOMPARE(button->height(), button->sizeHint().height());
      }
      QVERIFY(f.click("updateRunner.manual"));
      QCOMPARE(desktop_.calls, QStringList{"url " + site_.address() + "/"});
      QVERIFY(f.click("updateRunner.close"));
      QTRY_VERIFY_WITH_TIMEOUT(f.findAll<UpdateRunner>("updateRunner").isEmpty(), kWaitMs);
      desktop_.calls.clear();
    }
  }

  // Without an installer the main button opens the release page; an address that is not a web
  // page gives the site's home page.
  void releasePage_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("opened");
    QTest::newRow("web page") << "https://example.com/r/1.4"
                              << "url https://example.com/r/1.4";
    QTest::newRow("local file") << "C:\\\\Windows\\\\notepad.exe"
                                << "home";
    QTest::newRow("missing") << QString() << "home";
  }
  void releasePage() {
    QFETCH(QString, url);
    QFETCH(QString, opened);
    const QString urlPart =
        url.isEmpty() ? QString() : QStringLiteral(", \"url\": \"%1\"").arg(url);
    site_.putManifest(QStringLiteral("{\"version\": \"1.4.0\"%1}").arg(urlPart).toUtf8());
    ScreenFixture f;
    QVERIFY(offerShown(f, desktop_, tools(), update_));
    QVERIFY(f.click("updateDialog.go"));
    f.settle();
    const QString want = opened == "home" ? "url " + site_.address() + "/" : opened;
    QCOMPARE(desktop_.calls, QStringList{want});
  }
};

// QJ_TEST_UPDATE_SITE
QTEST_MAIN(TstUpdate)
#include "tst_update.moc"
