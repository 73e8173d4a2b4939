#pragma once
// Folders of Windows itself, asked from the system (no Qt, so it cross-checks on Linux).

#include <string>

namespace qj::win {

std::wstring systemFolder();  // e.g. C:\Windows\System32; empty on failure
std::wstring windowsFolder(); // e.g. C:\Windows; empty on failure

} // namespace qj::win
