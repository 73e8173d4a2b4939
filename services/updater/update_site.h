#pragma once
// Where the update site is: the deployment's address, which QJ_UPDATE_SITE replaces for
// development and tests. Only an https address is used, or any address on the loopback host
// (the local update site of the tests).

#include <QString>
#include <QUrl>

#include <optional>

namespace qj {

// The updater's start switches, read once by start-up and handed to the release check and the
// self-update.
struct UpdateConfig {
  QString site{}; // QJ_UPDATE_SITE; empty: the built-in address
  // QJ_UPDATE_CA_FILE: the local update site's throw-away certificate authority, trusted only
  // for an address on the loopback host (the manifest's, the installer's).
  QString caFile{};
  std::optional<QString> from{}; // QJ_UPDATER_FROM: the version the program takes itself for
};

// The built-in address, without a trailing "/".
QString updateSiteDefault();
// The configured site when not empty, else the built-in one, as a usable address without a
// trailing "/"; none when it may not be used.
std::optional<QString> updateSite(const UpdateConfig& config);
// The site's home page: its address followed by "/" (the built-in one when the configured
// address may not be used).
QUrl updateHomePage(const UpdateConfig& config);
// The configured authority when `url` lies on the loopback host, else empty.
QString updateCaFile(const UpdateConfig& config, const QUrl& url);
// The address of the manifest, with the cache breaker.
QUrl manifestUrl(const QString& site, qint64 nowMs);

} // namespace qj
