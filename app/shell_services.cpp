/*
 * Builds the shell's context from the switches and services, adding a session refresh that goes
 * through OaClient.
 */
#include "app/shell_services.h"

#include "services/oa_client.h"

namespace qj {

ShellContext shellServices(ShellSwitches switches, AppServices services) {
  ShellContext c;
  c.services = std::move(services);
  c.switches = switches;
  // The account settings are copied into the lambda when the context is built.
  c.refreshSession = [account =
                          c.services.account](const OaSession& login,
                                              std::function<void(std::optional<OaSession>)> done) {
    OaClient::refresh(account, login, std::move(done));
  };
  return c;
}

} // namespace qj
