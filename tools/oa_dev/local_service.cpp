#include "tools/oa_dev/local_service.h"

#include "tools/oa_dev/test_ca.h"

#include <QDir>

namespace qj::dev {

LocalOaService::LocalOaService()
    : oldOrigin_(qgetenv("QJ_OA_ORIGIN")), oldCa_(qgetenv("QJ_OA_CA_FILE")),
      hadOrigin_(qEnvironmentVariableIsSet("QJ_OA_ORIGIN")),
      hadCa_(qEnvironmentVariableIsSet("QJ_OA_CA_FILE")) {
  const std::optional<TestPki> pki = makeTestPki();
  if (!pki || !dir_.isValid() || !writePem(caFile(), pki->caPem)) {
    return;
  }
  auto server = std::make_unique<OaDevServer>(pki->certPem, pki->keyPem);
  if (!server->listenLoopback()) {
    return;
  }
  server_ = std::move(server);
  qputenv("QJ_OA_ORIGIN", server_->origin().toUtf8());
  qputenv("QJ_OA_CA_FILE", caFile().toUtf8());
}

LocalOaService::~LocalOaService() {
  const auto restore = [](const char* name, bool had, const QByteArray& value) {
    if (had) {
      qputenv(name, value);
    } else {
      qunsetenv(name);
    }
  };
  restore("QJ_OA_ORIGIN", hadOrigin_, oldOrigin_);
  restore("QJ_OA_CA_FILE", hadCa_, oldCa_);
}

QString LocalOaService::caFile() const {
  return QDir(dir_.path()).filePath(QStringLiteral("ca.pem"));
}

void LocalOaService::addDemoUser() { server_->addUser(OaDevServer::demoUser()); }

} // namespace qj::dev
