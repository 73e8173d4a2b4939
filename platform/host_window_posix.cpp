#include "platform/host_window.h"

// Off Windows there is no separate runner window: the window control raises the Qt window.
namespace qj {

std::uintptr_t findHostWindow() { return 0; }
bool raiseHostWindow(std::uintptr_t) { return false; }
bool showHostSystemMenu(std::uintptr_t, int, int) { return false; }

} // namespace qj
