/*
 * Answers each connection from its own buffer. Bytes are collected until the blank line that ends
 * the request head; then the path is taken from the request line and recorded, and the server
 * answers with a 302 from redirects or a 200 carrying body. Each answer closes the connection, and
 * the socket deletes itself once disconnected.
 */
#include "tests/support/picture_server.h"

#include <QTcpSocket>

namespace qj {

PictureServer::PictureServer() {
  connect(this, &QTcpServer::newConnection, this, [this] {
    QTcpSocket* s = nextPendingConnection();
    // Each connection gets its own buffer, kept alive by the lambda that holds it for as long as
    // the socket's connection lives.
    auto received = std::make_shared<QByteArray>();
    connect(s, &QTcpSocket::readyRead, s, [this, s, received] {
      *received += s->readAll();
      allRequests += *received;
      // A head split across several reads is answered only once the whole head has arrived. Any
      // request body is ignored.
      const qsizetype headEnd = received->indexOf("\r\n\r\n");
      if (headEnd < 0)
        return;
      ++requests;
      // The request line "GET /a.png HTTP/1.1" splits into three words, and the second, "/a.png",
      // is the path.
      const QList<QByteArray> words = received->left(received->indexOf("\r\n")).split(' ');
      const QString path = words.size() > 1 ? QString::fromLatin1(words[1]) : QString();
      received->clear();
      paths << path;
      if (const auto hop = redirects.constFind(path); hop != redirects.constEnd()) {
        s->write("HTTP/1.1 302 Found\r\nLocation: " + hop->toUtf8() +
                 "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
      } else {
        // A claimedLength of 0 or more overrides the header alone. With claimedLength 1000 and a
        // 10-byte body, the client sees the connection close 990 bytes short.
        const qint64 len = claimedLength >= 0 ? claimedLength : body.size();
        s->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " +
                 QByteArray::number(len) + "\r\nConnection: close\r\n\r\n");
        s->write(body);
      }
      s->disconnectFromHost();
    });
    connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
  });
  // Port 0 lets the system pick a free port, which origin then reads back from serverPort.
  listen(QHostAddress::LocalHost);
}

QString PictureServer::origin() const {
  return QStringLiteral("http://127.0.0.1:%1").arg(serverPort());
}

} // namespace qj
