// Start-up order, the environment switches, and the close paths, with fakes of the platform.
#include "app/app_main.h"
#include "app/close_flow.h"
#include "app/fin_app.h"
#include "app/start_refusal.h"
#include "core/base/clock.h"
#include "core/pages/page_index.h"
#include "core/store/datafile.h"
#include "core/store/reading/read_books.h"
#include "core/store/store.h"
#include "platform/handover.h"
#include "platform/window_control.h"
#include "services/system.h"
#include "tests/support/books.h"
#include "tests/support/fakes.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/sys_layers_guard.h"
#include "ui/components/app_field.h"
#include "ui/components/btn.h"
#include "ui/components/notice_dialog.h"
#include "ui/components/wrap_text.h"
#include "ui/login/login_page.h"
#include "ui/motion/anim.h"
#include "ui/overlay/overlay_host.h"
#include "ui/shell/shell.h"
#include "ui/vouchers/voucher_editor.h"
#include "ui/vouchers/voucher_line_row.h"
#include "ui/vouchers/vouchers_page.h"

#include <QFile>
#include <QMap>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace qj;

namespace {

// Records every hook call in order; the asynchronous ones answer at once.
struct Recorder {
  QMap<QString, QString> env;
  QStringList calls;
  bool first = true;
  DataLock::State lock = DataLock::State::taken;
  QString lockDetail = QStringLiteral("pid 42");
  bool holderShows = true;
  bool autostartOk = true;
  bool exitActionAtTray = false;
  QString claimedFor;
  QPointer<QWidget> root;

  void putEnv(const QStringList& pairs) { // "NAME=value"
    for (const QString& kv : pairs) {
      env[kv.section('=', 0, 0)] = kv.section('=', 1);
    }
  }

  StartHooks hooks() {
    StartHooks h;
    h.env = [this](const char* n) -> std::optional<QString> {
      const auto it = env.find(QString::fromLatin1(n));
      return it == env.end() ? std::nullopt : std::optional<QString>(*it);
    };
    h.claimSingleInstance = [this](const QString& dir, std::function<void(bool)> done) {
      calls << "claim";
      claimedFor = dir;
      done(first);
    };
    h.lockDataFolder = [this](const QString& dir) {
      calls << "lock " + QDir(dir).dirName();
      return DataLock::Outcome{lock, lockDetail};
    };
    h.askRunningToShow = [this](const QString& dir, std::function<void(bool)> done) {
      calls << "ask " + QDir(dir).dirName();
      done(holderShows);
    };
    h.log = [this](const QString& m) { calls << "log " + m; };
    h.initTray = [this] {
      calls << "initTray";
      exitActionAtTray = bool(Sys::quitHook);
    };
    h.setAutoStart = [this](bool on, std::function<void(bool)> done) {
      calls << QString("setAutoStart %1").arg(on);
      done(autostartOk);
    };
    h.autoStartEnabled = [this](std::function<void(std::optional<bool>)> done) {
      calls << "autoStartEnabled";
      done(true);
    };
    h.refreshPersonalPlan = [this](AppStore&) { calls << "refreshPersonalPlan"; };
    h.closeWindow = [this](bool tray, const std::function<void()>& destroy) {
      calls << QString("closeWindow %1").arg(tray);
      Sys::closeWindow(tray, destroy);
    };
    h.destroyTray = [this] { calls << "destroyTray"; };
    h.exit = [this](int code) { calls << QString("exit %1").arg(code); };
    h.reportError = [this](const QString& m) { calls << "error " + m; };
    return h;
  }
};

// Every write of `store` fails: its data file lies below a plain file.
bool pointAtUnwritableFile(AppStore& store, const QTemporaryDir& tmp) {
  QFile blocker(tmp.filePath("not-a-folder"));
  if (!blocker.open(QIODevice::WriteOnly)) {
    return false;
  }
  store.dataFile = tmp.filePath("not-a-folder/data.json");
  return true;
}

// A refused start shows its reason in the window and waits: the run ends, with `code`, only
// once the user has answered the notice.
void answerRefusal(Recorder& r, const QString& message, int code) {
  auto* refusal = qobject_cast<StartRefusal*>(r.root.data());
  QVERIFY2(refusal, "no screen says why the start ended");
  ScreenFixture f;
  f.show(refusal);
  f.settle();
  QVERIFY(f.find<NoticeDialog>("startRefusal"));
  QCOMPARE(f.textOf("startRefusal.title"), QStringLiteral("数据目录正被使用"));
  QCOMPARE(f.find<WrapText>("startRefusal.message")->text(), message);
  QCOMPARE(f.find<Btn>("startRefusal.ok")->params().label, QStringLiteral("退出"));
  QVERIFY(f.looksWhole());
  f.grab(QStringLiteral("start-refusal"));
  QCOMPARE(r.calls.filter("exit "), QStringList());
  QVERIFY(f.click("startRefusal.ok"));
  QCOMPARE(r.calls.filter("exit "), QStringList{QString("exit %1").arg(code)});
}

} // namespace

class TstStart : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> dir_;
  FakeWindowControl window_;
  FakeTray tray_;
  FakeAutoStart autostart_;
  SysLayersGuard layers_{{&tray_, &window_, &autostart_}};

  // Runs start-up on a fresh store in a fresh data folder.
  std::unique_ptr<AppStore> start(Recorder& r, QWidget* win, AppServices services = {}) {
    dir_ = std::make_unique<QTemporaryDir>();
    qputenv("APPDATA", dir_->path().toUtf8());
    auto store = std::make_unique<AppStore>();
    appMain(
        *store, win, [&r](QWidget* root) { r.root = root; }, r.hooks(), std::move(services));
    return store;
  }

