#include "services/oa_config.h"

#include "services/loopback_ca.h"

#include <QUrl>

#ifndef QJ_OA_DEFAULT_ORIGIN
#define QJ_OA_DEFAULT_ORIGIN "https://oa.tessary.com"
#endif

namespace qj {

QString oaDefaultOrigin() { return QStringLiteral(QJ_OA_DEFAULT_ORIGIN); }

QString oaConfiguredOrigin() {
  const QString env = qEnvironmentVariable("QJ_OA_ORIGIN").trimmed();
  return env.isEmpty() ? oaDefaultOrigin() : env;
}

std::optional<OaOrigin> parseOaOrigin(const QString& text) {
  QString t = text.trimmed();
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
  return OaOrigin{url.toString(QUrl::FullyEncoded), loopback};
}

std::optional<OaOrigin> oaOrigin() { return parseOaOrigin(oaConfiguredOrigin()); }

bool isOaAddress(const QString& url) {
  const std::optional<OaOrigin> origin = oaOrigin();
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

QString oaExtraCaFile(const OaOrigin& origin) {
  return loopbackCaFile("QJ_OA_CA_FILE", QUrl(origin.text));
}

} // namespace qj
