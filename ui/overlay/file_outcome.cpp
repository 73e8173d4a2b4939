#include "ui/overlay/file_outcome.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

#include "core/base/while_alive.h"
#include "platform/desktop.h"
#include "ui/overlay/toast.h"

namespace qj {

void reportFileOutcome(QWidget* context, QFuture<FileOutcome> written, const FileReport& report,
                       Desktop* desktop, std::function<bool()> stillShown) {
  // The write ends on the file worker; the continuation runs back on the UI thread.
  written.then(QCoreApplication::instance(),
               whileAlive(context, [context, report, desktop, stillShown](const FileOutcome& out) {
                 if (stillShown && !stillShown()) {
                   return;
                 }
                 if (!out.ok()) {
                   showToast(context, report.failurePrefix + out.reason(), true);
                   return;
                 }
                 showToast(context, report.done);
                 if (!desktop) {
                   return;
                 }
                 // Not waited for; whether the file browser came up is not looked at.
                 switch (report.open) {
                 case OpenAfter::nothing:
                   break;
                 case OpenAfter::folderOfFile:
                   (void)desktop->openFolder(QFileInfo(out.path).absolutePath());
                   break;
                 case OpenAfter::path:
                   (void)desktop->openFolder(out.path);
                   break;
                 }
               }));
}

} // namespace qj
