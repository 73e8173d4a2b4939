#pragma once
// The environment switches that start-up reads once.

#include "services/system.h"
#include "services/updater/update_site.h"
#include "ui/shell/app_services.h"
#include "ui/shell/shell.h"

#include <QString>
#include <functional>
#include <optional>

namespace qj {

using EnvReader = std::function<std::optional<QString>(const char* name)>;
std::optional<QString> readEnv(const char* name); // nullopt when unset

struct StartSwitches {
  bool demo = false;
  bool logout = false;
  bool dark = false;
  QString mode;                     // "personal" / "company" in a demo run; anything else: none
  std::optional<QString> autostart; // set and not empty
  bool close = false;
  bool flipDark = false;
  ScreenSwitches screens;
  ShellSwitches shell; // QJ_MENU, QJ_TOAST, QJ_DUEOPEN, QJ_PANEL
  // QJ_PAGE: the page a newly made shell starts on; 0 when absent or not an integer. The
  // environment does not change while the program runs, so reading it once is reading it at
  // every build of the root screen.
  int page = kHomePage;
  OaConfig account;    // QJ_OA_ORIGIN, QJ_OA_CA_FILE
  UpdateConfig update; // QJ_UPDATE_SITE, QJ_UPDATE_CA_FILE, QJ_UPDATER_FROM
  Sys::Switches sys;   // QJ_SYSLOG, QJ_UPDATER_DRYRUN

  static StartSwitches read(const EnvReader& env = readEnv);
};

// A switch is on only when its value is exactly "1".
bool switchOn(const EnvReader& env, const char* name);

} // namespace qj
