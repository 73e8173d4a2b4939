#pragma once
// The class name of the runner's main window, which the application finds the window by. No Qt
// and no windows.h: the runner registers it, the platform layer of the application looks it up.

namespace qj {

inline constexpr wchar_t kWindowClassName[] = L"VANTEL_RUNNER_WIN32_WINDOW";

} // namespace qj
