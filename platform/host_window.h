#pragma once
// The runner's main window as the operating system knows it (no Qt, so it cross-checks on
// Linux). On Windows it is found by the window class that the runner registers.

#include "platform/window_rules/window_class.h"

#include <cstdint>

namespace qj {

// The handle of the runner's window, 0 when none is found or on any error.
std::uintptr_t findHostWindow();
// Shows (5), restores (9) and brings the window to the foreground; false when that failed.
bool raiseHostWindow(std::uintptr_t handle);
// Opens the window's system menu at a screen point; false when there is none.
bool showHostSystemMenu(std::uintptr_t handle, int x, int y);

} // namespace qj
