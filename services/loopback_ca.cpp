/*
 * Decides whether a host is this machine and, only then, passes on the extra certificate authority
 * file, which is added to a request's TLS settings alongside those it already trusts.
 */
#include "services/loopback_ca.h"

#include <QHostAddress>
#include <QNetworkRequest>
#include <QSslConfiguration>

namespace qj {

bool isLoopbackHost(const QString& host) {
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) {
    return true;
  }
  // Any name other than localhost parses to a null address here, so it never counts as loopback.
  const QHostAddress addr(host);
  return !addr.isNull() && addr.isLoopback();
}

QString loopbackCaFile(const QString& caFile, const QUrl& url) {
  return url.isValid() && isLoopbackHost(url.host()) ? caFile : QString();
}

void trustExtraCa(QNetworkRequest& request, const QString& caFile) {
  if (caFile.isEmpty()) {
    return;
  }
  QSslConfiguration tls = request.sslConfiguration();
  tls.addCaCertificates(caFile);
  request.setSslConfiguration(tls);
}

} // namespace qj
