/*
 * Starts a throw-away authority and the account server on a free loopback port, writing the
 * authority's certificate into a temporary folder that lives as long as the object.
 */
#include "tools/oa_dev/local_service.h"

#include "tools/oa_dev/test_ca.h"

#include <QDir>

namespace qj::dev {

LocalOaService::LocalOaService() {
  const std::optional<TestPki> pki = makeTestPki();
  // Any failure leaves server_ null, so ok() is false; addDemoUser needs ok().
  if (!pki || !dir_.isValid() || !writePem(caFile(), pki->caPem)) {
    return;
  }
  auto server = std::make_unique<OaDevServer>(pki->certPem, pki->keyPem);
  if (!server->listenLoopback()) {
    return;
  }
  server_ = std::move(server);
}

QString LocalOaService::caFile() const {
  return QDir(dir_.path()).filePath(QStringLiteral("ca.pem"));
}

OaConfig LocalOaService::config() const {
  return {server_ ? server_->origin() : QString(), caFile()};
}

void LocalOaService::addDemoUser() { server_->addUser(OaDevServer::demoUser()); }

} // namespace qj::dev
