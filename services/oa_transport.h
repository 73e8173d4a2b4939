#pragma once
// One exchange with the account service over QNetworkAccessManager: the request as data in,
// the reply as data out. Redirects are not followed, cookies are neither stored nor added,
// certificates are verified as the platform does.

#include "services/oa_config.h"
#include "services/oa_protocol.h"

#include <functional>

class QNetworkAccessManager;

namespace qj::oa {

// Limits of every exchange; tests shorten them.
struct Limits {
  int connectMsOverride = 0; // > 0: replaces the request's connection time-out
  int wholeRequestMs = kWholeRequestMs;
  qint64 maxBodyBytes = kMaxBodyBytes;
};
Limits& limits();

// Sends `request` to `origin` on `net`. `done` runs exactly once, on the event loop, after
// this call has returned.
void send(QNetworkAccessManager* net, const OaOrigin& origin, const Request& request,
          std::function<void(Reply)> done);

} // namespace qj::oa
