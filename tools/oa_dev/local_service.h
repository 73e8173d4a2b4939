#pragma once
// The local account service as tests use it: a fresh authority, the server on a free loopback
// port, and QJ_OA_ORIGIN and QJ_OA_CA_FILE pointing the client at it while this object lives.

#include "tools/oa_dev/oa_dev_server.h"

#include <QTemporaryDir>

#include <memory>

namespace qj::dev {

class LocalOaService {
public:
  LocalOaService();
  ~LocalOaService(); // puts both switches back
  LocalOaService(const LocalOaService&) = delete;
  LocalOaService& operator=(const LocalOaService&) = delete;

  bool ok() const { return server_ != nullptr; }
  OaDevServer& server() { return *server_; }
  QString caFile() const;
  void addDemoUser(); // OaDevServer::demoUser()

private:
  QTemporaryDir dir_;
  std::unique_ptr<OaDevServer> server_;
  QByteArray oldOrigin_, oldCa_;
  bool hadOrigin_, hadCa_;
};

} // namespace qj::dev
