#include "platform/explorer_desktop.h"

#include "platform/process_runner.h"
#include "platform/win_commands.h"

namespace qj {

ExplorerDesktop::ExplorerDesktop(ProcessRunner& runner, QString systemFolder, QString windowsFolder)
    : runner_(runner), sysDir_(std::move(systemFolder)), winDir_(std::move(windowsFolder)) {}

bool ExplorerDesktop::openFolder(const QString& path) {
  return runner_.startDetached(win::explorerOpen(winDir_, path));
}

bool ExplorerDesktop::openWebPage(const QUrl& url) {
  // rundll32 is waited for, but what it reports is not looked at.
  runner_.run(win::rundll32OpenUrl(sysDir_, url), {});
  return true;
}

} // namespace qj
