#pragma once
// Where the account service is: the deployment's address, which QJ_OA_ORIGIN replaces for
// development and tests. Only an https origin is used, or any origin on the loopback address
// (the local development service).

#include <QString>

#include <optional>

namespace qj {

struct OaOrigin {
  QString text;          // "scheme://host[:port]", no trailing slash
  bool loopback = false; // the host is this machine
};

// The built-in address of the account service.
QString oaDefaultOrigin();
// QJ_OA_ORIGIN when set and not empty, else the built-in one; read at every call.
QString oaConfiguredOrigin();
// `text` as an origin the client may talk to: scheme and host (and port) only; https, or a
// loopback host with http or https. None for anything else.
std::optional<OaOrigin> parseOaOrigin(const QString& text);
// The configured origin when it may be used.
std::optional<OaOrigin> oaOrigin();
// True when `url` lies on the account service's usable origin (avatar pictures).
bool isOaAddress(const QString& url);
// QJ_OA_CA_FILE: an extra certificate authority for the local development service; honoured
// only while the origin is a loopback one, so it can never widen trust for the real service.
QString oaExtraCaFile(const OaOrigin& origin);

} // namespace qj
