#pragma once
// The client of the Tessary account service: sign in, register by phone, picture and SMS
// codes, refreshing a stored login. Each call is one short HTTPS exchange (a sign-in three)
// on a network client of its own, which is gone when the call ends; nothing is kept between
// calls. Callbacks run on the event loop, always after the call has returned, exactly once;
// a caller whose screen may be gone by then guards itself. Every call is told where the
// service is (start-up reads that once).
//
// The cookie is the credential of a login: it is never logged or shown.

#include "core/books/session.h"
#include "services/oa_config.h"
#include "services/oa_error.h"

#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

namespace qj {

struct OaRegistration {
  QString phone;
  QString code; // the SMS code
  QString password;
  QString name; // display name
};

struct OaSmsRequest {
  QString phone;
  QString captcha; // the answer to the picture code
  QString captchaId;
};

class OaClient {
public:
  // `username` already trimmed, `password` as typed.
  static void login(const OaConfig& config, const QString& username, const QString& password,
                    std::function<void(OaResult<OaSession>)> done);
  // The TID that the service assigned (empty when it names none).
  static void registerAccount(const OaConfig& config, const OaRegistration& r,
                              std::function<void(OaResult<QString>)> done);
  // The reply object; the registration screen reads `id` and `image`.
  static void captcha(const OaConfig& config, std::function<void(OaResult<QJsonObject>)> done);
  // The message to show.
  static void sendSmsCode(const OaConfig& config, const OaSmsRequest& r,
                          std::function<void(OaResult<QString>)> done);
  // The stored login brought up to date, or none for every failure (also an empty cookie,
  // which sends nothing).
  static void refresh(const OaConfig& config, const OaSession& stored,
                      std::function<void(std::optional<OaSession>)> done);
};

} // namespace qj
