// Drives the cross-built runner under Wine: reads its resources, starts it from another folder
// with arguments a Unix command line cannot carry (an unpaired surrogate), looks at its window
// from outside (and as the application finds it), sends it hit tests, maximises it, asks it to
// close and reports the exit code.
// One "key values" line per finding on the standard output.
//
// runner_probe RUNNER FOLDER [DX,DY ...]: points relative to the window's top left corner; a
// negative DX or DY counts from the right or bottom edge.

#include "platform/host_window.h"
#include "runner/win32_window_win.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>
#include <windows.h>

namespace {

constexpr UINT kPing = WM_APP + 0x51; // answered by the engine stand-in

void say(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::printf("\n");
  std::fflush(stdout);
}

std::string utf8(const wchar_t* text) {
  char buf[1024];
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, buf, sizeof buf, nullptr, nullptr);
  return n > 0 ? std::string(buf) : std::string();
}

HWND findWindowOf(DWORD process) {
  HWND found = nullptr;
  while ((found = FindWindowExW(nullptr, found, qj::kWindowClassName, nullptr))) {
    DWORD owner = 0;
    GetWindowThreadProcessId(found, &owner);
    if (owner == process) {
      return found;
    }
  }
  return nullptr;
}

BOOL CALLBACK countChild(HWND child, LPARAM data) {
  auto* state = reinterpret_cast<std::pair<int, HWND>*>(data);
  if (GetParent(child) == state->second) {
    ++state->first;
  }
  return TRUE;
}

LRESULT hit(HWND window, int x, int y) {
  DWORD_PTR result = 0;
  SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_BLOCK, 5000, &result);
  return static_cast<LRESULT>(result);
}

std::string versionText(const std::vector<char>& info, const wchar_t* name) {
  void* value = nullptr;
  UINT size = 0;
  const std::wstring path = std::wstring(L"\\StringFileInfo\\040904e4\\") + name;
  if (!VerQueryValueW(info.data(), path.c_str(), &value, &size) || !value) {
    return "-";
  }
  return utf8(static_cast<const wchar_t*>(value));
}

