#pragma once
// The update check that the account and settings pages start: a toast when the program is
// current or the site cannot be reached, else the update dialog and, on its main button, the
// self-update or the release page.

#include "services/updater/updater_io.h"

#include <QString>
#include <QUrl>

class QWidget;

namespace qj {

class AppStore;
class Desktop;
struct Release;
struct UpdateConfig;

// `desktop` opens the release page; it and the hand-over's tools outlive the check. `update`
// says where the site is and which version the program takes itself for; with `dryRun` the
// downloaded installer is checked but not handed over (QJ_UPDATER_DRYRUN).
void checkUpdates(QWidget* context, AppStore& store, Desktop& desktop, HandOverTools handOver,
                  const UpdateConfig& update, bool dryRun);

// The release page: "url" when it is an absolute http or https address, else the site's home.
QUrl releasePage(const Release& release, const QUrl& siteHome);

} // namespace qj
