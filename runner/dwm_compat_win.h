#pragma once
// Desktop window manager values of Windows 10 and 11 that older SDK headers (MinGW-w64's among
// them) do not name.

#include <windows.h>

namespace qj::dwm {

inline constexpr DWORD kUseImmersiveDarkMode = 20;   // DWMWA_USE_IMMERSIVE_DARK_MODE
inline constexpr DWORD kWindowCornerPreference = 33; // DWMWA_WINDOW_CORNER_PREFERENCE
inline constexpr DWORD kBorderColor = 34;            // DWMWA_BORDER_COLOR
inline constexpr DWORD kCornerRound = 2;             // DWMWCP_ROUND
inline constexpr COLORREF kColorNone = 0xFFFFFFFE;   // DWMWA_COLOR_NONE

} // namespace qj::dwm