void reportResources(const wchar_t* program) {
  std::vector<char> info(GetFileVersionInfoSizeW(program, nullptr));
  if (!info.empty() && GetFileVersionInfoW(program, 0, DWORD(info.size()), info.data())) {
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT size = 0;
    if (VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &size) && fixed) {
      say("version %lu.%lu.%lu.%lu", HIWORD(fixed->dwFileVersionMS), LOWORD(fixed->dwFileVersionMS),
          HIWORD(fixed->dwFileVersionLS), LOWORD(fixed->dwFileVersionLS));
    }
    for (const wchar_t* name : {L"ProductName", L"FileDescription", L"FileVersion",
                                L"ProductVersion", L"InternalName", L"OriginalFilename"}) {
      say("%s %s", utf8(name).c_str(), versionText(info, name).c_str());
    }
  }
  HMODULE image = LoadLibraryExW(program, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!image) {
    return;
  }
  if (HRSRC group = FindResourceW(image, MAKEINTRESOURCEW(101), RT_GROUP_ICON)) {
    // The group's header: reserved, type, number of images.
    const auto* header = static_cast<const WORD*>(LockResource(LoadResource(image, group)));
    say("icons %u", header ? unsigned(header[2]) : 0u);
  }
  if (HRSRC manifest = FindResourceW(image, MAKEINTRESOURCEW(1), RT_MANIFEST)) {
    const auto* text = static_cast<const char*>(LockResource(LoadResource(image, manifest)));
    const std::string xml(text, SizeofResource(image, manifest));
    for (const char* needle :
         {"level=\"asInvoker\"", ">PerMonitorV2<", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {
      say("manifest %s %d", needle, xml.find(needle) != std::string::npos ? 1 : 0);
    }
  }
  FreeLibrary(image);
}

void reportWindow(HWND top) {
  wchar_t text[256];
  GetClassNameW(top, text, 256);
  say("class %s", utf8(text).c_str());
  GetWindowTextW(top, text, 256);
  say("title %s", utf8(text).c_str());
  RECT r;
  GetWindowRect(top, &r);
  say("rect %ld %ld %ld %ld", r.left, r.top, r.right, r.bottom);
  RECT c;
  GetClientRect(top, &c);
  say("client %ld %ld", c.right - c.left, c.bottom - c.top);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  say("work %ld %ld %ld %ld", work.left, work.top, work.right, work.bottom);
  say("dpi %u", GetDpiForWindow(top));
  say("style %08lx", static_cast<unsigned long>(GetWindowLongPtrW(top, GWL_STYLE)));
  say("visible %d iconic %d", IsWindowVisible(top) ? 1 : 0, IsIconic(top) ? 1 : 0);
  std::pair<int, HWND> children{0, top};
  EnumChildWindows(top, countChild, reinterpret_cast<LPARAM>(&children));
  say("children %d", children.first);
  if (HWND child = GetWindow(top, GW_CHILD)) {
    RECT cr;
    GetClientRect(child, &cr);
    say("content %ld %ld", cr.right - cr.left, cr.bottom - cr.top);
  }
}

void hitTests(HWND top, int argc, wchar_t** argv) {
  RECT r;
  GetWindowRect(top, &r);
  HWND child = GetWindow(top, GW_CHILD);
  for (int i = 3; i < argc; ++i) {
    int dx = 0;
    int dy = 0;
    if (swscanf(argv[i], L"%d,%d", &dx, &dy) != 2) {
      continue;
    }
    const int x = dx < 0 ? r.right + dx : r.left + dx;
    const int y = dy < 0 ? r.bottom + dy : r.top + dy;
    say("hit %d,%d %ld %ld", dx, dy, static_cast<long>(hit(top, x, y)),
        child ? static_cast<long>(hit(child, x, y)) : -99L);
  }
}

void maximise(HWND top) {
  ShowWindow(top, SW_MAXIMIZE);
  for (int i = 0; i < 200 && !IsZoomed(top); ++i) {
    Sleep(25);
  }
  RECT r;
  GetWindowRect(top, &r);
  RECT c;
  GetClientRect(top, &c);
  POINT origin{0, 0};
  ClientToScreen(top, &origin);
  say("maximised %d rect %ld %ld %ld %ld client %ld %ld %ld %ld", IsZoomed(top) ? 1 : 0, r.left,
      r.top, r.right, r.bottom, origin.x, origin.y, origin.x + c.right, origin.y + c.bottom);
  say("maximised-hit %ld", static_cast<long>(hit(top, origin.x + 200, origin.y + 20)));
  ShowWindow(top, SW_RESTORE);
  for (int i = 0; i < 200 && IsZoomed(top); ++i) {
    Sleep(25);
  }
}

} // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: runner_probe RUNNER FOLDER [DX,DY ...]\n");
    return 2;
  }
  // Coordinates as the runner sees them, not scaled for a program unaware of DPI.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);

  reportResources(argv[1]);

  // Text outside the basic plane, and an unpaired surrogate that must arrive empty.
  std::wstring line = L"\"" + std::wstring(argv[1]) + L"\" plain \"two words\" \U0001D11E\u96EA a";
  line += static_cast<wchar_t>(0xD800);
  line += L"b";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION pi{};
  if (!CreateProcessW(argv[1], line.data(), nullptr, nullptr, TRUE, 0, nullptr, argv[2], &si,
                      &pi)) {
    say("start-failed %lu", GetLastError());
    return 1;
  }
  HWND top = nullptr;
  for (int i = 0; i < 2400; ++i) {
    top = findWindowOf(pi.dwProcessId);
    if ((top && IsWindowVisible(top)) || WaitForSingleObject(pi.hProcess, 0) == WAIT_OBJECT_0) {
      break;
    }
    Sleep(25);
  }
  if (top) {
    // Visible already while it is made frameless and placed: look once its thread has come
    // back to its message loop.
    DWORD_PTR settled = 0;
    SendMessageTimeoutW(top, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &settled);
    reportWindow(top);
    // The application's own lookup finds the same window.
    say("host-found %d", qj::findHostWindow() == reinterpret_cast<std::uintptr_t>(top) ? 1 : 0);
    hitTests(top, argc, argv);
    DWORD_PTR answer = 0;
    SendMessageTimeoutW(top, kPing, 0, 0, SMTO_BLOCK, 5000, &answer);
    say("ping %lx", static_cast<unsigned long>(answer));
    SendMessageTimeoutW(top, WM_FONTCHANGE, 0, 0, SMTO_BLOCK, 5000, &answer);
    maximise(top);
    PostMessageW(top, WM_CLOSE, 0, 0);
  } else {
    say("window none");
  }
  if (WaitForSingleObject(pi.hProcess, 30000) != WAIT_OBJECT_0) {
    say("exit timeout");
    TerminateProcess(pi.hProcess, 99);
    return 1;
  }
  DWORD code = 0;
  GetExitCodeProcess(pi.hProcess, &code);
  say("exit %lu", code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return 0;
}
