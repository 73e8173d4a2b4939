#include "ui/settings/update_checker.h"

#include "services/updater/update_site.h"
#include "ui/overlay/toast.h"

namespace qj {

namespace {

// What the page uses where start-up installed no checker (screens tested on their own).
class NoUpdater final : public UpdateChecker {
public:
  void check(QWidget* context) override {
    showToast(context, QStringLiteral("当前版本暂不支持在线检查更新"));
  }
  QString siteHost() const override { return updateHomePage().host(); }
};

UpdateChecker* installed = nullptr;

} // namespace

UpdateChecker& UpdateChecker::I() {
  static NoUpdater fallback;
  return installed ? *installed : fallback;
}

void UpdateChecker::setInstance(UpdateChecker* checker) { installed = checker; }

} // namespace qj
