/*
 * Resolves the update site's address from the configuration or the built-in default, and builds
 * the addresses derived from it. usable strips trailing slashes and accepts only an https address,
 * or an http address on the loopback host, without user info, query or fragment. The manifest
 * address is the site plus "/version.json" and a time query.
 */
#include "services/updater/update_site.h"

#include "services/loopback_ca.h"

namespace qj {

namespace {

std::optional<QString> usable(QString text) {
  // "a/b//" becomes "a/b", so the paths appended later start with exactly one "/".
  while (text.endsWith(QLatin1Char('/'))) {
    text.chop(1);
  }
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() ||
      url.hasFragment()) {
    return std::nullopt;
  }
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https") ||
      (scheme == QLatin1String("http") && isLoopbackHost(url.host()))) {
    return text;
  }
  return std::nullopt;
}

} // namespace

QString updateSiteDefault() { return QStringLiteral(QJ_UPDATE_SITE_DEFAULT); }

std::optional<QString> updateSite(const UpdateConfig& config) {
  // The built-in default passes through the same checks as a configured site.
  return usable(config.site.isEmpty() ? updateSiteDefault() : config.site);
}

QUrl updateHomePage(const UpdateConfig& config) {
  const std::optional<QString> site = updateSite(config);
  // Unlike updateSite, this always yields an address, falling back to the default text even when
  // the configured one is refused.
  return QUrl(site.value_or(updateSiteDefault()) + QLatin1Char('/'));
}

QString updateCaFile(const UpdateConfig& config, const QUrl& url) {
  return loopbackCaFile(config.caFile, url);
}

QUrl manifestUrl(const QString& site, qint64 nowMs) {
  return QUrl(site + QStringLiteral("/version.json?t=") + QString::number(nowMs));
}

} // namespace qj
