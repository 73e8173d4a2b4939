/*
 * Finds the runner's top-level window by its registered class name, raises it, and opens its
 * system menu. FindWindowW, ShowWindow and SetForegroundWindow are resolved from user32.dll only
 * once, and the find and raise calls return 0 or false when a lookup failed. The system-menu call
 * uses the user32 functions directly.
 */
#include "platform/host_window.h"

#include <windows.h>

namespace qj {
namespace {

using FindWindowFn = HWND(WINAPI*)(LPCWSTR, LPCWSTR);
using ShowWindowFn = BOOL(WINAPI*)(HWND, int);
using SetForegroundFn = BOOL(WINAPI*)(HWND);

// user32.dll and its three functions, loaded by name at first use and kept for the process.
struct User32 {
  HMODULE lib = nullptr;
  FindWindowFn findWindow = nullptr;
  ShowWindowFn showWindow = nullptr;
  SetForegroundFn setForeground = nullptr;
};

template <typename Fn> Fn lookUp(HMODULE lib, const char* name) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(lib, name)));
}

const User32& user32() {
  // The function-local static is set up once, and C++ makes that first set-up thread-safe; a
  // failed LoadLibraryW leaves every pointer null.
  static const User32 u = [] {
    User32 v;
    v.lib = LoadLibraryW(L"user32.dll");
    if (v.lib) {
      v.findWindow = lookUp<FindWindowFn>(v.lib, "FindWindowW");
      v.showWindow = lookUp<ShowWindowFn>(v.lib, "ShowWindow");
      v.setForeground = lookUp<SetForegroundFn>(v.lib, "SetForegroundWindow");
    }
    return v;
  }();
  return u;
}

} // namespace

std::uintptr_t findHostWindow() {
  const User32& u = user32();
  if (!u.findWindow) {
    return 0;
  }
  return reinterpret_cast<std::uintptr_t>(u.findWindow(kWindowClassName, nullptr));
}

bool raiseHostWindow(std::uintptr_t handle) {
  const User32& u = user32();
  if (!handle || !u.showWindow || !u.setForeground) {
    return false;
  }
  const HWND w = reinterpret_cast<HWND>(handle);
  // Shown first and then restored, so a window that is hidden or minimised both becomes visible
  // and returns to its normal size before it is brought forward.
  u.showWindow(w, SW_SHOW);    // 5
  u.showWindow(w, SW_RESTORE); // 9
  return u.setForeground(w) != FALSE;
}

bool showHostSystemMenu(std::uintptr_t handle, int x, int y) {
  const HWND w = reinterpret_cast<HWND>(handle);
  if (!handle || !IsWindow(w)) {
    return false;
  }
  HMENU menu = GetSystemMenu(w, FALSE);
  if (!menu) {
    return false;
  }
  // TPM_RETURNCMD makes TrackPopupMenu return the chosen command, or 0 when the menu was
  // dismissed, instead of sending it. A chosen command is then posted as WM_SYSCOMMAND, so the
  // window acts on it as if it came from its own menu.
  const UINT cmd =
      static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, x, y, 0, w, nullptr));
  if (cmd != 0) {
    PostMessageW(w, WM_SYSCOMMAND, cmd, 0);
  }
  // True once the menu was shown, even when nothing was chosen.
  return true;
}

} // namespace qj
