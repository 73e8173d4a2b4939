#include "app/app_main.h"

#include "app/close_flow.h"
#include "app/fin_app.h"
#include "app/platform_wiring.h"
#include "app/start_refusal.h"
#include "core/base/clock.h"
#include "core/base/while_alive.h"
#include "core/figures/ledger_summary.h"
#include "core/store/store.h"
#include "platform/platform_layers.h"
#include "platform/window_control.h"
#include "services/system.h"
#include "ui/motion/anim.h"

#include <QDir>
#include <QThread>
#include <memory>
#include <new>

namespace qj {

OaSession demoSession() {
  OaSession s;
  s.username = QStringLiteral("test");
  s.name = QStringLiteral("test");
  s.dept = QStringLiteral("测试账套");
  s.at = Clock::now();
  return s;
}

namespace {

struct Start {
  AppStore& store;
  QWidget* window;
  RunApp runApp;
  StartHooks hooks;
  AppServices services;
  StartSwitches sw;
  CloseFlow* flow = nullptr;

  void log(const QString& m) const {
    if (hooks.log) {
      hooks.log(m);
    }
  }
};

void finish(const std::shared_ptr<Start>& s) {
  // Root screen.
  s->log(QStringLiteral("before runApp"));
  auto* root = new FinApp(s->store, s->flow, s->sw, s->hooks.log, s->services);
  // The copies that writes keep are made once the user sees the books and the start's motion
  // has come to rest: they hold the UI thread for a while, and the entrance fade needs every
  // frame. The first save still copies only what changed.
  AppStore* store = &s->store;
  QObject::connect(root, &FinApp::firstFrame, store,
                   [store] { Anim::whenResting(store, [store] { store->primeWrites(); }); });
  s->runApp(root);
  s->log(QStringLiteral("after runApp"));
}

void autostartThenFinish(const std::shared_ptr<Start>& s) {
  // Autostart: the switch writes or removes the registration; the stored setting is not applied.
  if (!s->sw.autostart) {
    finish(s);
    return;
  }
  const QString value = *s->sw.autostart;
  s->hooks.setAutoStart(value == QLatin1String("1"), [s, value](bool ok) {
    if (!ok) {
      s->log(QStringLiteral("autostart failed"));
    }
    s->hooks.autoStartEnabled([s, value](std::optional<bool> enabled) {
      s->log(QStringLiteral("autostart=%1 enabled=%2")
                 .arg(value,
                      enabled.value_or(false) ? QStringLiteral("true") : QStringLiteral("false")));
      finish(s);
    });
  });
}

QString folderInUseMessage(const QString& detail) {
  return QStringLiteral("数据目录正由另一个青简账税使用（%1），且未能请它显示窗口。"
                        "为保护账套，本次启动不读写数据，将退出。")
      .arg(detail);
}

QString otherMachineMessage(const QString& machine, const QString& lockFile) {
  return QStringLiteral("数据目录正由另一台电脑（%1）上的青简账税使用。为保护账套，本次启动不读写"
                        "数据，将退出。若另一台电脑已关闭青简账税，删除 %2 后重新打开。")
      .arg(machine, QDir::toNativeSeparators(lockFile));
}

// The lock names this computer's name but another machine id: all that is known is that it
// is not this system.
QString otherSystemMessage(const QString& machine, const QString& lockFile) {
  return QStringLiteral("数据目录正由另一个系统上的青简账税使用：那个系统的电脑名同为 %1，"
                        "机器标识却与本系统不同（可能是这台电脑上装的另一个系统，或同名的另一台"
                        "电脑）。为保护账套，本次启动不读写数据，将退出。若那里已关闭青简账税，"
                        "删除 %2 后重新打开。")
      .arg(machine, QDir::toNativeSeparators(lockFile));
}

// A start that must not touch the books says why in the window (there is no other screen
// yet, and a program started from the desktop has no console), and ends with `code` once the
// user has read it.
void refuse(const std::shared_ptr<Start>& s, const QString& message, int code) {
  if (s->hooks.reportError) {
    s->hooks.reportError(message);
  }
  s->runApp(new StartRefusal(
      message, [s, code] { s->hooks.exit(code); }, s->sw.close));
}

void boot(const std::shared_ptr<Start>& s);

void afterClaim(const std::shared_ptr<Start>& s) {
  AppStore& store = s->store;
  // Beside the port, the data folder has one writer. A program that started without the
  // guard (something else held the port), or one still ending, holds it: that one is asked to
  // show itself, and this start ends without reading or writing the books.
  if (s->hooks.lockDataFolder) {
    const DataLock::Outcome lock = s->hooks.lockDataFolder(store.dataDir());
    const QString lockFile = DataLock::lockPath(store.dataDir());
    if (lock.state == DataLock::State::held) {
      s->log(QStringLiteral("data folder held: ") + lock.detail);
      const QString message = folderInUseMessage(lock.detail);
      if (!s->hooks.askRunningToShow) {
        refuse(s, message, 1);
        return;
      }
      s->hooks.askRunningToShow(store.dataDir(), [s, message](bool shown) {
        if (shown) {
          s->hooks.exit(0);
        } else {
          refuse(s, message, 1);
        }
      });
      return;
    }
    if (lock.state == DataLock::State::elsewhere) {
      // A roaming folder: only the user can tell whether that program still runs.
      s->log(QStringLiteral("data folder held on another machine: ") + lock.detail);
      refuse(s, otherMachineMessage(lock.detail, lockFile), 1);
      return;
    }
    if (lock.state == DataLock::State::otherSystem) {
      s->log(QStringLiteral("data folder held under another system: ") + lock.detail);
      refuse(s, otherSystemMessage(lock.detail, lockFile), 1);
      return;
    }
    if (lock.state == DataLock::State::unusable) {
      // Writes into such a folder fail and are reported; nobody can write there either.
      s->log(QStringLiteral("data folder lock unavailable: ") + lock.detail);
    }
  }
  boot(s);
}

void boot(const std::shared_ptr<Start>& s) {
  AppStore& store = s->store;
  // Boot: the data file into the store.
  s->log(QStringLiteral("before boot"));
  store.boot();
  s->log(QStringLiteral("after boot"));
  for (const BootNotice& n : store.bootNotices()) { // the first screen shows them too
    s->log(QStringLiteral("boot: %1: %2 (%3)").arg(n.title, n.message, n.detail));
  }
  // Dark switch, then the palette that follows the flag (in memory until the next write).
  if (s->sw.dark) {
    store.dark = true;
  }
  store.applySkin();
  // Logout switch: the stored login is dropped, in memory only.
  if (s->sw.logout) {
    store.session.reset();
  }
  // Personal plan of the year. The planner throws nothing on odd books; it fails only when
  // memory runs out while it builds the year's tasks. The start goes on without them: the
  // personal filing page can plan them later.
  if (s->hooks.refreshPersonalPlan) {
    try {
      s->hooks.refreshPersonalPlan(store);
    } catch (const std::bad_alloc&) {
    }
  }
  // Demo run: the demo books, the demo login unless logged out, the book the mode names.
  if (s->sw.demo) {
    store.loadDemo();
    if (store.entries.isEmpty()) {
      store.loadPersonalDemo();
    }
    if (!s->sw.logout) {
      store.session = demoSession();
      store.skipLogin = true;
    }
    store.demo = true;
    if (s->sw.mode == QLatin1String("personal")) {
      store.switchMode(BookMode::personal);
    } else if (s->sw.mode == QLatin1String("company")) {
      store.switchMode(BookMode::company);
    }
  }
  // The company book's first page shows figures of every voucher: their summary is made on a
  // thread of its own while the frame is built, where another core can take it.
  if (store.mode == BookMode::company && (store.session || store.skipLogin) &&
      QThread::idealThreadCount() > 1) {
    ledger::Summary::buildAhead(store);
  }
  // Window facility: it works on the engine's view.
  if (s->services.window) {
    s->services.window->setWindow(s->window);
  }
  // Exit action: before the tray exists, so its exit item always has an action. The flow lives with
  // the window; once that is gone the action has nothing left to do.
  CloseFlow* flow = new CloseFlow(store, s->hooks, s->window);
  s->flow = flow;
  Sys::quitHook = whileAlive(flow, [flow] { flow->exitAction(); });
  // Tray, when closing hides to it.
  if (store.trayOnClose && s->hooks.initTray) {
    s->hooks.initTray();
  }
  autostartThenFinish(s);
}

} // namespace

void appMain(AppStore& store, QWidget* window, RunApp runApp, StartHooks hooks,
             AppServices services) {
  auto s = std::make_shared<Start>(
      Start{store, window, std::move(runApp), std::move(hooks), std::move(services), {}, nullptr});
  s->sw = StartSwitches::read(s->hooks.env);
  Sys::setSwitches(s->sw.sys); // before the first log line
  // Demo data folder, ahead of the single-instance claim: the port is claimed for the data folder
  // this start uses, so that a start of another folder (a demo start, another user of this
  // computer) is not taken for a second start of this one.
  if (s->sw.demo) {
    store.dataDirSuffix = QStringLiteral("-demo");
  }
  // The toolkit is up (the engine made it). Single instance: one per data folder.
  s->hooks.claimSingleInstance(store.dataDir(), [s](bool first) {
    if (!first) {
      s->hooks.exit(0);
      return;
    }
    afterClaim(s);
  });
}

void appMain(QWidget* window, RunApp runApp) {
  PlatformLayers& layers = installPlatformLayers();
  AppStore& store = AppStore::I();
  store.setCookieProtector(cookieProtector(*layers.protector));
  appMain(store, window, std::move(runApp), StartHooks::real(layers.window.get()),
          platformServices(layers));
}

} // namespace qj
