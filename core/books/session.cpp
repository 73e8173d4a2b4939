#include "core/books/session.h"

#include "core/json/json_read.h"

namespace qj {

namespace {

CookieProtector& installed() {
  static CookieProtector p;
  return p;
}

QString sealedPrefix() { return QString::fromUtf16(kSealedCookiePrefix); }

} // namespace

void setCookieProtector(CookieProtector protector) { installed() = std::move(protector); }

bool hasCookieProtector() { return installed().protect && installed().unprotect; }

QString sealCookie(const QString& clear) {
  if (clear.isEmpty() || !hasCookieProtector()) {
    return {};
  }
  const std::optional<QString> sealed = installed().protect(clear);
  return sealed ? sealedPrefix() + *sealed : QString();
}

QString openCookie(const QString& stored) {
  const QString prefix = sealedPrefix();
  if (!stored.startsWith(prefix)) {
    return stored;
  }
  if (!hasCookieProtector()) {
    return {};
  }
  return installed().unprotect(stored.mid(prefix.size())).value_or(QString());
}

bool cookieStoredInClear(const QJsonValue& session) {
  const QJsonValue stored = session.toObject().value(QLatin1String("cookie"));
  return stored.isString() && !stored.toString().isEmpty() &&
         !stored.toString().startsWith(sealedPrefix());
}

OrderedJson storedSession(const std::optional<OaSession>& s) {
  if (!s) {
    return {};
  }
  OrderedJson o = s->toJson();
  const OrderedJson* sealed = o.find(QStringLiteral("cookie"));
  if (!s->cookie.isEmpty() && hasCookieProtector() && sealed && sealed->toString().isEmpty()) {
    return {}; // the protection failed and said why
  }
  return o;
}

OrderedJson OaSession::toJson() const {
  OrderedJson o = OrderedJson::object();
  o.insert(QStringLiteral("username"), username);
  o.insert(QStringLiteral("name"), name);
  o.insert(QStringLiteral("dept"), dept);
  o.insert(QStringLiteral("cookie"), sealCookie(cookie));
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
  const QString stored = r.optionalString("cookie");
  s.avatarUrl = r.optionalString("avatarUrl");
  s.at = r.requiredDateTime("at");
  if (!r.ok()) {
    if (error) {
      *error = r.error();
    }
    return std::nullopt;
  }
  s.cookie = openCookie(stored);
  return s;
}

} // namespace qj
