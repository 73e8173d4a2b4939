// Drives the runner's window class inside a process of its own under Wine, where the window
// class and the handles can be seen: the class's lifetime, a registration that fails, and a
// content window that goes before the window does. One "key value" line per finding.

#include "runner/win32_window_win.h"

#include <cstdio>
#include <memory>
#include <string>
#include <windows.h>

namespace {

void say(const char* key, unsigned long value) {
  std::printf("%s %lu\n", key, value);
  std::fflush(stdout);
}

bool classRegistered() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  return GetClassInfoExW(GetModuleHandleW(nullptr), qj::kWindowClassName, &wc) != FALSE;
}

// Notes the error that the base handling of WM_SIZE and WM_ACTIVATE leaves behind: a call on a
// handle that is gone fails with ERROR_INVALID_WINDOW_HANDLE.
class ProbeWindow : public qj::Win32Window {
public:
  DWORD sizeError = 0;
  DWORD activateError = 0;

protected:
  LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override {
    if (message != WM_SIZE && message != WM_ACTIVATE) {
      return Win32Window::HandleWindowMessage(window, message, wparam, lparam);
    }
    SetLastError(ERROR_SUCCESS);
    const LRESULT result = Win32Window::HandleWindowMessage(window, message, wparam, lparam);
    (message == WM_SIZE ? sizeError : activateError) = GetLastError();
    return result;
  }
};

bool open(qj::Win32Window& w) { return w.Open(L"probe", qj::WinPoint{10, 10}, 320, 200); }

// A class of the same name that is not ours: the window would not be driven by our procedure.
void foreignClass() {
  WNDCLASSW foreign{};
  foreign.lpfnWndProc = DefWindowProcW;
  foreign.hInstance = GetModuleHandleW(nullptr);
  foreign.lpszClassName = qj::kWindowClassName;
  RegisterClassW(&foreign);
  ProbeWindow w;
  say("open-over-foreign-class", open(w) ? 1 : 0);
}

void classLifetime() {
  // Closed first, then the object goes: the class stays while an object lives.
  auto w = std::make_unique<ProbeWindow>();
  say("open", open(*w) ? 1 : 0);
  DestroyWindow(w->NativeHandle());
  say("class-after-close", classRegistered() ? 1 : 0);
  w.reset();
  say("class-after-last-object", classRegistered() ? 1 : 0);
  // The object goes while its window is still open: the class goes once the window has.
  w = std::make_unique<ProbeWindow>();
  say("reopen", open(*w) ? 1 : 0);
  w.reset();
  say("class-after-open-object", classRegistered() ? 1 : 0);
  w = std::make_unique<ProbeWindow>();
  say("open-after-unregistered", open(*w) ? 1 : 0);
}

// The content goes before the window; later messages must not reach the dead handle.
void contentGone() {
  ProbeWindow w;
  say("open", open(w) ? 1 : 0);
  const HWND content =
      CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, w.NativeHandle(),
                      nullptr, GetModuleHandleW(nullptr), nullptr);
  w.AttachContent(content);
  DestroyWindow(content);
  SendMessageW(w.NativeHandle(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(320, 200));
  SendMessageW(w.NativeHandle(), WM_ACTIVATE, WA_ACTIVE, 0);
  say("size-after-content-gone", w.sizeError);
  say("activate-after-content-gone", w.activateError);
}

} // namespace

// window_probe foreign|lifetime|content: one case a process, as the class is the process's.
int wmain(int argc, wchar_t** argv) {
  const std::wstring which = argc > 1 ? argv[1] : L"";
  if (which == L"foreign") {
    foreignClass();
  } else if (which == L"lifetime") {
    classLifetime();
  } else if (which == L"content") {
    contentGone();
  } else {
    std::fprintf(stderr, "usage: window_probe foreign|lifetime|content\n");
    return 2;
  }
  return 0;
}
