#pragma once
// The Windows user's data protection (DPAPI), without Qt so that it cross-checks on Linux.

#include <optional>
#include <string>

namespace qj::win {

// Bytes sealed for the current Windows user; nullopt on failure.
std::optional<std::string> dpapiProtect(const std::string& clear);
// nullopt when the bytes are not this user's or were changed.
std::optional<std::string> dpapiUnprotect(const std::string& sealed);

} // namespace qj::win
