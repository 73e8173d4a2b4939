#include "runner/win32_window_win.h"

#include "engine/engine.h"
#include "runner/dwm_compat_win.h"

#include <commctrl.h>
#include <dwmapi.h>
#include <windowsx.h>

namespace qj {
namespace {

static_assert(int(HitZone::client) == HTCLIENT && int(HitZone::caption) == HTCAPTION &&
              int(HitZone::left) == HTLEFT && int(HitZone::right) == HTRIGHT &&
              int(HitZone::top) == HTTOP && int(HitZone::topLeft) == HTTOPLEFT &&
              int(HitZone::topRight) == HTTOPRIGHT && int(HitZone::bottom) == HTBOTTOM &&
              int(HitZone::bottomLeft) == HTBOTTOMLEFT &&
              int(HitZone::bottomRight) == HTBOTTOMRIGHT);
static_assert(style::caption == WS_CAPTION && style::sysMenu == WS_SYSMENU &&
              style::popup == WS_POPUP && style::visible == WS_VISIBLE &&
              style::clipChildren == WS_CLIPCHILDREN && style::thickFrame == WS_THICKFRAME &&
              style::minimizeBox == WS_MINIMIZEBOX && style::maximizeBox == WS_MAXIMIZEBOX &&
              style::overlappedWindow == WS_OVERLAPPEDWINDOW);

constexpr UINT_PTR kContentSubclassId = 1;

// Registered at first use; unregistered when the last window object is gone.
struct WindowClassRegistry {
  bool registered = false;
};

WindowClassRegistry& classRegistry() {
  static WindowClassRegistry r;
  return r;
}

HINSTANCE moduleInstance() { return GetModuleHandleW(nullptr); }

// Newer Windows scales the non-client parts of a per-monitor window on its own once asked;
// older ones lack the call.
void enableNonClientDpiScaling(HWND window) {
  HMODULE user32 = LoadLibraryW(L"User32.dll");
  if (!user32) {
    return;
  }
  using EnableFn = BOOL(WINAPI*)(HWND);
  auto enable = reinterpret_cast<EnableFn>(
      reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
  if (enable) {
    enable(window);
  }
  FreeLibrary(user32);
}

unsigned windowDpi(HWND window) { return GetDpiForWindow(window); }

WinRect toWinRect(const RECT& r) { return {int(r.left), int(r.top), int(r.right), int(r.bottom)}; }

} // namespace

int Win32Window::liveWindows_ = 0;
int Win32Window::nativeWindows_ = 0;

Win32Window::Win32Window() { ++liveWindows_; }

Win32Window::~Win32Window() {
  --liveWindows_;
  Teardown();
}

bool Win32Window::Open(const std::wstring& title, WinPoint origin, int width, int height) {
  Teardown();
  WindowClassRegistry& registry = classRegistry();
  if (!registry.registered) {
    WNDCLASSW wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = WindowProcedure;
    wc.hInstance = moduleInstance();
    wc.hIcon = LoadIconW(moduleInstance(), MAKEINTRESOURCEW(kAppIconId));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kWindowClassName;
    // Fails too when a class of that name is already there: its windows would not be ours.
    if (!RegisterClassW(&wc)) {
      return false;
    }
    registry.registered = true;
  }
  const HMONITOR monitor = MonitorFromPoint(POINT{origin.x, origin.y}, MONITOR_DEFAULTTONEAREST);
  const WinRect r = openedRect(origin, width, height, qj_get_dpi_for_monitor(monitor));
  const HWND window =
      CreateWindowExW(0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW, r.left, r.top,
                      r.width(), r.height(), nullptr, nullptr, moduleInstance(), this);
  if (!window) {
    return false;
  }
  ApplySystemTheme(window);
  return OnWindowCreated();
}

void Win32Window::Teardown() {
  OnWindowDestroying();
  if (window_) {
    // Forgotten first: the WM_DESTROY that follows tears down again with nothing left.
    const HWND window = window_;
    window_ = nullptr;
    DestroyWindow(window);
  }
  if (content_) {
    // Still there (a child that goes with the window, or one moved elsewhere): it must not
    // point back at this object.
    RemoveWindowSubclass(content_, ContentSubclassProc, kContentSubclassId);
    content_ = nullptr;
  }
  UnregisterClassWhenUnused();
}

void Win32Window::UnregisterClassWhenUnused() {
  // Inside DestroyWindow, the WM_DESTROY's teardown comes while the window still exists: the
  // class goes after it, in the teardown that called DestroyWindow.
  WindowClassRegistry& registry = classRegistry();
  if (liveWindows_ == 0 && nativeWindows_ == 0 && registry.registered &&
      UnregisterClassW(kWindowClassName, moduleInstance())) {
    registry.registered = false;
  }
}

BOOL Win32Window::ShowNormal() { return ShowWindow(window_, SW_SHOWNORMAL); }

void Win32Window::AttachContent(HWND content) {
  content_ = content;
  SetParent(content, window_);
  SetWindowSubclass(content, ContentSubclassProc, kContentSubclassId,
                    reinterpret_cast<DWORD_PTR>(this));
  const RECT rc = ClientRect();
  MoveWindow(content, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
  SetFocus(content);
}

RECT Win32Window::ClientRect() const {
  RECT rc{};
  GetClientRect(window_, &rc);
  return rc;
}

LRESULT CALLBACK Win32Window::WindowProcedure(HWND window, UINT message, WPARAM wparam,
                                              LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* self = static_cast<Win32Window*>(create->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    enableNonClientDpiScaling(window);
    self->window_ = window;
    ++nativeWindows_;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) {
    return DefWindowProcW(window, message, wparam, lparam);
  }
  if (message == WM_NCDESTROY) {
    // The last message: the object may go away after it.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    --nativeWindows_;
  }
  return self->HandleWindowMessage(window, message, wparam, lparam);
}

LRESULT Win32Window::HandleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
  case WM_DESTROY:
    window_ = nullptr;
    Teardown();
    if (quitWhenClosed_) {
      PostQuitMessage(0);
    }
    return 0;
  case WM_DPICHANGED: {
    const auto* suggested = reinterpret_cast<const RECT*>(lparam);
    SetWindowPos(window, nullptr, suggested->left, suggested->top,
                 suggested->right - suggested->left, suggested->bottom - suggested->top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
  }
  case WM_SIZE:
    if (content_) {
      const RECT rc = ClientRect();
      MoveWindow(content_, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, TRUE);
    }
    return 0;
  case WM_ACTIVATE:
    if (content_) {
      SetFocus(content_);
    }
    return 0;
  case WM_NCCALCSIZE:
    if (wparam == TRUE) {
      // The whole window is client area. Maximised, the window reaches past the screen by a
      // frame whose width differs between systems; the monitor's work area is exact on all.
      if (IsZoomed(window)) {
        auto* params = reinterpret_cast<NCCALCSIZE_PARAMS*>(lparam);
        MONITORINFO info{};
        info.cbSize = sizeof info;
        if (GetMonitorInfoW(MonitorFromRect(&params->rgrc[0], MONITOR_DEFAULTTONEAREST), &info)) {
          const WinRect client =
              maximisedClientRect(toWinRect(params->rgrc[0]), toWinRect(info.rcWork));
          params->rgrc[0] = RECT{client.left, client.top, client.right, client.bottom};
        }
      }
      return 0;
    }
    break;
  case WM_NCHITTEST:
    return HitTest(window, lparam);
  case WM_NCPAINT:
    return 0;
  case WM_ERASEBKGND:
    return 1;
  case WM_NCACTIVATE:
    return 1;
  case WM_DWMCOMPOSITIONCHANGED:
    ApplyRoundedCorners(window);
    return 0;
  case WM_DWMCOLORIZATIONCOLORCHANGED:
    ApplySystemTheme(window);
    return 0;
  default:
    break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::HitTest(HWND window, LPARAM lparam) {
  if (IsZoomed(window)) {
    return DefWindowProcW(window, WM_NCHITTEST, 0, lparam);
  }
  RECT r{};
  GetWindowRect(window, &r);
  const WinPoint p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  return static_cast<LRESULT>(hitTest(toWinRect(r), p, windowDpi(window), false));
}

LRESULT CALLBACK Win32Window::ContentSubclassProc(HWND window, UINT message, WPARAM wparam,
                                                  LPARAM lparam, UINT_PTR id, DWORD_PTR owner) {
  switch (message) {
  case WM_NCHITTEST:
  case WM_NCLBUTTONDOWN:
  case WM_NCLBUTTONDBLCLK:
  case WM_NCRBUTTONDOWN:
    // The content covers the whole client area: the top-level window answers for it, so the
    // caption band drags and the edges resize the top-level window.
    if (const HWND parent = GetParent(window)) {
      return SendMessageW(parent, message, wparam, lparam);
    }
    break;
  case WM_NCDESTROY: {
    // The engine destroys its view before the window goes: later messages leave it alone.
    auto* self = reinterpret_cast<Win32Window*>(owner);
    if (self && self->content_ == window) {
      self->content_ = nullptr;
    }
    RemoveWindowSubclass(window, ContentSubclassProc, id);
    break;
  }
  default:
    break;
  }
  return DefSubclassProc(window, message, wparam, lparam);
}

void ApplySystemTheme(HWND window) {
  DWORD light = 1;
  DWORD size = sizeof light;
  if (RegGetValueW(
          HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
          L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size) != ERROR_SUCCESS) {
    return;
  }
  const BOOL dark = light == 0 ? TRUE : FALSE;
  DwmSetWindowAttribute(window, dwm::kUseImmersiveDarkMode, &dark, sizeof dark);
}

void ApplyRoundedCorners(HWND window) {
  const DWORD corner = dwm::kCornerRound;
  DwmSetWindowAttribute(window, dwm::kWindowCornerPreference, &corner, sizeof corner);
  const COLORREF border = dwm::kColorNone;
  DwmSetWindowAttribute(window, dwm::kBorderColor, &border, sizeof border);
}

} // namespace qj
