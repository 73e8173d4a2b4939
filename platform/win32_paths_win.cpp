/*
 * Asks Windows for its system and Windows folders through one helper, which gives an empty string
 * when the call fails or the path does not fit in MAX_PATH.
 */
#include "platform/win32_paths.h"

#include <windows.h>

namespace qj::win {
namespace {

template <typename Get> std::wstring ask(Get get) {
  wchar_t buf[MAX_PATH];
  const UINT n = get(buf, MAX_PATH);
  // A result of MAX_PATH or more is the buffer size the call needs, not a length, so the buffer
  // held no usable path.
  if (n == 0 || n >= MAX_PATH) {
    return {};
  }
  return std::wstring(buf, n);
}

} // namespace

std::wstring systemFolder() { return ask(GetSystemDirectoryW); }
std::wstring windowsFolder() { return ask(GetWindowsDirectoryW); }

} // namespace qj::win
