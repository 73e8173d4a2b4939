/*
 * Seals and unseals bytes for the current Windows user through CryptProtectData and
 * CryptUnprotectData, and copies the result out of the buffer that DPAPI allocates.
 */
#include "platform/dpapi.h"

#include <windows.h>
// wincrypt.h needs the types of windows.h first.
#include <wincrypt.h>

namespace qj::win {
namespace {

std::optional<std::string> apply(const std::string& in, bool protect) {
  // DATA_BLOB keeps its length in a 32-bit DWORD, so larger inputs are refused rather than
  // truncated.
  if (in.size() > 0x7fffffffu) {
    return std::nullopt;
  }
  DATA_BLOB src{static_cast<DWORD>(in.size()),
                reinterpret_cast<BYTE*>(const_cast<char*>(in.data()))};
  DATA_BLOB out{0, nullptr};
  BOOL ok;
  if (protect) {
    // CRYPTPROTECT_UI_FORBIDDEN makes the call fail instead of showing any prompt.
    ok =
        CryptProtectData(&src, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out);
  } else {
    ok = CryptUnprotectData(&src, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                            &out);
  }
  if (!ok) {
    return std::nullopt;
  }
  std::string result(reinterpret_cast<const char*>(out.pbData), out.cbData);
  // The DPAPI buffer holds clear or sealed data, so it is wiped after being copied into result and
  // before LocalFree releases it.
  SecureZeroMemory(out.pbData, out.cbData);
  LocalFree(out.pbData);
  return result;
}

} // namespace

std::optional<std::string> dpapiProtect(const std::string& clear) { return apply(clear, true); }
std::optional<std::string> dpapiUnprotect(const std::string& sealed) {
  return apply(sealed, false);
}

} // namespace qj::win
