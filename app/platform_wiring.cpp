#include "app/platform_wiring.h"

#include "core/books/session.h"
#include "core/xlsx/exporter.h"
#include "platform/data_protect.h"
#include "platform/desktop.h"
#include "services/system.h"

namespace qj {

void installPlatformServices() {
  // The store marks sealed cookies itself; the platform's text form carries the same marker.
  const QString marker = QString::fromLatin1(kProtectedCookieMarker);
  CookieProtector p;
  p.protect = [marker](const QString& clear) -> std::optional<QString> {
    const QString stored = protectCookie(clear);
    if (!stored.startsWith(marker)) {
      return std::nullopt;
    }
    return stored.mid(marker.size());
  };
  p.unprotect = [marker](const QString& sealed) -> std::optional<QString> {
    const QString clear = unprotectCookie(marker + sealed);
    if (clear.isEmpty()) {
      return std::nullopt;
    }
    return clear;
  };
  setCookieProtector(std::move(p));
  setProtectionLog([](const QString& m) { Sys::_log(m); });
  Exporter::setFolderOpener([](const QString& path) { Desktop::I().openFolder(path); });
}

} // namespace qj
