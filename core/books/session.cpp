/*
 * Reads and writes the stored login, sealing its cookie on the way into the file. sealCookie puts
 * the marker prefix before the protector's output, and openCookie strips that prefix and
 * unprotects the rest. Unmarked text passes through openCookie unchanged. storedSession writes a
 * login only when a non-empty cookie could be sealed or no protector is set.
 */
#include "core/books/session.h"

#include "core/json/json_read.h"

namespace qj {

namespace {

QString sealedPrefix() { return QString::fromUtf16(kSealedCookiePrefix); }

} // namespace

QString sealCookie(const CookieProtector& protector, const QString& clear) {
  if (clear.isEmpty() || !protector.isSet()) {
    return {};
  }
  const std::optional<QString> sealed = protector.protect(clear);
  // A failed protect gives an empty string, so the clear cookie is not written in its place.
  return sealed ? sealedPrefix() + *sealed : QString();
}

std::optional<QString> openCookie(const CookieProtector& protector, const QString& stored) {
  const QString prefix = sealedPrefix();
  if (!stored.startsWith(prefix)) {
    // Text without the marker, empty text included, is taken as a clear cookie and returned as it
    // is.
    return stored;
  }
  if (!protector.isSet()) {
    return std::nullopt;
  }
  return protector.unprotect(stored.mid(prefix.size()));
}

bool cookieStoredInClear(const QJsonValue& session) {
  const QJsonValue stored = session.toObject().value(QLatin1String("cookie"));
  return stored.isString() && !stored.toString().isEmpty() &&
         !stored.toString().startsWith(sealedPrefix());
}

OrderedJson storedSession(const std::optional<OaSession>& s, const CookieProtector& protector) {
  if (!s) {
    return {};
  }
  OrderedJson o = s->toJson(protector);
  const OrderedJson* sealed = o.find(QStringLiteral("cookie"));
  // A set protector, a non-empty cookie and an empty stored value mean protect() returned nothing.
  // Without a protector the login is kept with an empty cookie.
  if (!s->cookie.isEmpty() && protector.isSet() && sealed && sealed->toString().isEmpty()) {
    return {}; // the protection failed and said why
  }
  return o;
}

OrderedJson OaSession::toJson(const CookieProtector& protector) const {
  OrderedJson o = OrderedJson::object();
  o.insert(QStringLiteral("username"), username);
  o.insert(QStringLiteral("name"), name);
  o.insert(QStringLiteral("dept"), dept);
  o.insert(QStringLiteral("cookie"), sealCookie(protector, cookie));
  o.insert(QStringLiteral("avatarUrl"), avatarUrl);
  o.insert(QStringLiteral("at"), at.toIso());
  return o;
}

std::optional<OaSession> OaSession::fromJson(const QJsonValue& v, QString* error) {
  json::ObjectReader r(v, "OaSession");
  OaSession s;
  s.username = r.requiredString("username");
  s.name = r.optionalString("name");
  s.dept = r.optionalString("dept");
  s.cookie = r.optionalString("cookie");
  s.avatarUrl = r.optionalString("avatarUrl");
  s.at = r.requiredDateTime("at");
  // The reader keeps its failures while every field is read, so this one check covers all fields.
  if (!r.ok()) {
    if (error) {
      *error = r.error();
    }
    return std::nullopt;
  }
  return s;
}

} // namespace qj
