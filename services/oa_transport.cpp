/*
 * Turns one Request into a QNetworkAccessManager exchange and its outcome into a Reply. send
 * builds the request with cookies, redirects and caching left to the caller, then arms a
 * connection timer and a whole-request timer and watches the body size. Whichever of these first
 * aborts the reply records why in a shared flag, and the finished handler maps that flag, the HTTP
 * status and the network error onto one Reply.
 */
#include "services/oa_transport.h"

#include "services/loopback_ca.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace qj::oa {

namespace {

// Why send aborted a reply; the finished handler needs it to tell its own aborts from network
// failures.
enum class Abort { none, connect, whole, tooLarge };

// Failures where no connection was made; all of them become NetError::socket.
bool isSocketError(QNetworkReply::NetworkError e) {
  switch (e) {
  case QNetworkReply::ConnectionRefusedError:
  case QNetworkReply::HostNotFoundError:
  case QNetworkReply::NetworkSessionFailedError:
  case QNetworkReply::TemporaryNetworkFailureError:
  case QNetworkReply::UnknownNetworkError:
  case QNetworkReply::ProxyConnectionRefusedError:
  case QNetworkReply::ProxyNotFoundError:
    return true;
  default:
    return false;
  }
}

QNetworkRequest makeRequest(const OaOrigin& origin, const Request& r) {
  QNetworkRequest req(QUrl(origin.text + r.path));
  for (const auto& [name, value] : headers(r)) {
    req.setRawHeader(name, value);
  }
  // The Cookie header is ours alone: nothing from a jar goes out, nothing received is kept.
  req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  req.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
  // A redirect is a status like any other: the cookie never travels to another address.
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  trustExtraCa(req, origin.caFile);
  return req;
}

// The header name is matched regardless of case.
QList<QByteArray> setCookieHeaders(const QNetworkReply* reply) {
  QList<QByteArray> out;
  for (const auto& [name, value] : reply->rawHeaderPairs()) {
    if (name.compare("set-cookie", Qt::CaseInsensitive) == 0) {
      // Several Set-Cookie lines arrive joined by line feeds.
      for (const QByteArray& line : value.split('\n')) {
        if (!line.trimmed().isEmpty()) {
          out.append(line);
        }
      }
    }
  }
  return out;
}

} // namespace

// One instance for the whole process; tests change it before sending.
Limits& limits() {
  static Limits l;
  return l;
}

void send(QNetworkAccessManager* net, const OaOrigin& origin, const Request& request,
          std::function<void(Reply)> done) {
  const QNetworkRequest req = makeRequest(origin, request);
  QNetworkReply* reply = request.method == "POST" ? net->post(req, request.body) : net->get(req);
  // Copied here, so a later change to limits() leaves this exchange's timers and size check as
  // they were.
  const Limits lim = limits();
  // Shared because the timers, the size check and the finished handler all read or set it.
  auto abort = std::make_shared<Abort>(Abort::none);

  // Parented to the reply, so the timers go when the reply is deleted and cannot fire after it.
  auto* connectTimer = new QTimer(reply);
  connectTimer->setSingleShot(true);
  auto* wholeTimer = new QTimer(reply);
  wholeTimer->setSingleShot(true);
  // Only the first cause is kept, and a finished reply is never aborted, so a complete reply stays
  // complete.
  const auto stopWith = [reply, abort](Abort why) {
    if (*abort == Abort::none && !reply->isFinished()) {
      *abort = why;
      reply->abort();
    }
  };
  QObject::connect(connectTimer, &QTimer::timeout, reply, [stopWith] { stopWith(Abort::connect); });
  QObject::connect(wholeTimer, &QTimer::timeout, reply, [stopWith] { stopWith(Abort::whole); });
  // The connection counts as open once the request could be sent over it (after TLS).
  QObject::connect(reply, &QNetworkReply::requestSent, connectTimer, &QTimer::stop);
  // Headers arriving also prove the connection is open.
  QObject::connect(reply, &QNetworkReply::metaDataChanged, connectTimer, &QTimer::stop);
  const qint64 maxBody = lim.maxBodyBytes;
  const auto checkSize = [reply, stopWith, maxBody] {
    const QVariant len = reply->header(QNetworkRequest::ContentLengthHeader);
    // The announced length is checked when headers arrive, the buffered size at each read: with a
    // 1 MiB limit, a reply declaring 2000000 bytes is stopped before its body is read.
    if ((len.isValid() && len.toLongLong() > maxBody) || reply->bytesAvailable() > maxBody) {
      stopWith(Abort::tooLarge);
    }
  };
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, checkSize);
  QObject::connect(reply, &QNetworkReply::readyRead, reply, checkSize);

  QObject::connect(reply, &QNetworkReply::finished, reply, [reply, abort, done] {
    // Deferred, because this runs inside the reply's own signal.
    reply->deleteLater();
    Reply out;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError err = reply->error();
    // Too large with a status keeps the status and cookies but no body; without a status it falls
    // through to NetError::timeout below.
    if (*abort == Abort::tooLarge && status.isValid()) {
      out.status = status.toInt();
      out.setCookie = setCookieHeaders(reply);
      out.bodyTooLarge = true;
    } else if (*abort == Abort::connect) {
      out.error = NetError::socket;
    } else if (*abort != Abort::none) {
      out.error = NetError::timeout;
    } else if (status.isValid() && (err == QNetworkReply::NoError ||
                                    int(err) >= int(QNetworkReply::ContentAccessDenied))) {
      // Error statuses come with an error code of the content, protocol or server kind.
      out.status = status.toInt();
      out.setCookie = setCookieHeaders(reply);
      out.body = reply->readAll();
    } else if (err == QNetworkReply::SslHandshakeFailedError) {
      out.error = NetError::tls;
      out.errorText = reply->errorString();
    } else if (isSocketError(err)) {
      out.error = NetError::socket;
    } else if (err == QNetworkReply::TimeoutError) {
      out.error = NetError::timeout;
    } else {
      out.error = NetError::other;
      out.errorText = reply->errorString();
    }
    done(std::move(out));
  });

  // An override above zero replaces the request's own connection time-out.
  connectTimer->start(lim.connectMsOverride > 0 ? lim.connectMsOverride : request.connectTimeoutMs);
  wholeTimer->start(lim.wholeRequestMs);
}

} // namespace qj::oa
