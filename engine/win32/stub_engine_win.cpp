// A small Win32 stand-in of the UI engine, for the cross-built runner that the tests run under
// Wine: its view is a child window that paints one colour and reports its first frame. It
// checks that the application module named in the project is there and writes what it was
// given into "engine_stub.txt" beside the program, for the tests to read.

#include "engine/engine.h"
#include "engine/engine_start.h"

#include <cstdio>
#include <shellscalingapi.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// The tests find this window class by name.
constexpr wchar_t kViewClass[] = L"QJ_ENGINE_STUB_VIEW";
constexpr UINT kFrameDrawn = WM_APP + 1;
// A message of the top-level window that only the engine answers, so tests see that messages
// reach the engine first.
constexpr UINT kPing = WM_APP + 0x51;
constexpr LRESULT kPingAnswer = 0x51AB;

// Shared by every failing call and returned by qj_last_error; each failure overwrites it.
std::string& lastError() {
  static std::string e;
  return e;
}

std::wstring widen(const std::string& s) {
  if (s.empty()) {
    return {};
  }
  // The first call, with no buffer, returns the needed length in wide characters; the second fills
  // the buffer. The length is explicit, so no terminating null is written.
  const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), int(s.size()), out.data(), n);
  return out;
}

// Same two-step conversion as widen, in the other direction; empty input returns early in both.
std::string narrow(const std::wstring& s) {
  if (s.empty()) {
    return {};
  }
  const int n =
      WideCharToMultiByte(CP_UTF8, 0, s.data(), int(s.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, s.data(), int(s.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring programFolder() {
  wchar_t buf[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, buf, MAX_PATH);
  std::wstring path(buf, n);
  // Cuts at the last separator: a program at C:\app\run.exe gives C:\app. A path without a
  // separator gives an empty string.
  const size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::wstring resolve(const std::string& relative) {
  const std::wstring p = widen(relative);
  // Only a drive letter in second position marks a path as absolute: D:\m.dll is kept, and
  // lib\m.dll becomes the program folder plus \lib\m.dll.
  if (p.size() > 1 && p[1] == L':') {
    return p;
  }
  return programFolder() + L"\\" + p;
}

void report(const std::string& line) {
  // Opened for appending on every call, so lines pile up across calls and runs until the tests
  // remove the file.
  FILE* f = _wfopen((programFolder() + L"\\engine_stub.txt").c_str(), L"ab");
  if (f) {
    std::fprintf(f, "%s\n", line.c_str());
    std::fclose(f);
  }
}

// Two lowercase hex digits for each byte, so any argument fits on one line: "ab" gives 6162. An
// empty argument gives "-", so it still leaves a visible token.
std::string hex(const std::string& bytes) {
  if (bytes.empty()) {
    return "-";
  }
  std::string out;
  char b[4];
  for (unsigned char c : bytes) {
    std::snprintf(b, sizeof b, "%02x", c);
    out += b;
  }
  return out;
}

} // namespace

struct QjEngine {
  qj::EngineStart start;
};

// holder is a hidden popup that parents the view window until the runner embeds it; window is what
// qj_view_get_native_window returns.
struct QjView {
  HWND holder = nullptr;
  HWND window = nullptr;
};

// Owns engine, which destroy deletes. nextFrame is a one-shot callback cleared before it runs.
struct QjViewController {
  QjEngine* engine = nullptr;
  QjView view;
  QjFrameCallback nextFrame = nullptr;
  void* nextFrameData = nullptr;
};

namespace {

LRESULT CALLBACK viewProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Null before create stores the controller and again after destroy clears it; the callback is
  // not touched then.
  auto* c = reinterpret_cast<QjViewController*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    HBRUSH brush = CreateSolidBrush(RGB(0xF4, 0xF6, 0xFA));
    FillRect(dc, &ps.rcPaint, brush);
    DeleteObject(brush);
    EndPaint(window, &ps);
    // Reported after the paint has really happened, not from inside it.
    if (c && c->nextFrame) {
      PostMessageW(window, kFrameDrawn, 0, 0);
    }
    return 0;
  }
  case kFrameDrawn:
    if (c && c->nextFrame) {
      // Cleared before the call, so a callback that sets a new one is not wiped out afterwards.
      const QjFrameCallback cb = c->nextFrame;
      c->nextFrame = nullptr;
      cb(c->nextFrameData);
    }
    return 0;
  default:
    return DefWindowProcW(window, message, wparam, lparam);
  }
}

} // namespace

extern "C" {

unsigned qj_get_dpi_for_monitor(void* monitor) {
  UINT x = 0;
  UINT y = 0;
  if (!monitor ||
      FAILED(GetDpiForMonitor(static_cast<HMONITOR>(monitor), MDT_EFFECTIVE_DPI, &x, &y))) {
    return 0;
  }
  // Only the horizontal effective DPI is returned; a null monitor or a failed query gives 0.
  return x;
}

QjEngine* qj_engine_create(const QjEngineProject* p) {
  std::optional<qj::EngineStart> start = qj::EngineStart::copy(p);
  if (!start) {
    lastError() = "no application module in the project";
    return nullptr;
  }
  // Unlike the Qt engine, no default entry point is filled in; an empty one stays empty.
  return new QjEngine{std::move(*start)};
}

QjViewController* qj_view_controller_create(int width, int height, QjEngine* engine) {
  if (!engine) {
    return nullptr;
  }
  const std::wstring library = resolve(engine->start.module);
  // Only existence is checked; the module is never loaded.
  if (GetFileAttributesW(library.c_str()) == INVALID_FILE_ATTRIBUTES) {
    lastError() = "the application module is missing: " + narrow(library);
    // The controller owns the engine from this call on, also on failure, so it is freed here; the
    // later failure frees it through qj_view_controller_destroy.
    delete engine;
    return nullptr;
  }
  // A function-local static registers the class once per process. Its result is not checked, since
  // a failed registration shows up as a failed CreateWindowExW below.
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = viewProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kViewClass;
    return RegisterClassW(&wc) != 0;
  }();
  (void)registered;
  auto* c = new QjViewController;
  c->engine = engine;
  c->view.holder = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                   GetModuleHandleW(nullptr), nullptr);
  c->view.window = CreateWindowExW(0, kViewClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                                   c->view.holder, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!c->view.window) {
    lastError() = "the view window could not be created";
    qj_view_controller_destroy(c);
    return nullptr;
  }
  // Stored only after creation, so messages sent during CreateWindowExW see a null controller.
  SetWindowLongPtrW(c->view.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(c));
  report("library " + narrow(library));
  report("size " + std::to_string(width) + " " + std::to_string(height));
  for (const std::string& a : engine->start.args) {
    report("arg " + hex(a));
  }
  return c;
}