private slots:
  void order() {
    Recorder r;
    r.env = {{"QJ_AUTOSTART", "1"}};
    QWidget win;
    FakeWindowControl window;
    auto store = start(r, &win, {.window = &window});
    const QStringList expected = {"claim",
                                  "lock QingjianTallyo",
                                  "log before boot",
                                  "log after boot",
                                  "refreshPersonalPlan",
                                  "setAutoStart 1",
                                  "autoStartEnabled",
                                  "log autostart=1 enabled=true",
                                  "log before runApp",
                                  "log after runApp"};
    QCOMPARE(r.calls, expected);
    QVERIFY(r.root);
    QCOMPARE(window.window(), &win);
    QVERIFY(Sys::quitHook);
    delete r.root;
  }

  // The real start plans the personal filings of the books it was handed.
  void realPlanRefreshUsesGivenStore() {
    AppStore store;
    QVERIFY(store.personalTasks.isEmpty());
    StartHooks::real().refreshPersonalPlan(store);
    QVERIFY(!store.personalTasks.isEmpty());
  }

  void trayAtStart() {
    // The tray comes only when hiding to it is on in the data file, and finds the exit action
    // already installed for its exit item.
    Recorder r;
    auto* win = new QWidget;
    dir_ = std::make_unique<QTemporaryDir>();
    qputenv("APPDATA", dir_->path().toUtf8());
    {
      AppStore seed;
      seed.boot();
      seed.trayOnClose = true;
      QVERIFY(seed.write().result().ok());
    }
    Sys::quitHook = nullptr;
    AppStore store;
    appMain(
        store, win, [&r](QWidget* root) { r.root = root; }, r.hooks());
    QVERIFY(r.calls.contains("initTray"));
    QVERIFY(r.calls.indexOf("initTray") < r.calls.indexOf("log before runApp"));
    QVERIFY(r.exitActionAtTray);
    delete r.root;
    // Once the window is gone, the exit item finds nothing left to run.
    delete win;
    r.calls.clear();
    Sys::quitHook();
    QTest::qWait(20);
    QVERIFY(r.calls.isEmpty());
  }

  void secondInstance() {
    Recorder r;
    r.first = false;
    QWidget win;
    auto store = start(r, &win);
    QCOMPARE(r.calls, (QStringList{"claim", "exit 0"}));
    QVERIFY(!r.root);
  }

  // Another program writes this data folder: it is asked to show itself, and this start ends
  // without reading or writing the books; when it cannot be asked, the start says why.
  void dataFolderHeld_data() {
    QTest::addColumn<bool>("shows");
    QTest::addColumn<QStringList>("tail");
    QTest::addColumn<QString>("refusal");
    const QString message = QStringLiteral("数据目录正由另一个青简账税使用（pid 42），"
                                           "且未能请它显示窗口。为保护账套，本次启动不读写"
                                           "数据，将退出。");
    QTest::newRow("holder shows") << true << QStringList{"ask QingjianTallyo-demo", "exit 0"}
                                  << QString();
    QTest::newRow("holder cannot be asked")
        << false << QStringList{"ask QingjianTallyo-demo", "error " + message} << message;
  }
  void dataFolderHeld() {
    QFETCH(bool, shows);
    QFETCH(QStringList, tail);
    QFETCH(QString, refusal);
    Recorder r;
    r.env = {{"QJ_DEMO", "1"}};
    r.lock = DataLock::State::held;
    r.holderShows = shows;
    QWidget win;
    auto store = start(r, &win);
    QCOMPARE(r.calls,
             QStringList({"claim", "lock QingjianTallyo-demo", "log data folder held: pid 42"}) +
                 tail);
    if (refusal.isEmpty()) {
      QVERIFY(!r.root);
    } else {
      answerRefusal(r, refusal, 1);
    }
    QVERIFY(!store->dataFile); // never booted, so never written
    QVERIFY(!QFileInfo::exists(store->dataDir()));
  }

  // The folder's lock was written on another machine (a roaming folder), or under another
  // system with this computer's name: whether that program still runs cannot be seen from
  // here, so the start says who holds it, says what to do and ends without touching the books.
  void dataFolderHeldElsewhere_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("machine");
    QTest::addColumn<QString>("log");
    QTest::addColumn<QString>("message"); // %1: the lock file
    QTest::newRow("another machine")
        << int(DataLock::State::elsewhere) << "OFFICE-PC"
        << "data folder held on another machine: OFFICE-PC"
        << QStringLiteral("数据目录正由另一台电脑（OFFICE-PC）上的青简账税使用。为保护账套，本次"
                          "启动不读写数据，将退出。若另一台电脑已关闭青简账税，删除 %1 后重新"
                          "打开。");
    QTest::newRow("this computer's name, another system")
        << int(DataLock::State::otherSystem) << "vm"
        << "data folder held under another system: vm"
        << QStringLiteral("数据目录正由另一个系统上的青简账税使用：那个系统的电脑名同为 vm，机器"
                          "标识却与本系统不同（可能是这台电脑上装的另一个系统，或同名的另一台电"
                          "脑）。为保护账套，本次启动不读写数据，将退出。若那里已关闭青简账税，"
                          "删除 %1 后重新打开。");
  }
  void dataFolderHeldElsewhere() {
    QFETCH(int, state);
    QFETCH(QString, machine);
    QFETCH(QString, log);
    QFETCH(QString, message);
    Recorder r;
    r.lock = DataLock::State(state);
    r.lockDetail = machine;
    QWidget win;
    auto store = start(r, &win);
    const QString text = message.arg(QDir::toNativeSeparators(store->dataDir() + "/data.lock"));
    QCOMPARE(r.calls, (QStringList{"claim", "lock QingjianTallyo", "log " + log, "error " + text}));
    answerRefusal(r, text, 1);
    QVERIFY(!store->dataFile);
  }

  // However its notice closes, a refused start ends once, with the refusal's code: never as a
  // start that went well, nor a second time.
  void refusalEndsWhenNoticeCloses_data() {
    QTest::addColumn<QString>("how");
    for (const char* how : {"button", "tap beside", "window close"}) {
      QTest::newRow(how) << QString::fromLatin1(how);
    }
  }
  void refusalEndsWhenNoticeCloses() {
    QFETCH(QString, how);
    Recorder r;
    r.lock = DataLock::State::elsewhere;
    r.lockDetail = QStringLiteral("OFFICE-PC");
    QWidget win;
    auto store = start(r, &win);
    QVERIFY(qobject_cast<StartRefusal*>(r.root.data()));
    ScreenFixture f;
    f.show(r.root.data());
    f.settle();
    QVERIFY(f.find<NoticeDialog>("startRefusal"));
    QCOMPARE(r.calls.filter("exit "), QStringList());
    if (how == "button") {
      QVERIFY(f.click("startRefusal.ok"));
    } else if (how == "tap beside") {
      QTest::mouseClick(OverlayHost::of(f.window())->modals().last(), Qt::LeftButton, {},
                        QPoint(20, 20));
    } else {
      QVERIFY(!f.window()->close()); // the run ends with the code, not by the window's end
    }
    f.settle();
    QCOMPARE(r.calls.filter("exit "), QStringList{"exit 1"});
    f.window()->close();
    f.settle();
    QCOMPARE(r.calls.filter("exit "), QStringList{"exit 1"});
  }

  // A folder where no lock can be made cannot be written either: the start goes on.
  void lockUnusableStarts() {
    Recorder r;
    r.lock = DataLock::State::unusable;
    QWidget win;
    auto store = start(r, &win);
    QVERIFY(r.calls.contains("log data folder lock unavailable: pid 42"));
    QVERIFY(r.calls.contains("log before boot"));
    QVERIFY(r.root);
    delete r.root;
  }

  void autostartSwitch_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("set");
    QTest::addColumn<QString>("call");
    QTest::newRow("on") << "1" << true << "setAutoStart 1";
    QTest::newRow("zero removes") << "0" << true << "setAutoStart 0";
    QTest::newRow("other removes") << "yes" << true << "setAutoStart 0";
    QTest::newRow("empty does nothing") << "" << true << "";
    QTest::newRow("unset does nothing") << QString() << false << "";
  }
  void autostartSwitch() {
    QFETCH(QString, value);
    QFETCH(bool, set);
    QFETCH(QString, call);
    Recorder r;
    if (set) {
      r.env["QJ_AUTOSTART"] = value;
    }
    r.autostartOk = false; // a failing layer must not stop the start
    QWidget win;
    auto store = start(r, &win);
    const auto autostartCalls = r.calls.filter("setAutoStart");
    QCOMPARE(autostartCalls, call.isEmpty() ? QStringList() : QStringList{call});
    QVERIFY(r.root);
    delete r.root;
  }

  void switches_data() {
    QTest::addColumn<QStringList>("env"); // name=value pairs
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("demo");
    QTest::addColumn<bool>("session");
    QTest::addColumn<bool>("skipLogin");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("home");
    QTest::addColumn<int>("page");

    QTest::newRow("plain") << QStringList{} << "" << false << false << false << false << "personal"
                           << "LoginPage" << 0;
    QTest::newRow("demo") << QStringList{"QJ_DEMO=1"} << "-demo" << true << true << true << false
                          << "personal"
                          << "Shell" << 0;
    QTest::newRow("demo logout") << QStringList{"QJ_DEMO=1", "QJ_LOGOUT=1"} << "-demo" << true
                                 << false << false << false << "personal"
                                 << "LoginPage" << 0;
    QTest::newRow("demo company") << QStringList{"QJ_DEMO=1", "QJ_MODE=company"} << "-demo" << true
                                  << true << true << false << "company"
                                  << "Shell" << 0;
    QTest::newRow("mode other case") << QStringList{"QJ_DEMO=1", "QJ_MODE=Company"} << "-demo"
                                     << true << true << true << false << "personal"
                                     << "Shell" << 0;
    QTest::newRow("mode without demo")
        << QStringList{"QJ_MODE=company"} << "" << false << false << false << false << "personal"
        << "LoginPage" << 0;
    QTest::newRow("demo not exactly 1")
        << QStringList{"QJ_DEMO=true"} << "" << false << false << false << false << "personal"
        << "LoginPage" << 0;
    QTest::newRow("dark") << QStringList{"QJ_DARK=1"} << "" << false << false << false << true
                          << "personal"
                          << "LoginPage" << 0;
    QTest::newRow("page -1") << QStringList{"QJ_DEMO=1", "QJ_PAGE=-1"} << "-demo" << true << true
                             << true << false << "personal"
                             << "Shell" << -1;
    QTest::newRow("page abc") << QStringList{"QJ_DEMO=1", "QJ_PAGE=abc"} << "-demo" << true << true
                              << true << false << "personal"
                              << "Shell" << 0;
  }
  void switches() {
    QFETCH(QStringList, env);
    QFETCH(QString, suffix);
    QFETCH(bool, demo);
    QFETCH(bool, session);
    QFETCH(bool, skipLogin);
    QFETCH(bool, dark);
    QFETCH(QString, mode);
    QFETCH(QString, home);
    QFETCH(int, page);
    Recorder r;
    r.putEnv(env);
    QWidget win;
    auto store = start(r, &win);
    QCOMPARE(store->dataDirSuffix, suffix);
    QVERIFY(store->dataDir().endsWith("QingjianTallyo" + suffix));
    QCOMPARE(r.claimedFor, store->dataDir()); // the port is asked about this start's books
    QCOMPARE(store->demo, demo);
    QCOMPARE(store->session.has_value(), session);
    if (session) {
      QCOMPARE(store->session->username, QStringLiteral("test"));
      QCOMPARE(store->session->dept, QStringLiteral("测试账套"));
      QVERIFY(store->session->cookie.isEmpty());
    }
    QCOMPARE(store->skipLogin, skipLogin);
    QCOMPARE(store->dark, dark);
    QCOMPARE(QString(enumName(store->mode)), mode);
    if (demo) {
      QVERIFY(!store->vouchers.isEmpty());
      QVERIFY(!store->entries.isEmpty());
    }
    auto* fin = qobject_cast<FinApp*>(r.root.data());
    QVERIFY(fin);
    QCOMPARE(fin->home()->objectName(), home);
    if (auto* shell = qobject_cast<Shell*>(fin->home())) {
      QCOMPARE(shell->page(), page);
    }
    delete r.root;
  }

  // The screens' switches are read with the others, from start-up's environment.
  void screenSwitches_data() {
    QTest::addColumn<QStringList>("env"); // name=value pairs
    QTest::addColumn<bool>("openRegister");
    QTest::addColumn<bool>("taxDialog");
    QTest::addColumn<QString>("taxAdd");
    QTest::newRow("none") << QStringList{} << false << false << "";
    QTest::newRow("all") << QStringList{"QJ_REGISTER=1", "QJ_TAXDLG=1", "QJ_TAXADD=房产税"} << true
                         << true << "房产税";
    QTest::newRow("not exactly 1")
        << QStringList{"QJ_REGISTER=yes", "QJ_TAXDLG=true"} << false << false << "";
  }
  void screenSwitches() {
    QFETCH(QStringList, env);
    QFETCH(bool, openRegister);
    QFETCH(bool, taxDialog);
    QFETCH(QString, taxAdd);
    Recorder r;
    r.putEnv(env);
    const auto hooks = r.hooks();
    const ScreenSwitches s = StartSwitches::read(hooks.env).screens;
    QCOMPARE(s.openRegister, openRegister);
    QCOMPARE(s.taxDialog, taxDialog);
    QCOMPARE(s.taxAdd, taxAdd);
  }

  // The frame's switches and its start page are read with the others, each switch on only for
  // exactly "1".
  void shellSwitches_data() {
    QTest::addColumn<QStringList>("env"); // name=value pairs
    QTest::addColumn<QList<bool>>("on");  // menu, toast, due list open, panel
    QTest::addColumn<int>("page");
    QTest::newRow("none") << QStringList{} << QList<bool>{false, false, false, false} << 0;
    QTest::newRow("all") << QStringList{"QJ_MENU=1", "QJ_TOAST=1", "QJ_DUEOPEN=1", "QJ_PANEL=1",
                                        "QJ_PAGE=5"}
                         << QList<bool>{true, true, true, true} << 5;
    QTest::newRow("each alone") << QStringList{"QJ_DUEOPEN=1", "QJ_PAGE=-1"}
                                << QList<bool>{false, false, true, false} << -1;
    QTest::newRow("not exactly 1")
        << QStringList{"QJ_MENU=true", "QJ_TOAST=yes", "QJ_DUEOPEN=1 ", "QJ_PANEL=", "QJ_PAGE=abc"}
        << QList<bool>{false, false, false, false} << 0;
  }
  void shellSwitches() {
    QFETCH(QStringList, env);
    QFETCH(QList<bool>, on);
    QFETCH(int, page);
    Recorder r;
    r.putEnv(env);
    const StartSwitches s = StartSwitches::read(r.hooks().env);
    QCOMPARE((QList<bool>{s.shell.menu, s.shell.toast, s.shell.dueOpen, s.shell.panel}), on);
    QCOMPARE(s.page, page);
  }

  // The services' switches are read with the others; the log and the dry run are on only for
  // exactly "1", and QJ_UPDATER_FROM counts once set, also when empty.
  void serviceSwitches_data() {
    QTest::addColumn<QStringList>("env"); // name=value pairs
    // The account origin and its authority, the update site and its authority, and the version
    // the program takes itself for ("<unset>": none).
    QTest::addColumn<QStringList>("want");
    QTest::addColumn<bool>("log");
    QTest::addColumn<bool>("dryRun");
    const QStringList nothing{"", "", "", "", "<unset>"};
    QTest::newRow("none") << QStringList{} << nothing << false << false;
    QTest::newRow("all") << QStringList{"QJ_OA_ORIGIN=https://127.0.0.1:8443",
                                        "QJ_OA_CA_FILE=/tmp/oa-ca.pem",
                                        "QJ_UPDATE_SITE=https://127.0.0.1:9443",
                                        "QJ_UPDATE_CA_FILE=/tmp/site-ca.pem",
                                        "QJ_UPDATER_FROM=0.0.1",
                                        "QJ_SYSLOG=1",
                                        "QJ_UPDATER_DRYRUN=1"}
                         << QStringList{"https://127.0.0.1:8443", "/tmp/oa-ca.pem",
                                        "https://127.0.0.1:9443", "/tmp/site-ca.pem", "0.0.1"}
                         << true << true;
    QTest::newRow("empty") << QStringList{"QJ_UPDATER_FROM=", "QJ_SYSLOG=", "QJ_UPDATER_DRYRUN="}
                           << QStringList{"", "", "", "", ""} << false << false;
    QTest::newRow("0") << QStringList{"QJ_SYSLOG=0", "QJ_UPDATER_DRYRUN=0"} << nothing << false
                       << false;
    QTest::newRow("true") << QStringList{"QJ_SYSLOG=true", "QJ_UPDATER_DRYRUN=true"} << nothing
                          << false << false;
    QTest::newRow("1 with blank") << QStringList{"QJ_SYSLOG=1 ", "QJ_UPDATER_DRYRUN=1 "} << nothing
                                  << false << false;
  }
  void serviceSwitches() {
    QFETCH(QStringList, env);
    QFETCH(QStringList, want);
    QFETCH(bool, log);
    QFETCH(bool, dryRun);
    Recorder r;
    r.putEnv(env);
    const StartSwitches s = StartSwitches::read(r.hooks().env);
    QCOMPARE((QStringList{s.account.origin, s.account.caFile, s.update.site, s.update.caFile,
                          s.update.from.value_or(QStringLiteral("<unset>"))}),
             want);
    QCOMPARE(s.sys.log, log);
    QCOMPARE(s.sys.updaterDryRun, dryRun);
  }

  // Start-up hands what it read to the services: the log and the dry run, the update site
  // that the settings page names, and the account service that the sign-in asks.
  void serviceSwitchesReachTheServices() {
    const auto off = qScopeGuard([] { Sys::setSwitches({}); });
    {
      Recorder r;
      r.env = {{"QJ_DEMO", "1"},
               {"QJ_MODE", "company"},
               {"QJ_PAGE", QString::number(companyPage::settings)},
               {"QJ_UPDATE_SITE", "https://dl.example.org"},
               {"QJ_SYSLOG", "1"},
               {"QJ_UPDATER_DRYRUN", "1"}};
      QWidget win;
      win.resize(1380, 880);
      auto store = start(r, &win);
      QVERIFY(Sys::updaterDryRun());
      QFile::remove(Sys::_logFile());
      Sys::_log(QStringLiteral("switch check"));
      QVERIFY(QFile::exists(Sys::_logFile()));
      QVERIFY(r.root);
      r.root->setParent(&win);
      r.root->setGeometry(0, 0, 1380, 880);
      win.show();
      const auto names = [&win] {
        QStringList out;
        for (const WrapText* t : win.findChildren<WrapText*>()) {
          out << t->text();
        }
        return out;
      };
      QTRY_VERIFY2(!names().filter(QStringLiteral("从 dl.example.org 取最新包")).isEmpty(),
                   qPrintable(names().join('|')));
      delete r.root;
    }

    Recorder plain;
    plain.env = {{"QJ_OA_ORIGIN", "http://oa.example.com"}};
    QWidget loginWin;
    auto books = start(plain, &loginWin);
    QVERIFY(!Sys::updaterDryRun());
    auto* fin = qobject_cast<FinApp*>(plain.root.data());
    QVERIFY(fin);
    auto* login = qobject_cast<LoginPage*>(fin->home());
    QVERIFY(login);
    login->findChild<AppField*>(QStringLiteral("login.account"))->setText(QStringLiteral("demo"));
    login->findChild<AppField*>(QStringLiteral("login.password"))
        ->setText(QStringLiteral("demo12345"));
    login->signIn();
    QTRY_COMPARE(login->error().value_or(QString()),
                 QStringLiteral("Tessary OA 地址无效：只接受 HTTPS 地址"));
    delete plain.root;
  }

  // Handed the file browser and the installer's hand-over, start-up builds the screens' release
  // check, and the check asks the site that QJ_UPDATE_SITE names (here a closed local port).
  void releaseCheckFromTheServices() {
    FakeDesktop desktop;
    FakeProcessRunner runner;
    ShellHandOver handOver;
    Recorder r;
    r.env = {{"QJ_DEMO", "1"},
             {"QJ_MODE", "company"},
             {"QJ_PAGE", QString::number(companyPage::settings)},
             {"QJ_UPDATE_SITE", "https://127.0.0.1:1"},
             {"QJ_UPDATE_CA_FILE", "none.pem"}};
    QWidget win;
    win.resize(1380, 880);
    auto store = start(r, &win, {.desktop = &desktop, .handOver = &handOver, .runner = &runner});
    QVERIFY(r.root);
    r.root->setParent(&win);
    r.root->setGeometry(0, 0, 1380, 880);
    win.show();
    QWidget* check = nullptr;
    QTRY_VERIFY((check = win.findChild<QWidget*>(QStringLiteral("settings.checkUpdate"))));
    QTest::mouseClick(check, Qt::LeftButton, {}, check->rect().center());
    QTRY_COMPARE(toastTexts(&win), QStringList{QStringLiteral("!连不上更新服务器，稍后再试")});
    delete r.root;
  }

  // QJ_REGISTER reaches the login screen through start-up, not through the process environment.
  void registerSwitchReachesTheLoginScreen() {
    Recorder r;
    r.env = {{"QJ_REGISTER", "1"}};
    QWidget win;
    auto store = start(r, &win);
    auto* fin = qobject_cast<FinApp*>(r.root.data());
    QVERIFY(fin);
    auto* login = qobject_cast<LoginPage*>(fin->home());
    QVERIFY(login);
    fin->setParent(&win);
    fin->setGeometry(0, 0, 1300, 800);
    win.resize(1300, 800);
    win.show();
    QTRY_VERIFY(login->registerPage());
  }

  // Signing in and out switches the home screen at the next notification.
  void rootFollowsLogin() {
    Recorder r;
    QWidget win;
    auto store = start(r, &win);
    auto* fin = qobject_cast<FinApp*>(r.root.data());
    QCOMPARE(fin->home()->objectName(), QStringLiteral("LoginPage"));
    store->setSession(demoSession());
    QCOMPARE(fin->home()->objectName(), QStringLiteral("Shell"));
    QPointer<QWidget> shell = fin->home();
    store->_touch();
    QCOMPARE(fin->home(), shell.data()); // the same shell keeps its state
    store->setSession(std::nullopt);
    QCOMPARE(fin->home()->objectName(), QStringLiteral("LoginPage"));
    delete r.root;
  }

  void closePaths_data() {
    QTest::addColumn<bool>("trayOnClose");
    QTest::addColumn<bool>("trayAvailable");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("tray on") << true << true << true;
    QTest::newRow("tray on, unavailable") << true << false << false;
    QTest::newRow("tray off") << false << true << false;
  }
  void closePaths() {
    QFETCH(bool, trayOnClose);
    QFETCH(bool, trayAvailable);
    QFETCH(bool, hidden);
    QTemporaryDir tmp;
    AppStore store;
    store.dataFile = tmp.filePath("data.json");
    store.trayOnClose = trayOnClose;
    tray_.available = trayAvailable;
    tray_.visible = trayAvailable;
    tray_.calls.clear();
    window_.calls.clear();
    Recorder r;
    auto* win = new QWidget;
    QPointer<QWidget> guard(win);
    win->show();
    CloseFlow flow(store, r.hooks());
    flow.intercept(win);
    win->close(); // intercepted
    QVERIFY(guard);
    QTRY_VERIFY(r.calls.contains(QString("closeWindow %1").arg(trayOnClose)));
    QVERIFY(QFile::exists(store.dataFile.value_or(QString())));
    QCOMPARE(r.calls.first(),
             QString("log onWindowClose tray=%1").arg(trayOnClose ? "true" : "false"));
    if (hidden) {
      QVERIFY(window_.calls.contains("hide"));
      QVERIFY(!tray_.calls.contains("remove"));
      QVERIFY(guard);
      delete win;
    } else {
      QVERIFY(tray_.calls.contains("remove"));
      QTRY_VERIFY(!guard);
    }
  }

  // A failed write keeps the window and says so; the next request closes without writing.
  void closeWriteFails() {
    QTemporaryDir tmp;
    AppStore store;
    QVERIFY(pointAtUnwritableFile(store, tmp));
    Recorder r;
    auto* win = new QWidget;
    QPointer<QWidget> guard(win);
    win->show();
    CloseFlow flow(store, r.hooks());
    flow.intercept(win);
    win->close();
    QTRY_VERIFY(!r.calls.filter("error ").isEmpty());
    QTest::qWait(50);
    QVERIFY(guard);
    QVERIFY(r.calls.filter("closeWindow").isEmpty());
    win->close();
    QTRY_VERIFY(!guard);
    QCOMPARE(r.calls.filter("error ").size(), 1);
  }

  // With the tray on, only the request right after the failure skips the write: the window
  // comes back, and the next close writes (and reports) again.
  void closeWriteFailsWithTray() {
    QTemporaryDir tmp;
    AppStore store;
    QVERIFY(pointAtUnwritableFile(store, tmp));
    store.trayOnClose = true;
    tray_.available = true;
    tray_.visible = true;
    window_.calls.clear();
    Recorder r;
    QWidget win;
    win.show();
    CloseFlow flow(store, r.hooks());
    flow.intercept(&win);
    win.close();
    QTRY_COMPARE(r.calls.filter("error ").size(), 1);
    win.close(); // closes without writing: hidden to the tray
    QTRY_COMPARE(r.calls.filter("closeWindow").size(), 1);
    QVERIFY(window_.calls.contains("hide"));
    win.close(); // a later close writes again
    QTRY_COMPARE(r.calls.filter("error ").size(), 2);
    QTest::qWait(50);
    QCOMPARE(r.calls.filter("closeWindow").size(), 1);
  }

  void exitAction() {
    QTemporaryDir tmp;
    AppStore store;
    store.dataFile = tmp.filePath("data.json");
    Recorder r;
    CloseFlow flow(store, r.hooks());
    flow.exitAction();
    QTRY_VERIFY(r.calls.contains("exit 0"));
    QCOMPARE(r.calls, (QStringList{"destroyTray", "exit 0"}));
    QVERIFY(QFile::exists(*store.dataFile));
  }

  // The close's write compares only the records named since the last write, unless an edit
  // named nothing: a close right after one still writes it.
  void closeWritesAnUnnamedEdit() {
    QTemporaryDir tmp;
    AppStore store;
    store.dataFile = tmp.filePath("data.json");
    const auto stored =
        insertVoucher(store, VoucherBuilder("2026-03-03").line("1001", 600).line("100201", 0, 600));
    QVERIFY(store.write().result().ok());
    stored->lines[0].summary = QStringLiteral("关闭前原地改过");
    store.noteEdited();
    store.saveTimer.stop();
    Recorder r;
    CloseFlow flow(store, r.hooks());
    flow.exitAction();
    QTRY_VERIFY(r.calls.contains("exit 0"));
    const datafile::BooksRead read = datafile::readDataFile(*store.dataFile);
    QVERIFY(read.company.vouchers && read.company.vouchers->size() == 1);
    QCOMPARE(read.company.vouchers->first()->lines.value(0).summary,
             QStringLiteral("关闭前原地改过"));
  }

  // ---- Open editors on the close paths ----

  // Mend: a window close (the intercepted close request) or the tray's exit while an edit of a
  // posted voucher is younger than its auto-save first lets the editor commit it by its rule,
  // then writes: left unbalanced it is stored as a draft with the toast; with an amount that
  // does not fit nothing of the edit is stored. The file written shows it.
  void closeCommitsOpenEditor_data() {
    QTest::addColumn<bool>("trayExit");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("debit");
    QTest::addColumn<bool>("postedInFile");
    QTest::addColumn<VoucherLine>("lineInFile");
    QTest::addColumn<QStringList>("toasts");
    const QString tooLarge = QStringLiteral("99999999999999999999");
    const QStringList demoted{QStringLiteral("!凭证 记-1 借贷不平衡，已转为草稿")};
    const VoucherLine kept{"1001", "", 600000, 0};
    QTest::newRow("window, unbalanced")
        << false << ""
        << "7000" << false << VoucherLine{"1001", "", 700000, 0} << demoted;
    QTest::newRow("window, too large")
        << false << "改" << tooLarge << true << kept << QStringList{};
    QTest::newRow("window, balanced edit")
        << false << "房租"
        << "6000" << true << VoucherLine{"1001", "房租", 600000, 0} << QStringList{};
    QTest::newRow("tray exit, unbalanced")
        << true << ""
        << "7000" << false << VoucherLine{"1001", "", 700000, 0} << demoted;
    QTest::newRow("tray exit, too large")
        << true << "改" << tooLarge << true << kept << QStringList{};
  }
  void closeCommitsOpenEditor() {
    QFETCH(bool, trayExit);
    QFETCH(QString, summary);
    QFETCH(QString, debit);
    QFETCH(bool, postedInFile);
    QFETCH(VoucherLine, lineInFile);
    QFETCH(QStringList, toasts);
    tray_.available = true;
    tray_.visible = true;
    ScreenFixture f;
    QTemporaryDir tmp;
    AppStore& store = f.store();
    store.dataFile = tmp.filePath("data.json");
    const auto stored = insertVoucher(store, VoucherBuilder("2026-03-03")
                                                 .id("p")
                                                 .line("1001", 600000)
                                                 .line("100201", 0, 600000)
                                                 .posted());
    auto* page = f.show(new VouchersPage(store));
    page->openVoucher(stored, false);
    auto* editor = f.window()->findChild<VoucherEditor*>();
    QVERIFY(editor && !editor->lineRows().isEmpty());
    VoucherLineRow* row = editor->lineRows().first();
    if (!summary.isEmpty())
      ScreenFixture::typeText(row->summaryField(), summary);
    row->debitField()->selectAll();
    ScreenFixture::typeText(row->debitField(), debit);
    QVERIFY(editor->autoSavePending());
    Recorder r;
    CloseFlow flow(store, r.hooks());
    flow.intercept(f.window());
    QPointer<QWidget> window(f.window());
    if (trayExit)
      flow.exitAction();
    else
      window->close(); // intercepted
    // Taken now, before the write ends: the commit comes first.
    const QStringList shown = toastTexts(window);
    QTRY_VERIFY(r.calls.contains(trayExit ? "exit 0" : "closeWindow 0"));
    QCOMPARE(shown, toasts);
    const datafile::BooksRead read = datafile::readDataFile(*store.dataFile);
    QVERIFY(read.company.vouchers && read.company.vouchers->size() == 1);
    const Voucher& inFile = *read.company.vouchers->first();
    QCOMPARE(inFile.status, postedInFile ? VoucherStatus::posted : VoucherStatus::draft);
    QCOMPARE(inFile.lines.value(0), lineInFile);
    QCOMPARE(inFile.lines.value(1), (VoucherLine{"100201", "", 0, 600000}));
    // What the store holds is what was written: never a posted voucher that does not balance.
    QCOMPARE(*store.vouchers.first(), inFile);
    if (!trayExit)
      QTRY_VERIFY(!window);
  }

  // After the first painted frame: minimum size, title, close interception; also when an
  // opaque screen covers the root so that the root itself gets no paint.
  // A start on a saved book that changes nothing leaves the file alone: no notification
  // after boot schedules a write, and none follows the first build of the shell.
  void savedBookStartsWithoutWrite() {
    dir_ = std::make_unique<QTemporaryDir>();
    qputenv("APPDATA", dir_->path().toUtf8());
    {
      AppStore saved;
      saved.boot();
      StartHooks::real().refreshPersonalPlan(saved);
      saved.session = demoSession();
      saved.onboarded = true;
      QVERIFY(saved.write().result().ok());
    }
    Recorder r;
    StartHooks hooks = r.hooks();
    hooks.refreshPersonalPlan = StartHooks::real().refreshPersonalPlan;
    QWidget win;
    AppStore store;
    appMain(
        store, &win, [&r](QWidget* root) { r.root = root; }, hooks);
    QVERIFY(store.dataFile);
    auto* fin = qobject_cast<FinApp*>(r.root.data());
    QVERIFY(fin);
    QCOMPARE(fin->home()->objectName(), QStringLiteral("Shell"));
    QCoreApplication::processEvents();
    QVERIFY(!store.saveTimer.isActive());
    delete r.root;
  }

  // The copies that writes keep are made once the books are on screen and the start's motion
  // has come to rest: not in the frames after the first, which the entrance fade needs (making
  // them holds the UI thread for a while), and not left to the first save: a save then finds
  // nothing changed.
  void writesPrimedOnceTheStartRests() {
    dir_ = std::make_unique<QTemporaryDir>();
    qputenv("APPDATA", dir_->path().toUtf8());
    {
      AppStore saved;
      saved.boot();
      BookBuilder().demoRecords().addTo(saved);
      saved.session = demoSession();
      saved.onboarded = true;
      QVERIFY(saved.write().result().ok());
    }
    Recorder r;
    QWidget win;
    AppStore store;
    appMain(
        store, &win, [&r](QWidget* root) { r.root = root; }, r.hooks());
    QVERIFY(!store.vouchers.isEmpty());
    auto* fin = qobject_cast<FinApp*>(r.root.data());
    QVERIFY(fin);
    auto* shell = qobject_cast<Shell*>(fin->home());
    QVERIFY(shell);
    fin->setParent(&win);
    QSignalSpy shown(shell, &Shell::contentShown);
    win.resize(1300, 800);
    win.show();
    QVERIFY(shown.wait(2000));
    QVERIFY(Anim::anyRunning()); // the fade, the figures counting up
    bool primedInMotion = false;
    const auto primed = [&] {
      primedInMotion = primedInMotion || (store.writesPrimed() && Anim::anyRunning());
      return store.writesPrimed();
    };
    QTRY_VERIFY(primed());
    QVERIFY(!primedInMotion);
    const datafile::Snapshot next(store, Clock::now());
    QVERIFY(!next.vouchers.changed());
    QVERIFY(!next.invoices.changed());
  }

  // A data file that cannot be read is set aside, and the user is told so on the first screen,
  // whichever it is, with the place of the copy; the log says it too.
  void firstScreenTellsOfTheUnreadableFile_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("books"); // the frame of the books rather than the login screen
    const QByteArray company =
        "\"company\": {\"name\": \"测试公司\", \"startDate\": \"2026-01-01\"}, \"accounts\": []";
    // 30 February stops the reading before the login: there is none.
    QTest::newRow("login screen")
        << "{\"companyBook\": {" + company +
               ", \"vouchers\": [{\"id\": \"v1\", \"date\": \"2026-02-30\", \"no\": 1, "
               "\"status\": \"posted\", \"lines\": []}], \"invoices\": []}}"
        << false;
    // A login like the demo's, without a cookie, read before the failure: it stays.
    QTest::newRow("frame")
        << "{\"companyBook\": {" + company +
               ", \"vouchers\": [], \"invoices\": []}, \"session\": "
               "{\"username\": \"test\", \"name\": \"test\", \"dept\": "
               "\"测试账套\", \"cookie\": \"\", \"at\": \"2026-03-01T08:00:00\"}, "
               "\"defaultMode\": 7}"
        << true;
  }
  void firstScreenTellsOfTheUnreadableFile() {
    QFETCH(QByteArray, file);
    QFETCH(bool, books);
    dir_ = std::make_unique<QTemporaryDir>();
    qputenv("APPDATA", dir_->path().toUtf8());
    ScreenFixture f;
    const QString dataDir = f.store().dataDir();
    QVERIFY(QDir().mkpath(dataDir));
    QFile data(datafile::dataFilePath(dataDir));
    QVERIFY(data.open(QIODevice::WriteOnly) && data.write(file) == file.size());
    data.close();

    Recorder r;
    appMain(
        f.store(), f.window(), [&r](QWidget* root) { r.root = root; }, r.hooks());
    auto* fin = qobject_cast<FinApp*>(r.root.data());
    QVERIFY(fin);
    QCOMPARE(qobject_cast<Shell*>(fin->home()) != nullptr, books);
    QCOMPARE(qobject_cast<LoginPage*>(fin->home()) != nullptr, !books);
    const QStringList copies = QDir(dataDir).entryList({"data.corrupt.*.json"}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    const QString copy = QDir::toNativeSeparators(QDir(dataDir).filePath(copies[0]));

    f.show(fin);
    QTRY_VERIFY(f.shown<NoticeDialog>("bootNotice"));
    QCOMPARE(f.textOf("bootNotice.title"), QStringLiteral("数据文件无法读取"));
    const QString message = f.find<WrapText>("bootNotice.message")->text();
    QVERIFY2(message.contains(copy), qPrintable(message));
    QVERIFY(message.contains(QStringLiteral("账套从空白开始")));
    // On top of whatever else the first screen opened (the frame's first-run question).
    QVERIFY(OverlayHost::of(f.window())
                ->modals()
                .last()
                ->isAncestorOf(f.find<NoticeDialog>("bootNotice")));
    QVERIFY(f.looksWhole());
    f.grab(books ? "start-unreadable-frame" : "start-unreadable-login");
    const QStringList told = r.calls.filter(QStringLiteral("log boot: "));
    QCOMPARE(told.size(), 1);
    QVERIFY(told[0].contains(copy));

    // Read once, it goes, and does not come back with the next build of the root.
    QVERIFY(f.click("bootNotice.ok"));
    f.settle();
    QVERIFY(!f.shown<NoticeDialog>("bootNotice"));
    fin->rebuild();
    f.settle();
    QVERIFY(!f.shown<NoticeDialog>("bootNotice"));
  }

  void firstFrame_data() {
    QTest::addColumn<bool>("opaqueHome");
    QTest::newRow("plain") << false;
    QTest::newRow("opaque home") << true;
  }
  void firstFrame() {
    QFETCH(bool, opaqueHome);
    Recorder r;
    QWidget win;
    auto store = start(r, &win);
    auto* fin = qobject_cast<FinApp*>(r.root.data());
    fin->setParent(&win);
    fin->setGeometry(0, 0, 1300, 800);
    if (opaqueHome) {
      fin->home()->setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QSignalSpy spy(fin, &FinApp::firstFrame);
    win.resize(1300, 800);
    win.show();
    QVERIFY(spy.wait(2000));
    QCOMPARE(win.minimumSize(), QSize(1160, 720));
    QCOMPARE(win.windowTitle(), QStringLiteral("青简账税"));
  }
};

QTEST_MAIN(TstStart)
#include "tst_start.moc"
