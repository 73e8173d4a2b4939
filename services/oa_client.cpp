/*
 * Runs each account-service operation as a chain of requests on a Call, a network client of its
 * own held by a shared pointer. startCall resolves the origin first. When the origin is refused,
 * the callback is queued with the refusal value and nothing is sent. Every reply lambda captures
 * the pointer, so the Call lives until the last handler of its chain has run and let go of it.
 * Login chains three requests: sign-in, then profile with the new cookie, then home.
 */
#include "services/oa_client.h"

#include "core/base/clock.h"
#include "services/oa_config.h"
#include "services/oa_protocol.h"
#include "services/oa_transport.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QTimer>

#include <memory>

namespace qj {

namespace {

// The network client of one call: made when the call starts, dropped when it ends, on
// success and failure alike.
struct Call {
  explicit Call(OaOrigin o) : origin(std::move(o)), net(new QNetworkAccessManager()) {}
  // The last owner is dropped from inside one of this manager's own reply handlers, so the manager
  // is deleted once control is back in the event loop, not at once.
  ~Call() { net->deleteLater(); }
  Call(const Call&) = delete;
  Call& operator=(const Call&) = delete;

  void send(const oa::Request& r, std::function<void(oa::Reply)> done) {
    oa::send(net, origin, r, std::move(done));
  }

  OaOrigin origin;
  QNetworkAccessManager* net;
};

// Runs `fn` on the event loop after the caller has returned.
void later(std::function<void()> fn) {
  // A zero-delay single shot queues fn, so a refused call reports only after the caller returns,
  // just as a real reply would. With the application object as the context, nothing runs once it
  // is gone.
  QTimer::singleShot(0, QCoreApplication::instance(), std::move(fn));
}

// The call's client, or none (and `done` told so) when the origin may not be used: then
// nothing is sent.
template <class R>
std::shared_ptr<Call> startCall(const OaConfig& config, std::function<void(R)>& done, R refused) {
  std::optional<OaOrigin> origin = oaOrigin(config);
  if (!origin) {
    later([done, refused] { done(refused); });
    return nullptr;
  }
  return std::make_shared<Call>(*origin);
}

} // namespace

void OaClient::login(const OaConfig& config, const QString& username, const QString& password,
                     std::function<void(OaResult<OaSession>)> done) {
  const auto call = startCall<OaResult<OaSession>>(config, done, OaError::oa(oamsg::badOrigin));
  if (!call) {
    return;
  }
  // Only the sign-in reply can fail the login; the profile and home steps that follow only add to
  // the session and always end by calling done.
  call->send(oa::loginRequest(username, password), [call, username, done](const oa::Reply& r) {
    OaResult<OaSession> first = oa::loginReply(r, username, Clock::now());
    if (!first.ok()) {
      done(first);
      return;
    }
    const OaSession start = first.value();
    // A failed or unreadable profile reply leaves getJsonReply empty, and withMe then keeps the
    // sign-in session unchanged.
    call->send(oa::meRequest(start.cookie, oa::kLoginConnectMs),
               [call, username, start, done](const oa::Reply& me) {
                 const OaSession s = oa::withMe(start, username, oa::getJsonReply(me),
                                                call->origin.text, Clock::now());
                 // The home step only fills in a department still missing; when it fails, the
                 // login completes with s as it stands.
                 call->send(oa::homeRequest(s.cookie), [call, s, done](const oa::Reply& home) {
                   done(oa::withHome(s, oa::getJsonReply(home)));
                 });
               });
  });
}

void OaClient::registerAccount(const OaConfig& config, const OaRegistration& reg,
                               std::function<void(OaResult<QString>)> done) {
  const auto call = startCall<OaResult<QString>>(config, done, OaError::oa(oamsg::badOrigin));
  if (!call) {
    return;
  }
  call->send(oa::registerRequest(reg.phone, reg.code, reg.password, reg.name),
             [call, done](const oa::Reply& r) {
               const OaResult<QJsonObject> obj = oa::postReply(r);
               if (!obj.ok()) {
                 done(obj.error());
                 return;
               }
               done(oa::registeredTid(obj.value()));
             });
}

void OaClient::captcha(const OaConfig& config, std::function<void(OaResult<QJsonObject>)> done) {
  const auto call = startCall<OaResult<QJsonObject>>(config, done, OaError::oa(oamsg::badOrigin));
  if (!call) {
    return;
  }
  call->send(oa::captchaRequest(), [call, done](const oa::Reply& r) { done(oa::captchaReply(r)); });
}

void OaClient::sendSmsCode(const OaConfig& config, const OaSmsRequest& sms,
                           std::function<void(OaResult<QString>)> done) {
  const auto call = startCall<OaResult<QString>>(config, done, OaError::oa(oamsg::badOrigin));
  if (!call) {
    return;
  }
  call->send(oa::smsCodeRequest(sms.phone, sms.captcha, sms.captchaId),
             [call, done](const oa::Reply& r) {
               const OaResult<QJsonObject> obj = oa::postReply(r);
               if (!obj.ok()) {
                 done(obj.error());
                 return;
               }
               done(oa::smsMessage(obj.value()));
             });
}

void OaClient::refresh(const OaConfig& config, const OaSession& stored,
                       std::function<void(std::optional<OaSession>)> done) {
  // An empty cookie has nothing to refresh, so it is refused before the origin is checked, still
  // through the event loop.
  if (stored.cookie.isEmpty()) {
    later([done] { done(std::nullopt); });
    return;
  }
  // An unusable origin also gives no session rather than an error, since refresh reports every
  // failure as none.
  const auto call = startCall<std::optional<OaSession>>(config, done, std::nullopt);
  if (!call) {
    return;
  }
  call->send(oa::meRequest(stored.cookie, oa::kRefreshConnectMs),
             [call, stored, done](const oa::Reply& r) {
               done(oa::refreshed(stored, oa::getJsonReply(r), call->origin.text));
             });
}

} // namespace qj
