/*
 * Turns cookies into a marked, base64 text form sealed by a DataProtector and back again, and
 * sends the protector's own reports to the chosen log or, when none is set, to Qt warnings.
 */
#include "platform/data_protect.h"

namespace qj {
void DataProtector::log(const QString& message) const {
  if (log_) {
    log_(message);
  } else {
    qWarning("%s", qPrintable(message));
  }
}

QString protectCookie(DataProtector& protector, const QString& cookie) {
  if (cookie.isEmpty()) {
    return {};
  }
  const QByteArray sealed = protector.protect(cookie.toUtf8());
  if (sealed.isEmpty()) {
    return {};
  }
  // Example: sealed bytes "AB" are stored as the marker followed by "QUI=".
  return QLatin1String(kProtectedCookieMarker) + QString::fromLatin1(sealed.toBase64());
}

QString unprotectCookie(DataProtector& protector, const QString& stored) {
  const QLatin1String marker(kProtectedCookieMarker);
  if (!stored.startsWith(marker)) {
    return stored;
  }
  const auto decoded = QByteArray::fromBase64Encoding(stored.mid(marker.size()).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
  // Malformed base64 after the marker gives empty text, not the stored string, so a damaged
  // protected value is never handed back as a clear cookie.
  if (!decoded) {
    return {};
  }
  const auto clear = protector.unprotect(*decoded);
  return clear ? QString::fromUtf8(*clear) : QString();
}

} // namespace qj
