#include "app/start_switches.h"

#include "core/pages/page_index.h"

namespace qj {

std::optional<QString> readEnv(const char* name) {
  if (!qEnvironmentVariableIsSet(name)) {
    return std::nullopt;
  }
  return qEnvironmentVariable(name);
}

bool switchOn(const EnvReader& env, const char* name) {
  const auto v = env(name);
  return v && *v == QLatin1String("1");
}

StartSwitches StartSwitches::read(const EnvReader& env) {
  StartSwitches s;
  s.demo = switchOn(env, "QJ_DEMO");
  s.logout = switchOn(env, "QJ_LOGOUT");
  s.dark = switchOn(env, "QJ_DARK");
  s.mode = env("QJ_MODE").value_or(QString());
  if (auto a = env("QJ_AUTOSTART"); a && !a->isEmpty()) {
    s.autostart = *a;
  }
  s.close = switchOn(env, "QJ_CLOSE");
  s.flipDark = switchOn(env, "QJ_FLIPDARK");
  s.screens.openRegister = switchOn(env, "QJ_REGISTER");
  s.screens.taxDialog = switchOn(env, "QJ_TAXDLG");
  s.screens.taxAdd = env("QJ_TAXADD").value_or(QString());
  return s;
}

int startPage(const EnvReader& env) {
  const auto v = env("QJ_PAGE");
  if (!v) {
    return kHomePage;
  }
  bool ok = false;
  const int page = v->toInt(&ok);
  return ok ? page : kHomePage;
}

} // namespace qj
