/*
 * Reads the QJ_ start switches through an EnvReader, so a caller can pass its own reader instead
 * of the process environment. A flag is on only for the exact value "1", and an unset text switch
 * becomes an empty string, except QJ_UPDATER_FROM, which keeps unset apart from empty.
 */
#include "app/start_switches.h"

#include "core/pages/page_index.h"

namespace qj {

std::optional<QString> readEnv(const char* name) {
  // Unset and set-but-empty give different results here.
  if (!qEnvironmentVariableIsSet(name)) {
    return std::nullopt;
  }
  return qEnvironmentVariable(name);
}

namespace {

// "12" gives page 12 and "0" gives 0; unset or unparsable text such as "abc" gives kHomePage.
int startPage(const std::optional<QString>& text) {
  if (!text) {
    return kHomePage;
  }
  bool ok = false;
  const int page = text->toInt(&ok);
  return ok ? page : kHomePage;
}

} // namespace

bool switchOn(const EnvReader& env, const char* name) {
  const auto v = env(name);
  // Values such as "true" or "yes" leave the switch off.
  return v && *v == QLatin1String("1");
}

StartSwitches StartSwitches::read(const EnvReader& env) {
  StartSwitches s;
  s.demo = switchOn(env, "QJ_DEMO");
  s.logout = switchOn(env, "QJ_LOGOUT");
  s.dark = switchOn(env, "QJ_DARK");
  s.mode = env("QJ_MODE").value_or(QString());
  // An empty QJ_AUTOSTART counts as unset, so the registration is left alone; any other value is
  // kept as given.
  if (auto a = env("QJ_AUTOSTART"); a && !a->isEmpty()) {
    s.autostart = *a;
  }
  s.close = switchOn(env, "QJ_CLOSE");
  s.flipDark = switchOn(env, "QJ_FLIPDARK");
  s.screens.openRegister = switchOn(env, "QJ_REGISTER");
  s.screens.taxDialog = switchOn(env, "QJ_TAXDLG");
  s.screens.taxAdd = env("QJ_TAXADD").value_or(QString());
  s.shell.menu = switchOn(env, "QJ_MENU");
  s.shell.toast = switchOn(env, "QJ_TOAST");
  s.shell.dueOpen = switchOn(env, "QJ_DUEOPEN");
  s.shell.panel = switchOn(env, "QJ_PANEL");
  s.page = startPage(env("QJ_PAGE"));
  s.account.origin = env("QJ_OA_ORIGIN").value_or(QString());
  s.account.caFile = env("QJ_OA_CA_FILE").value_or(QString());
  s.update.site = env("QJ_UPDATE_SITE").value_or(QString());
  s.update.caFile = env("QJ_UPDATE_CA_FILE").value_or(QString());
  s.update.from = env("QJ_UPDATER_FROM"); // set, also when empty
  s.sys.log = switchOn(env, "QJ_SYSLOG");
  s.sys.updaterDryRun = switchOn(env, "QJ_UPDATER_DRYRUN");
  return s;
}

} // namespace qj
