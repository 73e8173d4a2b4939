#pragma once
// The stored login of the Tessary account service, and the sealing that keeps its cookie out
// of the data file in clear text.

#include "core/base/datetime.h"
#include "core/json/json_writer.h"

#include <QJsonValue>
#include <QString>

#include <functional>
#include <optional>

namespace qj {

// Per-user data protection of the cookie, which start-up makes from the platform layer
// (qj_core cannot link it) and hands to the store. Both return nothing on failure. The sealed
// text must be printable (e.g. base64), since it is stored as a JSON string.
struct CookieProtector {
  std::function<std::optional<QString>(const QString& clear)> protect;
  std::function<std::optional<QString>(const QString& sealed)> unprotect;

  bool isSet() const { return protect && unprotect; }
};

// Marks a protected cookie in the file, followed by the sealed text (the platform layer's
// base64 of the sealed bytes, the same form it writes itself). A Cookie header starts with a
// cookie name, an HTTP token, and "@" is one of the separators that a token can never
// contain, so no clear cookie can start with this.
inline constexpr char16_t kSealedCookiePrefix[] = u"@qjdp1:";

// Stored form of a cookie: empty stays empty; otherwise the sealed form, or empty when the
// protector is not set or protection fails (never the clear text).
QString sealCookie(const CookieProtector& protector, const QString& clear);
// Header value of a stored cookie: clear text of an older file as it is; a sealed one opened,
// or none when it cannot be (another user's file, a lost key, no protector).
std::optional<QString> openCookie(const CookieProtector& protector, const QString& stored);
// True when a stored login keeps a cookie in clear (a file of an older version).
bool cookieStoredInClear(const QJsonValue& session);

struct OaSession {
  QString username;  // login name
  QString name;      // display name
  QString dept;      // organisation
  QString cookie;    // the Cookie header value; sealed only in the file (and as read from it)
  DateTime at;       // time of the login
  QString avatarUrl; // or empty

  // The cookie sealed by `protector`.
  OrderedJson toJson(const CookieProtector& protector) const;
  // The cookie as stored: openCookie() turns it into the header value.
  static std::optional<OaSession> fromJson(const QJsonValue& v, QString* error = nullptr);
  friend bool operator==(const OaSession&, const OaSession&) = default;
};

// What the data file keeps of the login: null when signed out, and also when its cookie could
// not be sealed. A login stored without its cookie would look signed in at the next start and
// only be refused by the account service then.
OrderedJson storedSession(const std::optional<OaSession>& session,
                          const CookieProtector& protector);

} // namespace qj
