#include "app/shell_services.h"

namespace qj {

ShellContext shellServices(const EnvReader& env) {
  ShellContext c;
  c.switchOn = [env](const char* name) { return switchOn(env, name); };
  // The refresh of the stored login stays empty until the account client exists.
  return c;
}

} // namespace qj
