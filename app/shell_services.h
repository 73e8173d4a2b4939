#pragma once
// The services the frame of the books calls: the refresh of the stored login and the start
// switches it reads.

#include "app/start_switches.h"
#include "ui/shell/shell.h"

namespace qj {

ShellContext shellServices(const EnvReader& env, AppServices services = {});

} // namespace qj
