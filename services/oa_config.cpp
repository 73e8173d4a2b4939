/*
 * Turns the configured service address into a usable origin. The address is trimmed and replaced
 * by the built-in one when empty. It is then accepted only as a bare scheme, host and optional
 * port, with http allowed only on loopback. isOaAddress checks another URL against that origin.
 */
#include "services/oa_config.h"

#include "services/loopback_ca.h"

#include <QUrl>

#ifndef QJ_OA_DEFAULT_ORIGIN
#define QJ_OA_DEFAULT_ORIGIN "https://oa.tessary.com"
#endif

namespace qj {

QString oaDefaultOrigin() { return QStringLiteral(QJ_OA_DEFAULT_ORIGIN); }

QString oaConfiguredOrigin(const OaConfig& config) {
  const QString origin = config.origin.trimmed();
  return origin.isEmpty() ? oaDefaultOrigin() : origin;
}

std::optional<OaOrigin> parseOaOrigin(const QString& text) {
  QString t = text.trimmed();
  // Only one trailing slash is dropped, so a typed origin ending in '/' still has an empty path;
  // two slashes leave a path and are refused.
  if (t.endsWith(QLatin1Char('/'))) {
    t.chop(1);
  }
  const QUrl url(t, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() ||
      !url.path().isEmpty() || url.hasQuery() || url.hasFragment()) {
    return std::nullopt;
  }
  const QString scheme = url.scheme().toLower();
  const bool loopback = isLoopbackHost(url.host());
  if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && loopback)) {
    return std::nullopt;
  }
  return OaOrigin{url.toString(QUrl::FullyEncoded), loopback, QString()};
}

std::optional<OaOrigin> oaOrigin(const OaConfig& config) {
  std::optional<OaOrigin> origin = parseOaOrigin(oaConfiguredOrigin(config));
  if (origin) {
    origin->caFile = loopbackCaFile(config.caFile, QUrl(origin->text));
  }
  return origin;
}

bool isOaAddress(const OaConfig& config, const QString& url) {
  const std::optional<OaOrigin> origin = oaOrigin(config);
  if (!origin) {
    return false;
  }
  const QUrl u(url, QUrl::StrictMode);
  const QUrl o(origin->text);
  return u.isValid() && u.scheme().toLower() == o.scheme().toLower() &&
         u.host().compare(o.host(), Qt::CaseInsensitive) == 0 &&
         u.port(u.scheme() == QLatin1String("https") ? 443 : 80) ==
             o.port(o.scheme() == QLatin1String("https") ? 443 : 80) &&
         u.userInfo().isEmpty();
}

} // namespace qj
