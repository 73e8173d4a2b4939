/*
 * Registers a release checker and an account-page hook, both of which call checkUpdates on the
 * given store.
 */
#include "app/update_checks.h"

#include "services/updater/update_site.h"
#include "ui/account/account_page.h"
#include "ui/settings/update_checker.h"
#include "ui/update/check_updates.h"

#include <memory>

namespace qj {

namespace {

class ReleaseChecker final : public UpdateChecker {
public:
  explicit ReleaseChecker(AppStore& store) : store_(store) {}
  void check(QWidget* context) override { checkUpdates(context, store_); }
  QString siteHost() const override { return updateHomePage().host(); }

private:
  AppStore& store_;
};

} // namespace

void installUpdateChecks(AppStore& store) {
  // Static, so the checker outlives this call: setInstance is given only its raw pointer.
  static std::unique_ptr<ReleaseChecker> checker;
  checker = std::make_unique<ReleaseChecker>(store);
  UpdateChecker::setInstance(checker.get());
  // The hook captures store by reference, so the store must outlive every use of the hook.
  AccountPage::checkUpdatesHook() = [&store](QWidget* context) { checkUpdates(context, store); };
}

} // namespace qj
