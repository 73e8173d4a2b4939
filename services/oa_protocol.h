#pragma once
// The account service's protocol as data: the requests each operation sends, and what the
// client makes of each reply. No network here; the transport carries Request and Reply.

#include "core/base/datetime.h"
#include "core/books/session.h"
#include "services/oa_error.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

#include <initializer_list>
#include <optional>

namespace qj::oa {

// Connection time-outs: they limit only the opening of the connection.
inline constexpr int kLoginConnectMs = 12000; // also the two reads that follow a login
inline constexpr int kCaptchaConnectMs = 12000;
inline constexpr int kPostConnectMs = 15000;
inline constexpr int kRefreshConnectMs = 10000;
// No request may take longer than this as a whole, however slowly the service answers.
inline constexpr int kWholeRequestMs = 30000;
// A larger reply body counts as no JSON.
inline constexpr qint64 kMaxBodyBytes = 1024 * 1024;

struct Request {
  QByteArray method; // "GET" or "POST"
  QString path;
  QByteArray body;               // POST: the JSON text
  std::optional<QString> cookie; // sent as the Cookie header, also when empty
  int connectTimeoutMs = 0;
  friend bool operator==(const Request&, const Request&) = default;
};

// The header lines of a request, in order.
QList<QPair<QByteArray, QByteArray>> headers(const Request& r);

Request loginRequest(const QString& username, const QString& password);
Request meRequest(const QString& cookie, int connectTimeoutMs);
Request homeRequest(const QString& cookie);
Request registerRequest(const QString& phone, const QString& code, const QString& password,
                        const QString& name);
Request captchaRequest();
Request smsCodeRequest(const QString& phone, const QString& captcha, const QString& captchaId);

// How an exchange failed before a status arrived.
enum class NetError {
  none,
  socket,  // host unreachable, connection refused, or the connection time-out passed
  timeout, // the whole request took too long
  tls,     // the handshake failed: certificate not accepted
  other,   // anything else, with the facility's own text
};

struct Reply {
  NetError error = NetError::none;
  QString errorText;           // for `tls` and `other`
  int status = 0;              // the HTTP status, when one arrived
  QList<QByteArray> setCookie; // the Set-Cookie header values, in the reply's order
  QByteArray body;
  bool bodyTooLarge = false; // the body was cut off at kMaxBodyBytes
};

// The error of a transport failure, or none when a status arrived.
std::optional<OaError> transportError(const Reply& r);

// A reply body read as strict UTF-8 and then as JSON.
enum class BodyKind { json, notJson, notUtf8 };
struct Body {
  BodyKind kind = BodyKind::notJson;
  QJsonValue value; // any JSON value, also a bare number or text
};
Body readBody(const Reply& r);

// The text form of a value: strings as they are, numbers in decimal, the rest as JSON.
QString textForm(const QJsonValue& v);
// The text form of the first of `keys` that is present and not null.
std::optional<QString> firstPresent(const QJsonObject& o, std::initializer_list<const char*> keys);
// The text form of `key`, or empty when it is absent or null.
QString textOf(const QJsonObject& o, const char* key);
// "name=value" of each cookie set, joined with "; "; attributes dropped.
QString cookieValue(const QList<QByteArray>& setCookie);
// The address of the user's picture on `origin`, or empty when the user names no id.
QString avatarUrl(const QString& origin, const QJsonObject& user);
// The `user` object of a reply when it has one, else the reply.
QJsonObject userObject(const QJsonObject& reply);

// Login: the record that the sign-in reply gives (cookie, typed name), or its error.
OaResult<OaSession> loginReply(const Reply& r, const QString& typed, const DateTime& at);
// The record after "/api/me" (none: the read failed and `start` stays).
OaSession withMe(const OaSession& start, const QString& typed, const std::optional<QJsonObject>& me,
                 const QString& origin, const DateTime& at);
// The record after "/api/v2/home": fills an empty organisation.
OaSession withHome(OaSession s, const std::optional<QJsonObject>& home);

// The object of a GET that must succeed; none for any failure.
std::optional<QJsonObject> getJsonReply(const Reply& r);
// Registration and SMS code: the reply object, or the error.
OaResult<QJsonObject> postReply(const Reply& r);
QString registeredTid(const QJsonObject& reply);
QString smsMessage(const QJsonObject& reply);
// Picture code: the reply object whatever the status, or the error.
OaResult<QJsonObject> captchaReply(const Reply& r);
// Refresh: the stored record brought up to date from "/api/me", or none.
std::optional<OaSession> refreshed(const OaSession& stored, const std::optional<QJsonObject>& me,
                                   const QString& origin);

} // namespace qj::oa
