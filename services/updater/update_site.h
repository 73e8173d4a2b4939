#pragma once
// Where the update site is: the deployment's address, which QJ_UPDATE_SITE replaces for
// development and tests. Only an https address is used, or any address on the loopback host
// (the local update site of the tests).

#include <QString>
#include <QUrl>

#include <optional>

namespace qj {

// The built-in address, without a trailing "/".
QString updateSiteDefault();
// QJ_UPDATE_SITE when set and not empty, else the built-in one, as a usable address without a
// trailing "/"; none when it may not be used. Read at every call.
std::optional<QString> updateSite();
// The site's home page: its address followed by "/" (the built-in one when the configured
// address may not be used).
QUrl updateHomePage();
// QJ_UPDATE_CA_FILE: the local update site's throw-away certificate authority, trusted only
// for an address on the loopback host (the manifest's, the installer's).
QString updateCaFile(const QUrl& url);
// The address of the manifest, with the cache breaker.
QUrl manifestUrl(const QString& site, qint64 nowMs);

} // namespace qj
