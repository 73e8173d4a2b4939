/*
 * Builds the account service's requests as plain values (method, path, JSON body, optional cookie,
 * connect limit) and reads the replies into sessions, objects or errors; no network work happens
 * here. Reading goes in layers. transportError maps network failures, readBody decodes UTF-8 and
 * then JSON, and firstPresent with textForm takes a field as text from whichever key name the
 * service used. The reply readers combine these with the status. A session starts from the
 * sign-in's cookies, and withMe and withHome enrich it.
 */
#include "services/oa_protocol.h"

#include "core/json/json_writer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkCookie>
#include <QStringDecoder>
#include <QUrl>

#include <cmath>

namespace qj::oa {

namespace {

const QByteArray kGet = QByteArrayLiteral("GET");
const QByteArray kPost = QByteArrayLiteral("POST");

Request post(const QString& path, const OrderedJson& body, int connectMs) {
  return Request{kPost, path, writeJson(body, 0), std::nullopt, connectMs};
}

Request get(const QString& path, std::optional<QString> cookie, int connectMs) {
  return Request{kGet, path, {}, std::move(cookie), connectMs};
}

// Below 2^53 a double holds every integer exactly, so such values print as integers.
constexpr double kExactIntegers = 9007199254740992.0;

} // namespace

QList<QPair<QByteArray, QByteArray>> headers(const Request& r) {
  QList<QPair<QByteArray, QByteArray>> h;
  h.append({QByteArrayLiteral("Accept"), QByteArrayLiteral("application/json")});
  // Only POST carries a body, so only POST declares a content type.
  if (r.method == kPost) {
    h.append(
        {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json; charset=utf-8")});
  }
  if (r.cookie) {
    h.append({QByteArrayLiteral("Cookie"), r.cookie->toUtf8()});
  }
  return h;
}

Request loginRequest(const QString& username, const QString& password) {
  OrderedJson b = OrderedJson::object();
  b.insert(QStringLiteral("username"), username);
  b.insert(QStringLiteral("password"), password);
  b.insert(QStringLiteral("app"), "oa");
  return post(QStringLiteral("/api/auth/login"), b, kLoginConnectMs);
}

Request meRequest(const QString& cookie, int connectTimeoutMs) {
  return get(QStringLiteral("/api/me"), cookie, connectTimeoutMs);
}

Request homeRequest(const QString& cookie) {
  return get(QStringLiteral("/api/v2/home"), cookie, kLoginConnectMs);
}

Request registerRequest(const QString& phone, const QString& code, const QString& password,
                        const QString& name) {
  OrderedJson avatar = OrderedJson::object();
  avatar.insert(QStringLiteral("preset"), "female");
  OrderedJson b = OrderedJson::object();
  b.insert(QStringLiteral("kind"), "personal");
  b.insert(QStringLiteral("method"), "phone");
  b.insert(QStringLiteral("phone"), phone);
  b.insert(QStringLiteral("code"), code);
  b.insert(QStringLiteral("password"), password);
  b.insert(QStringLiteral("name"), name);
  b.insert(QStringLiteral("avatar"), std::move(avatar));
  return post(QStringLiteral("/api/auth/register"), b, kPostConnectMs);
}

Request captchaRequest() {
  return get(QStringLiteral("/api/auth/captcha"), std::nullopt, kCaptchaConnectMs);
}

Request smsCodeRequest(const QString& phone, const QString& captcha, const QString& captchaId) {
  OrderedJson b = OrderedJson::object();
  b.insert(QStringLiteral("phone"), phone);
  b.insert(QStringLiteral("purpose"), "register");
  b.insert(QStringLiteral("captcha_id"), captchaId);
  b.insert(QStringLiteral("captcha"), captcha);
  return post(QStringLiteral("/api/auth/sms-code"), b, kPostConnectMs);
}

std::optional<OaError> transportError(const Reply& r) {
  // Socket, timeout and TLS failures become fixed user sentences; any other transport error passes
  // through with its own text.
  switch (r.error) {
  case NetError::none:
    return std::nullopt;
  case NetError::socket:
    return OaError::oa(oamsg::unreachable);
  case NetError::timeout:
    return OaError::oa(oamsg::timedOut);
  case NetError::tls:
    // Every screen says it the same way, never with the TLS library's own English.
    return OaError::oa(oamsg::badCertificate);
  case NetError::other:
    break;
  }
  return OaError::other(r.errorText);
}

Body readBody(const Reply& r) {
  // An oversized body is reported as not JSON without being decoded.
  if (r.bodyTooLarge) {
    return {BodyKind::notJson, {}};
  }
  // The decoder is asked afterwards whether it met an error, so invalid UTF-8 anywhere in the body
  // rejects the whole body.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(r.body);
  if (utf8.hasError()) {
    return {BodyKind::notUtf8, {}};
  }
  // Wrapped in an array so that a bare number, text or null reads as the JSON it is.
  QJsonParseError err{};
  const QJsonDocument doc =
      QJsonDocument::fromJson(QByteArray("[") + text.toUtf8() + QByteArray("]"), &err);
  // The size check rejects text that parses only once wrapped: "1,2" becomes [1,2], with two
  // elements. An empty body gives [], with none.
  if (err.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1) {
    return {BodyKind::notJson, {}};
  }
  return {BodyKind::json, doc.array().at(0)};
}

QString textForm(const QJsonValue& v) {
  switch (v.type()) {
  case QJsonValue::String:
    return v.toString();
  case QJsonValue::Double: {
    const double d = v.toDouble();
    // 42.0 prints as 42; 0.5 and 1e300 (too large to pass the limit) go to jsonDoubleText, and a
    // length of 0 or less gives null.
    if (std::trunc(d) == d && std::fabs(d) < kExactIntegers) {
      return QString::number(qint64(d));
    }
    char buf[kJsonDoubleBuf];
    const int n = jsonDoubleText(d, buf);
    return n > 0 ? QString::fromLatin1(buf, n) : QStringLiteral("null");
  }
  case QJsonValue::Bool:
    return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
  case QJsonValue::Object:
    return QString::fromUtf8(QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact));
  case QJsonValue::Array:
    return QString::fromUtf8(QJsonDocument(v.toArray()).toJson(QJsonDocument::Compact));
  case QJsonValue::Null:
  case QJsonValue::Undefined:
    break;
  }
  return QStringLiteral("null");
}

std::optional<QString> firstPresent(const QJsonObject& o, std::initializer_list<const char*> keys) {
  for (const char* key : keys) {
    const QJsonValue v = o.value(QLatin1String(key));
    // A key holding null counts as absent. With keys detail and error and the object {"detail":
    // null, "error": "x"}, the result is x.
    if (!v.isUndefined() && !v.isNull()) {
      return textForm(v);
    }
  }
  return std::nullopt;
}

QString textOf(const QJsonObject& o, const char* key) {
  return firstPresent(o, {key}).value_or(QString());
}

QString cookieValue(const QList<QByteArray>& setCookie) {
  QStringList parts;
  for (const QByteArray& header : setCookie) {
    // Only each cookie's name and value are kept; attributes are dropped. Headers setting a=1 and
    // b=2 give "a=1; b=2".
    for (const QNetworkCookie& c : QNetworkCookie::parseCookies(header)) {
      parts.append(QString::fromUtf8(c.name() + '=' + c.value()));
    }
  }
  return parts.join(QStringLiteral("; "));
}

QString avatarUrl(const QString& origin, const QJsonObject& user) {
  const QJsonValue id = user.value(QLatin1String("id"));
  if (id.isUndefined() || id.isNull()) {
    return {};
  }
  const QJsonValue mtime = user.value(QLatin1String("avatar_mtime"));
  QString version = QStringLiteral("0");
  // A missing, non-numeric or non-positive avatar_mtime gives v=0; 1699.6 rounds to v=1700.
  if (mtime.isDouble() && mtime.toDouble() > 0) {
    version = QString::number(std::round(mtime.toDouble()), 'f', 0);
  }
  // One path segment, whatever the id holds.
  const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(textForm(id)));
  return origin + QStringLiteral("/api/avatar/") + segment + QStringLiteral("?v=") + version;
}

QJsonObject userObject(const QJsonObject& reply) {
  const QJsonValue user = reply.value(QLatin1String("user"));
  // A profile nested under user and a bare one read the same.
  return user.isObject() ? user.toObject() : reply;
}

OaResult<OaSession> loginReply(const Reply& r, const QString& typed, const DateTime& at) {
  if (std::optional<OaError> e = transportError(r)) {
    return *e;
  }
  // The status decides first: a 200 never reads the body, a 401 reads the same whatever the
  // body holds, and any other body that does not decode leaves the status's own message.
  if (r.status == 401) {
    return OaError::oa(oamsg::wrongPassword);
  }
  if (r.status != 200) {
    const Body body = readBody(r);
    // Keys are tried as detail, error, message. A 500 reply with {"error":"down"} gives down; a
    // 500 with an HTML body gives loginFailed(500).
    if (body.kind == BodyKind::json && body.value.isObject()) {
      if (auto m = firstPresent(body.value.toObject(), {"detail", "error", "message"})) {
        return OaError::oa(*m);
      }
    }
    return OaError::oa(oamsg::loginFailed(r.status));
  }
  OaSession s;
  s.username = typed;
  s.name = typed;
  s.cookie = cookieValue(r.setCookie);
  s.at = at;
  return s;
}

OaSession withMe(const OaSession& start, const QString& typed, const std::optional<QJsonObject>& me,
                 const QString& origin, const DateTime& at) {
  // With no profile object, the sign-in session is kept whole, including its timestamp.
  if (!me) {
    return start;
  }
  const QJsonObject user = userObject(*me);
  OaSession s;
  // Each field takes the first key the service filled in. The department falls back to empty, so
  // withHome can still fill it.
  s.username = firstPresent(user, {"username", "account"}).value_or(typed);
  s.name = firstPresent(user, {"name", "nickname", "display_name"}).value_or(typed);
  s.dept = firstPresent(user, {"dept", "department", "org"}).value_or(QString());
  s.avatarUrl = avatarUrl(origin, user);
  s.cookie = start.cookie;
  s.at = at;
  return s;
}

OaSession withHome(OaSession s, const std::optional<QJsonObject>& home) {
  if (home && s.dept.isEmpty()) {
    if (std::optional<QString> dept = firstPresent(*home, {"dept"})) {
      s.dept = *dept;
    }
  }
  return s;
}

std::optional<QJsonObject> getJsonReply(const Reply& r) {
  // A transport error and a non-200 status both give none; GET callers treat either as no extra
  // data.
  if (r.error != NetError::none || r.status != 200) {
    return std::nullopt;
  }
  const Body body = readBody(r);
  if (body.kind != BodyKind::json || !body.value.isObject()) {
    return std::nullopt;
  }
  return body.value.toObject();
}

OaResult<QJsonObject> postReply(const Reply& r) {
  if (std::optional<OaError> e = transportError(r)) {
    return *e;
  }
  // A body that does not decode, as text or as JSON, is an empty object, whatever the status.
  const Body body = readBody(r);
  const QJsonObject obj =
      body.kind == BodyKind::json && body.value.isObject() ? body.value.toObject() : QJsonObject();
  // Here error is tried before detail, the reverse of loginReply: {"detail":"a","error":"b"} shows
  // b.
  if (r.status != 200) {
    return OaError::oa(
        firstPresent(obj, {"error", "detail", "message"}).value_or(oamsg::requestFailed(r.status)));
  }
  // A 200 with an unreadable body still succeeds as an empty object, so registeredTid gives empty
  // and smsMessage gives the default sentence.
  return obj;
}

QString registeredTid(const QJsonObject& reply) { return textOf(reply, "tid"); }

QString smsMessage(const QJsonObject& reply) {
  return firstPresent(reply, {"message"}).value_or(oamsg::smsSent);
}

OaResult<QJsonObject> captchaReply(const Reply& r) {
  if (std::optional<OaError> e = transportError(r)) {
    return *e;
  }
  const Body body = readBody(r);
  // A captcha body that does not decode fails with a passed-through reading error. A JSON body
  // that is not an object fails with the captcha sentence.
  if (body.kind == BodyKind::notUtf8) {
    return OaError::other(oamsg::notUtf8);
  }
  if (body.kind == BodyKind::notJson) {
    return OaError::other(oamsg::notJson);
  }
  if (!body.value.isObject()) {
    return OaError::oa(oamsg::captchaFailed);
  }
  return body.value.toObject();
}

std::optional<OaSession> refreshed(const OaSession& stored, const std::optional<QJsonObject>& me,
                                   const QString& origin) {
  if (stored.cookie.isEmpty() || !me) {
    return std::nullopt;
  }
  const QJsonObject user = userObject(*me);
  // Starting from the stored session keeps its cookie and time, and fields change only when the
  // service names them. The avatar address is rebuilt every time and is empty when the profile has
  // no id.
  OaSession s = stored;
  s.username = firstPresent(user, {"username"}).value_or(stored.username);
  s.name = firstPresent(user, {"name", "nickname"}).value_or(stored.name);
  s.dept = firstPresent(user, {"dept", "department"}).value_or(stored.dept);
  s.avatarUrl = avatarUrl(origin, user);
  return s;
}

} // namespace qj::oa
