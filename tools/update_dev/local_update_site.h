#pragma once
// A local update site on the loopback address, over HTTPS with a certificate that the caller
// gives (a throw-away authority's) or over plain HTTP: it serves "version.json" and installer
// files that the caller sets, and can answer with another status, send no content length, or
// stall part-way, so every path of a release check and a download can be tried.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

class QTcpSocket;

namespace qj::dev {

class SiteListener;

class LocalUpdateSite : public QObject {
  Q_OBJECT
public:
  struct File {
    QByteArray body;
    int status = 200;
    bool withLength = true; // send Content-Length
    qint64 stallAfter = -1; // stop sending after this many body bytes (and keep the socket)
  };

  explicit LocalUpdateSite(QObject* parent = nullptr);
  // From now on, connections speak TLS with this certificate and key (PEM, EC key).
  void serveTls(const QByteArray& certPem, const QByteArray& keyPem);
  bool listen(quint16 port = 0);
  quint16 port() const;
  QString address() const; // "https://127.0.0.1:<port>", or "http://..." without TLS

  // The path without its query ("/version.json").
  void put(const QString& path, File file);
  void putManifest(const QByteArray& json) { put(QStringLiteral("/version.json"), {json}); }

  int requests() const { return requests_; }

private:
  void serve(QTcpSocket* s);

  SiteListener* server_;
  QHash<QString, File> files_;
  int requests_ = 0;
};

} // namespace qj::dev
