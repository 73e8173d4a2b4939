#pragma once
// The services that start-up builds once and hands, with the store, to the shell, the login
// screen and every page. Tests build the ones they need; an empty member means "none".

#include "services/oa_config.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace qj {

class Desktop;
class HandOver;
class ProcessRunner;
class WindowControl;

// Start switches that screens act on; start-up reads them from the environment.
struct ScreenSwitches {
  bool openRegister = false; // QJ_REGISTER=1: the login screen opens registration
  bool taxDialog = false;    // QJ_TAXDLG=1: the dashboard opens the add-tax dialog
  QString taxAdd{};          // QJ_TAXADD: tax kinds the dashboard adds, comma-separated
};

// The desktop integration that the settings page switches: start with the system and the tray
// icon. Start-up builds them over the program's own; empty ones do nothing.
struct SystemServices {
  // done(false) when the change could not be attempted.
  std::function<void(bool on, std::function<void(bool ok)> done)> setAutoStart{};
  // done(nullopt) when the question could not be asked.
  std::function<void(std::function<void(std::optional<bool> enabled)> done)> autoStartEnabled{};
  std::function<void()> initTray{};
  std::function<void()> destroyTray{};
};

struct AppServices {
  ScreenSwitches switches{};
  SystemServices system{};
  // Where the account service is, for sign-in, registration, the login refresh and avatars.
  OaConfig account{};
  // The release check, with the calling screen as context for its toasts and dialogs. Empty:
  // the settings page says the program cannot check, the account page does nothing.
  std::function<void(QWidget* context)> checkUpdates{};
  // The update site's host name, for the settings' version row. Empty: the default site's.
  QString updateSiteHost{};
  // The main window's controls for the frame's title bar. Null: its buttons do nothing.
  WindowControl* window = nullptr;
  // The file browser, for the account page's folders. Null: nothing is opened.
  Desktop* desktop = nullptr;
  // What hands a downloaded installer over; with the desktop, start-up builds the release check
  // from them when none is given.
  const HandOver* handOver = nullptr;
  ProcessRunner* runner = nullptr;
};

} // namespace qj