QjEngine* qj_view_controller_get_engine(QjViewController* c) { return c ? c->engine : nullptr; }

QjView* qj_view_controller_get_view(QjViewController* c) {
  return c && c->view.window ? &c->view : nullptr;
}

uintptr_t qj_view_get_native_window(QjView* view) {
  return view ? reinterpret_cast<uintptr_t>(view->window) : 0;
}

void qj_view_controller_set_next_frame_callback(QjViewController* c, QjFrameCallback cb,
                                                void* userData) {
  // A null cb clears any pending callback.
  if (c) {
    c->nextFrame = cb;
    c->nextFrameData = userData;
  }
}

void qj_view_controller_force_redraw(QjViewController* c) {
  if (c && c->view.window) {
    // The repaint reaches WM_PAINT in viewProc, which posts the frame message when a callback is
    // pending.
    InvalidateRect(c->view.window, nullptr, FALSE);
  }
}

// Only kPing is answered; every other message returns 0, so the runner handles it itself.
int qj_view_controller_handle_top_level_window_message(QjViewController*, uintptr_t window,
                                                       unsigned message, uintptr_t, intptr_t,
                                                       intptr_t* result) {
  if (message == kPing) {
    // The window class's icon can only be seen from inside the process.
    const HWND w = reinterpret_cast<HWND>(window);
    report(std::string("class-icon ") + (GetClassLongPtrW(w, GCLP_HICON) ? "1" : "0"));
    *result = kPingAnswer;
    return 1;
  }
  return 0;
}

void qj_engine_reload_system_fonts(QjEngine*) { report("fonts reloaded"); }

void qj_view_controller_destroy(QjViewController* c) {
  if (!c) {
    return;
  }
  if (c->view.window) {
    // Cleared first, so messages during DestroyWindow no longer reach the controller about to be
    // freed. The view is destroyed on its own because the runner may have moved it out of holder.
    SetWindowLongPtrW(c->view.window, GWLP_USERDATA, 0);
    DestroyWindow(c->view.window);
  }
  if (c->view.holder) {
    DestroyWindow(c->view.holder);
  }
  delete c->engine;
  delete c;
}

const char* qj_last_error(void) { return lastError().c_str(); }

// The stub writes only through report's own file, so there is nothing to resync.
void qj_resync_output_streams(void) {}

} // extern "C"
