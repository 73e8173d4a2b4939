/*
 * StartHooks::real fills every hook with the real service, most of them forwarding straight to
 * Sys. Only the data folder lock, the exit and the error report carry logic of their own: a lock
 * kept for the whole run, exports awaited before the event loop ends, and a failure sent to the
 * log, stderr and a toast.
 */
#include "app/start_hooks.h"

#include "core/base/clock.h"
#include "core/store/store.h"
#include "core/tax/personal_planner.h"
#include "core/xlsx/exporter.h"
#include "platform/window_control.h"
#include "services/system.h"
#include "ui/overlay/toast.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>

namespace qj {

namespace {
// How long a start waits for the folder's holder to finish its last write and end.
constexpr int kLockWaitMs = 3000;
} // namespace

StartHooks StartHooks::real(WindowControl* window) {
  StartHooks h;
  h.claimSingleInstance = [](const QString& dir, std::function<void(bool)> done) {
    Sys::claimSingleInstance(dir, std::move(done));
  };
  h.lockDataFolder = [](const QString& dir) {
    // Held until the process ends.
    static std::unique_ptr<DataLock> held;
    auto lock = std::make_unique<DataLock>(dir);
    // take waits up to kLockWaitMs (3000 ms) for the holder to let go.
    DataLock::Outcome out = lock->take(kLockWaitMs);
    if (out.state == DataLock::State::taken) {
      held = std::move(lock);
    }
    return out;
  };
  h.askRunningToShow = [](const QString& dir, std::function<void(bool)> done) {
    Sys::askRunningToShow(dir, std::move(done));
  };
  h.log = [](const QString& m) { Sys::_log(m); };
  h.initTray = [] { Sys::initTray(); };
  h.setAutoStart = [](bool on, std::function<void(bool)> done) {
    Sys::setAutoStart(on, std::move(done));
  };
  h.autoStartEnabled = [](std::function<void(std::optional<bool>)> done) {
    Sys::autoStartEnabled(std::move(done));
  };
  h.refreshPersonalPlan = [](AppStore& store) {
    PersonalPlanner::refresh(store, Clock::now().year());
  };
  h.closeWindow = [](bool tray, const std::function<void()>& destroy) {
    Sys::closeWindow(tray, destroy);
  };
  h.destroyTray = [] { Sys::destroyTray(); };
  h.exit = [](int code) {
    // Exports still being written finish first.
    Exporter::waitForIdle();
    QCoreApplication::exit(code);
  };
  h.reportError = [window](const QString& m) {
    Sys::_log(m);
    std::fprintf(stderr, "%s\n", m.toLocal8Bit().constData());
    // Until the window control has a window, the report reaches only the log and stderr.
    if (QWidget* w = window ? window->window() : nullptr) {
      showToast(w, m, true);
    }
  };
  return h;
}

} // namespace qj
