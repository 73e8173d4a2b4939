#pragma once
// A plain HTTP server on the loopback address for picture loads: it answers every path with
// `body` (or only the headers of a body of `claimedLength` bytes), or with a redirect where
// `redirects` names one, and keeps what it was asked.

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QTcpServer>

namespace qj {

class PictureServer : public QTcpServer {
public:
  QByteArray body;
  qint64 claimedLength = -1;
  QHash<QString, QString> redirects; // path -> Location, answered with 302
  int requests = 0;
  QByteArray allRequests; // every request as it arrived
  QStringList paths;      // of every request, in order

  PictureServer();
  QString origin() const; // http://127.0.0.1:<port>
  QString url(const QString& path) const { return origin() + path; }
};

} // namespace qj
