#include "ui/update/check_updates.h"

#include "core/store/store.h"
#include "platform/desktop.h"
#include "services/system.h"
#include "services/updater/release_check.h"
#include "services/updater/update_site.h"
#include "ui/account/account_page.h"
#include "ui/overlay/dialog.h"
#include "ui/overlay/toast.h"
#include "ui/settings/update_checker.h"
#include "ui/update/update_dialog.h"
#include "ui/update/update_runner.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

#include <memory>

namespace qj {

QUrl releasePage(const Release& release) {
  const QUrl url(release.url, QUrl::StrictMode);
  return Desktop::isWebAddress(url) ? url : updateHomePage();
}

void checkUpdates(QWidget* context, AppStore& store) {
  QPointer<QWidget> ctx(context);
  QPointer<AppStore> books(&store);
  fetchLatestRelease(context, [ctx, books](std::optional<Release> release) {
    if (!ctx || !books) {
      return;
    }
    if (!release) {
      showToast(ctx, QStringLiteral("连不上更新服务器，稍后再试"), true);
      return;
    }
    const QString current = currentVersion();
    if (!isNewer(release->version, current)) {
      showToast(ctx, QStringLiteral("已是最新版本 ") + current);
      return;
    }
    const Release r = *release;
    showDialog(ctx.data(), new UpdateOffer(r, current), UpdateOffer::kWidth)
        .then(ctx.data(), [ctx, books, r](std::optional<bool> go) {
          if (!go.value_or(false) || !ctx) {
            return;
          }
          if (r.setup.isEmpty()) {
            Desktop::I().openUrl(releasePage(r));
            return;
          }
          if (!books) {
            return;
          }
          const QString program = QCoreApplication::applicationFilePath();
          openUpdateRunner(ctx, *books,
                           {r.setup, r.setupSha256, r.version, Sys::updaterDryRun(), program,
                            QFileInfo(program).absolutePath()});
        });
  });
}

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
  static std::unique_ptr<ReleaseChecker> checker;
  checker = std::make_unique<ReleaseChecker>(store);
  UpdateChecker::setInstance(checker.get());
  AccountPage::checkUpdatesHook() = [&store](QWidget* context) { checkUpdates(context, store); };
}

} // namespace qj
