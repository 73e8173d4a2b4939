#pragma once
// The services the frame of the books calls: the refresh of the stored login, beside the start
// switches that start-up read.

#include "ui/shell/shell.h"

namespace qj {

ShellContext shellServices(ShellSwitches switches, AppServices services = {});

} // namespace qj
