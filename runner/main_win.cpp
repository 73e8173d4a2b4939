// The Windows program: prepares the process, opens the main window with the engine's view,
// makes it frameless, centred and rounded, and runs the message loop until it is destroyed.

#include "engine/engine.h"
#include "platform/window_rules/window_rules.h"
#include "runner/engine_project.h"
#include "runner/engine_window_win.h"
#include "runner/win32_window_win.h"

#include <cstdio>
#include <io.h>
#include <iostream>
#include <memory>
#include <objbase.h>
#include <shellapi.h>
#include <windows.h>

namespace qj {
namespace {

constexpr wchar_t kTitle[] = L"青简账税";

// Started under a debugger without a console of its own: a new console shows the output.
void AttachDebugConsole() {
  // Only when no console exists yet; without one the streams stay as they were.
  if (!AllocConsole()) {
    return;
  }
  FILE* reopened = nullptr;
  if (freopen_s(&reopened, "CONOUT$", "w", stdout) != 0) {
    _dup2(_fileno(stdout), 1);
  }
  if (freopen_s(&reopened, "CONOUT$", "w", stderr) != 0) {
    _dup2(_fileno(stdout), 2);
  }
  std::ios::sync_with_stdio();
  qj_resync_output_streams();
}

std::vector<std::string> CommandLineArguments() {
  int argc = 0;
  // Parsed from the process's own wide command line, so non-ASCII arguments survive; the shared
  // helper drops argument 0 and the array is freed here.
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv) {
    return {};
  }
  std::vector<std::string> out = qj::CommandLineArguments(argv, argc);
  LocalFree(argv);
  return out;
}

void makeFrameless(HWND window) {
  // The style is read and written whole, so only the bits framelessStyle() changes differ.
  const auto current = static_cast<std::uint32_t>(GetWindowLongPtrW(window, GWL_STYLE));
  SetWindowLongPtrW(window, GWL_STYLE, static_cast<LONG_PTR>(framelessStyle(current)));
}

void sizeAndCentre(HWND window) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const WinRect r = centredRect({int(work.left), int(work.top), int(work.right), int(work.bottom)},
                                kWindowWidth, kWindowHeight, GetDpiForWindow(window));
  // Centred on the primary monitor's work area at the window's current DPI; the flags also apply
  // the changed style and show the window.
  SetWindowPos(window, nullptr, r.left, r.top, r.width(), r.height(), kPlacementFlags);
}

int run() {
  // Output goes to the parent's console when started from one; a new console is made only under a
  // debugger.
  if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent()) {
    AttachDebugConsole();
  }
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  EngineProject project = EngineProject::inFolder("data");
  project.setArguments(CommandLineArguments());
  auto window = std::make_unique<EngineWindow>(project);
  // On failure the window goes before COM is released, the reverse of setup.
  if (!window->Open(kTitle, kWindowOrigin, kWindowWidth, kWindowHeight)) {
    window.reset();
    CoUninitialize();
    return 1;
  }
  // Destroying the window then posts the quit message that ends the loop below.
  window->SetQuitWhenClosed(true);
  const HWND hwnd = window->NativeHandle();
  makeFrameless(hwnd);
  sizeAndCentre(hwnd);
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  // Asked for after the window is shown; a composition change asks again.
  ApplyRoundedCorners(hwnd);

  MSG msg;
  // GetMessageW gives -1 on error, which ends the loop as a quit does.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  CoUninitialize();
  window.reset();
  return 0;
}

} // namespace
} // namespace qj

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) { return qj::run(); }
