#include "app/platform_wiring.h"

#include "core/exporter.h"
#include "core/session.h"
#include "platform/desktop.h"
#include "platform/data_protect.h"

namespace qj {

void installPlatformServices() {
  CookieProtector p;
  p.protect = [](const QString& clear) -> std::optional<QString> {
    const QByteArray sealed = protect(clear.toUtf8());
    if (sealed.isEmpty()) {
      return std::nullopt;
    }
    return QString::fromLatin1(sealed.toBase64());
  };
  p.unprotect = [](const QString& stored) -> std::optional<QString> {
    const auto bytes = QByteArray::fromBase64Encoding(stored.toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes) {
      return std::nullopt;
    }
    const auto clear = unprotect(*bytes);
    if (!clear) {
      return std::nullopt;
    }
    return QString::fromUtf8(*clear);
  };
  setCookieProtector(std::move(p));
  Exporter::setFolderOpener([](const QString& path) { Desktop::I().openFolder(path); });
}

} // namespace qj
