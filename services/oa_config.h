#pragma once
// Where the account service is: the deployment's address, which QJ_OA_ORIGIN replaces for
// development and tests. Only an https origin is used, or any origin on the loopback address
// (the local development service).

#include <QString>

#include <optional>

namespace qj {

// The account service's start switches, read once by start-up and handed to every caller of
// the client.
struct OaConfig {
  QString origin{}; // QJ_OA_ORIGIN; empty: the built-in address
  // QJ_OA_CA_FILE: an extra certificate authority for the local development service; honoured
  // only while the origin is a loopback one, so it can never widen trust for the real service.
  QString caFile{};
};

struct OaOrigin {
  QString text;          // "scheme://host[:port]", no trailing slash
  bool loopback = false; // the host is this machine
  QString caFile{};      // the extra authority trusted for it; empty off the loopback
};

// The built-in address of the account service.
QString oaDefaultOrigin();
// The configured origin when not empty, else the built-in one.
QString oaConfiguredOrigin(const OaConfig& config);
// `text` as an origin the client may talk to: scheme and host (and port) only; https, or a
// loopback host with http or https. None for anything else.
std::optional<OaOrigin> parseOaOrigin(const QString& text);
// The configured origin when it may be used, with the extra authority when it is a loopback one.
std::optional<OaOrigin> oaOrigin(const OaConfig& config);
// True when `url` lies on the account service's usable origin (avatar pictures).
bool isOaAddress(const OaConfig& config, const QString& url);

} // namespace qj
