#include "ui/update/check_updates.h"

#include "core/store/store.h"
#include "platform/desktop.h"
#include "services/updater/release_check.h"
#include "services/updater/update_site.h"
#include "ui/overlay/dialog.h"
#include "ui/overlay/toast.h"
#include "ui/update/update_dialog.h"
#include "ui/update/update_runner.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>

namespace qj {

QUrl releasePage(const Release& release, const QUrl& siteHome) {
  const QUrl url(release.url, QUrl::StrictMode);
  return Desktop::isWebAddress(url) ? url : siteHome;
}

void checkUpdates(QWidget* context, AppStore& store, Desktop& desktop, HandOverTools handOver,
                  const UpdateConfig& update, bool dryRun) {
  QPointer<QWidget> ctx(context);
  QPointer<AppStore> books(&store);
  Desktop* browser = &desktop;
  fetchLatestRelease(
      update, context,
      [ctx, books, browser, handOver, update, dryRun](std::optional<Release> release) {
        if (!ctx || !books) {
          return;
        }
        if (!release) {
          showToast(ctx, QStringLiteral("连不上更新服务器，稍后再试"), true);
          return;
        }
        const QString current = currentVersion(update.from);
        if (!isNewer(release->version, current)) {
          showToast(ctx, QStringLiteral("已是最新版本 ") + current);
          return;
        }
        const Release r = *release;
        showDialog(ctx.data(), new UpdateOffer(r, current), UpdateOffer::kWidth)
            .then(ctx.data(),
                  [ctx, books, browser, handOver, r, update, dryRun](std::optional<bool> go) {
                    if (!go.value_or(false) || !ctx) {
                      return;
                    }
                    if (r.setup.isEmpty()) {
                      browser->openUrl(releasePage(r, updateHomePage(update)));
                      return;
                    }
                    if (!books) {
                      return;
                    }
                    const QString program = QCoreApplication::applicationFilePath();
                    openUpdateRunner(ctx, *books,
                                     {r.setup, r.setupSha256, r.version, dryRun, program,
                                      QFileInfo(program).absolutePath(), update.caFile},
                                     *browser, handOver, updateHomePage(update));
                  });
      });
}

} // namespace qj
