/*
 * Fetches the latest release and compares its version with the running one. It shows a toast when
 * the site cannot be reached or no newer version exists; otherwise it opens the offer dialog. A
 * yes from the dialog either opens the release page in the browser, when the release has no
 * installer, or starts the self-update dialog. Both callbacks are wrapped in `whileAlive` on the
 * store.
 */
#include "ui/update/check_updates.h"

#include "core/base/while_alive.h"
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

namespace qj {

QUrl releasePage(const Release& release, const QUrl& siteHome) {
  // The release's url is parsed in strict mode; anything `Desktop::isWebAddress` rejects falls
  // back to the site's home page.
  const QUrl url(release.url, QUrl::StrictMode);
  return Desktop::isWebAddress(url) ? url : siteHome;
}

void checkUpdates(QWidget* context, AppStore& store, Desktop& desktop, HandOverTools handOver,
                  const UpdateConfig& update, bool dryRun) {
  // Stores the store and desktop as pointers so the lambdas below can copy them by value.
  AppStore* books = &store;
  Desktop* browser = &desktop;
  // The self-update works on the books; the release page needs only the browser.
  const auto run =
      whileAlive(books, [context, books, browser, handOver, update, dryRun](const Release& r) {
        // The plan includes the running program's path and its directory, next to the installer,
        // checksum, version, dry-run flag and CA file.
        const QString program = QCoreApplication::applicationFilePath();
        openUpdateRunner(context, *books,
                         {r.setup, r.setupSha256, r.version, dryRun, program,
                          QFileInfo(program).absolutePath(), update.caFile},
                         *browser, handOver, updateHomePage(update));
      });
  // The answer comes only while `context` lives.
  fetchLatestRelease(
      update, context,
      whileAlive(books, [context, browser, update, run](std::optional<Release> release) {
        // An empty result means the fetch failed; the toast is shown with its `true` flag.
        if (!release) {
          showToast(context, QStringLiteral("连不上更新服务器，稍后再试"), true);
          return;
        }
        const QString current = currentVersion(update.from);
        // An equal version is also not newer, so it gets the up-to-date toast with the current
        // version.
        if (!isNewer(release->version, current)) {
          showToast(context, QStringLiteral("已是最新版本 ") + current);
          return;
        }
        // Copies the release so the dialog's callback owns it after this callback returns.
        const Release r = *release;
        showDialog(context, new UpdateOffer(r, current), UpdateOffer::kWidth)
            .then(context, [browser, r, update, run](std::optional<bool> go) {
              // A dialog closed without an answer counts the same as 稍后.
              if (!go.value_or(false)) {
                return;
              }
              if (r.setup.isEmpty()) {
                browser->openUrl(releasePage(r, updateHomePage(update)));
                return;
              }
              run(r);
            });
      }));
}

} // namespace qj
