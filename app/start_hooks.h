#pragma once
// What start-up, the close path and the exit action call outside themselves. The defaults are
// the real services; tests replace them to watch the order of the steps.

#include "app/start_switches.h"
#include "core/store/data_lock.h"

#include <QString>
#include <functional>
#include <optional>

namespace qj {

class AppStore;
class WindowControl;

struct StartHooks {
  EnvReader env = readEnv;
  // Claims the single-instance port for the data folder; done(false) when the running instance
  // of that folder answered and shows itself.
  std::function<void(const QString& dataDir, std::function<void(bool first)>)> claimSingleInstance;
  // Takes the data folder's lock for the rest of the run: one writer per folder.
  std::function<DataLock::Outcome(const QString& dataDir)> lockDataFolder;
  // Asks the instance on the single-instance port to show itself; done(true) when it answered
  // for the same data folder.
  std::function<void(const QString& dataDir, std::function<void(bool shown)>)> askRunningToShow;
  std::function<void(const QString&)> log;
  std::function<void()> initTray;
  std::function<void(bool on, std::function<void(bool ok)>)> setAutoStart;
  std::function<void(std::function<void(std::optional<bool>)>)> autoStartEnabled;
  std::function<void(AppStore&)> refreshPersonalPlan;
  // The end of a close request: hide to the tray when on and possible, else remove the tray
  // and destroy the window.
  std::function<void(bool trayOnClose, const std::function<void()>& destroyWindow)> closeWindow;
  std::function<void()> destroyTray;
  std::function<void(int code)> exit;
  // Reports a failure the user must see (an error toast once the shell has one).
  std::function<void(const QString&)> reportError;

  // `window` is where an error is shown once start-up has handed it the main window.
  static StartHooks real(WindowControl* window = nullptr);
};

} // namespace qj
