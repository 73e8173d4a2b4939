/*
 * Saves an OA session as JSON and reads it back, with the cookie sealed by whichever protector is
 * installed. installed() holds that one protector for every call. sealCookie puts the protector's
 * output after a fixed prefix, and openCookie strips the prefix and unprotects it. So
 * setCookieProtector must run before toJson or fromJson, or no cookie is saved.
 */
#include "core/session.h"

#include <QJsonObject>

namespace qj {

namespace {

// A function-local static, so the protector exists on first use; setCookieProtector replaces it by
// move.
CookieProtector& installed() {
  static CookieProtector p;
  return p;
}

QString sealedPrefix() { return QString::fromUtf16(kSealedCookiePrefix); }

// Always returns false, so a caller can return it directly; `error` may be null.
bool fail(QString* error, const QString& why) {
  if (error) {
    *error = why;
  }
  return false;
}

// Optional text: absent or null gives "", another type fails.
bool optText(const QJsonObject& o, const char* key, QString& out, QString* error) {
  const QJsonValue v = o.value(QLatin1String(key));
  if (v.isUndefined() || v.isNull()) {
    out.clear();
    return true;
  }
  if (!v.isString()) {
    return fail(error, QStringLiteral("OaSession.%1: not a string").arg(QLatin1String(key)));
  }
  out = v.toString();
  return true;
}

} // namespace

void setCookieProtector(CookieProtector protector) { installed() = std::move(protector); }

bool hasCookieProtector() { return installed().protect && installed().unprotect; }

QString sealCookie(const QString& clear) {
  if (clear.isEmpty() || !hasCookieProtector()) {
    return {};
  }
  const std::optional<QString> sealed = installed().protect(clear);
  // A protector that gives no value yields "", so the cookie is dropped rather than stored in
  // clear.
  return sealed ? sealedPrefix() + *sealed : QString();
}

QString openCookie(const QString& stored) {
  const QString prefix = sealedPrefix();
  // Text without the prefix comes back as stored, so an unsealed cookie reads back unchanged.
  if (!stored.startsWith(prefix)) {
    return stored;
  }
  // A sealed cookie with no protector to open it reads as "".
  if (!hasCookieProtector()) {
    return {};
  }
  return installed().unprotect(stored.mid(prefix.size())).value_or(QString());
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
  if (!v.isObject()) {
    fail(error, QStringLiteral("OaSession: not an object"));
    return std::nullopt;
  }
  const QJsonObject o = v.toObject();
  OaSession s;
  const QJsonValue user = o.value(QLatin1String("username"));
  if (!user.isString()) {
    fail(error, QStringLiteral("OaSession.username: missing"));
    return std::nullopt;
  }
  s.username = user.toString();
  const QJsonValue at = o.value(QLatin1String("at"));
  // Only a string is parsed; any other type of "at" fails like a missing one.
  const std::optional<DateTime> when =
      at.isString() ? DateTime::parseIso(at.toString()) : std::nullopt;
  if (!when || !when->isValid()) {
    fail(error, QStringLiteral("OaSession.at: missing or not a date-time"));
    return std::nullopt;
  }
  s.at = *when;
  QString stored;
  // Checked in this order, and the first bad field sets `error` and ends the parse.
  if (!optText(o, "name", s.name, error) || !optText(o, "dept", s.dept, error) ||
      !optText(o, "cookie", stored, error) || !optText(o, "avatarUrl", s.avatarUrl, error)) {
    return std::nullopt;
  }
  s.cookie = openCookie(stored);
  return s;
}

} // namespace qj
