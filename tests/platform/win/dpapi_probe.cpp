// The Windows data protection round trip, run under Wine: sealed bytes come back whole for the
// same user, and a changed byte is refused. Exit code 0 when both hold.

#include "platform/dpapi.h"

#include <cstdio>

int wmain() {
  const std::string clear = "sid=\xE9\x9D\x92\xE7\xAE\x80; path=/";
  const auto sealed = qj::win::dpapiProtect(clear);
  if (!sealed || sealed->empty() || *sealed == clear) {
    std::printf("protect failed\n");
    return 1;
  }
  const auto back = qj::win::dpapiUnprotect(*sealed);
  std::printf("roundtrip %s\n", back && *back == clear ? "ok" : "broken");
  std::string changed = *sealed;
  changed[changed.size() / 2] = static_cast<char>(changed[changed.size() / 2] ^ 0x01);
  const bool refused = !qj::win::dpapiUnprotect(changed);
  std::printf("changed %s\n", refused ? "refused" : "accepted");
  return back && *back == clear && refused ? 0 : 1;
}
