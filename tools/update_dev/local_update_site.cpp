/*
 * Serves fixed files over HTTP or HTTPS on the loopback address. SiteListener hands each
 * connection to the newConnection handler, which routes readyRead to serve; serve answers from
 * files_ by path and counts each complete request head. serveTls must be called before a
 * connection arrives for that connection to use TLS.
 */
#include "tools/update_dev/local_update_site.h"

#include <QHostAddress>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QUrl>

namespace qj::dev {

// Hands out plain sockets, or sockets that start TLS as the server once a certificate is set.
class SiteListener : public QTcpServer {
public:
  using QTcpServer::QTcpServer;
  QSslCertificate cert;
  QSslKey key;

protected:
  void incomingConnection(qintptr fd) override {
    // Without a certificate, the base class makes a plain socket and queues it.
    if (cert.isNull()) {
      QTcpServer::incomingConnection(fd);
      return;
    }
    auto* s = new QSslSocket(this);
    if (!s->setSocketDescriptor(fd)) {
      delete s;
      return;
    }
    s->setLocalCertificate(cert);
    s->setPrivateKey(key);
    s->setPeerVerifyMode(QSslSocket::VerifyNone); // clients show no certificate
    connect(s, &QSslSocket::errorOccurred, s, [s] { s->abort(); });
    // The socket is queued before the handshake starts, so the handler hooks readyRead in time;
    // readyRead then only carries decrypted bytes.
    addPendingConnection(s);
    s->startServerEncryption();
  }
};

LocalUpdateSite::LocalUpdateSite(QObject* parent)
    : QObject(parent), server_(new SiteListener(this)) {
  connect(server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* s = server_->nextPendingConnection()) {
      connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      connect(s, &QTcpSocket::readyRead, this, [this, s] { serve(s); });
    }
  });
}

void LocalUpdateSite::serveTls(const QByteArray& certPem, const QByteArray& keyPem) {
  server_->cert = QSslCertificate(certPem, QSsl::Pem);
  server_->key = QSslKey(keyPem, QSsl::Ec, QSsl::Pem);
}

bool LocalUpdateSite::listen(quint16 port) {
  return server_->listen(QHostAddress::LocalHost, port);
}

quint16 LocalUpdateSite::port() const { return server_->serverPort(); }

QString LocalUpdateSite::address() const {
  return QStringLiteral("%1://127.0.0.1:%2")
      .arg(server_->cert.isNull() ? QStringLiteral("http") : QStringLiteral("https"))
      .arg(port());
}

void LocalUpdateSite::put(const QString& path, File file) { files_.insert(path, std::move(file)); }

void LocalUpdateSite::serve(QTcpSocket* s) {
  QByteArray head = s->property("head").toByteArray() + s->readAll();
  // Bytes after the blank line are not kept, so request bodies are ignored.
  if (!head.contains("\r\n\r\n")) {
    s->setProperty("head", head); // the rest of the request head is still on its way
    return;
  }
  s->setProperty("head", QByteArray());
  ++requests_;
  const QList<QByteArray> first = head.left(head.indexOf("\r\n")).split(' ');
  const QString target = first.size() > 1 ? QString::fromUtf8(first[1]) : QString();
  // QUrl drops the query: "/version.json?x=1" looks up "/version.json"; unknown paths get 404 with
  // the body "not here".
  const QString path = QUrl(target).path();
  const auto it = files_.constFind(path);
  const File f = it == files_.constEnd() ? File{"not here", 404} : *it;
  QByteArray reply = "HTTP/1.1 " + QByteArray::number(f.status) + " X\r\n";
  reply += "Content-Type: application/octet-stream\r\n";
  // With a length the connection is kept and readyRead stays connected, so further requests on it
  // are served too.
  if (f.withLength) {
    reply += "Content-Length: " + QByteArray::number(f.body.size()) + "\r\n";
    reply += "Connection: keep-alive\r\n\r\n";
  } else {
    reply += "Connection: close\r\n\r\n";
  }
  // stallAfter 100 sends only the first 100 body bytes while the declared length stays the full
  // size, and the socket is left open.
  const QByteArray body = f.stallAfter >= 0 ? f.body.left(f.stallAfter) : f.body;
  s->write(reply + body);
  if (!f.withLength && f.stallAfter < 0) {
    s->disconnectFromHost(); // the end of the body is the end of the connection
  }
}

} // namespace qj::dev
