#pragma once
// The local account service as tests use it: a fresh authority and the server on a free
// loopback port; config() points the client at it.

#include "services/oa_config.h"
#include "tools/oa_dev/oa_dev_server.h"

#include <QTemporaryDir>

#include <memory>

namespace qj::dev {

class LocalOaService {
public:
  LocalOaService();
  LocalOaService(const LocalOaService&) = delete;
  LocalOaService& operator=(const LocalOaService&) = delete;

  bool ok() const { return server_ != nullptr; }
  OaDevServer& server() { return *server_; }
  QString caFile() const;
  // The service's origin and authority, as the switches QJ_OA_ORIGIN and QJ_OA_CA_FILE give
  // them to the program; only while ok().
  OaConfig config() const;
  void addDemoUser(); // OaDevServer::demoUser()

private:
  QTemporaryDir dir_;
  std::unique_ptr<OaDevServer> server_;
};

} // namespace qj::dev
