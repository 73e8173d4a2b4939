#include "ui/settings/update_checker.h"

#include "ui/overlay/toast.h"

namespace qj {

namespace {

// Stands in until the updater is built into the program.
class NoUpdater final : public UpdateChecker {
public:
  void check(QWidget* context) override {
    showToast(context, QStringLiteral("当前版本暂不支持在线检查更新"));
  }
  QString siteHost() const override { return QStringLiteral("update.tessary.com"); }
};

UpdateChecker* installed = nullptr;

} // namespace

UpdateChecker& UpdateChecker::I() {
  static NoUpdater fallback;
  return installed ? *installed : fallback;
}

void UpdateChecker::setInstance(UpdateChecker* checker) { installed = checker; }

} // namespace qj
