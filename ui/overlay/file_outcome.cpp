#include "ui/overlay/file_outcome.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

#include "core/base/while_alive.h"
#include "platform/desktop.h"
#include "ui/overlay/toast.h"

namespace qj {

void showFileOutcome(QWidget* context, const FileOutcome& out, const FileReport& report,
                     Desktop* desktop) {
  if (!out.ok()) {
    showToast(context, report.failurePrefix + out.reason(), true);
    return;
  }
  const QString done = report.doneFor ? report.doneFor(out.path) : report.done;
  if (!done.isEmpty()) {
    showToast(context, done);
  }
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
}

void reportFileOutcome(QWidget* context, QFuture<FileOutcome> written, const FileReport& report,
                       Desktop* desktop, std::function<bool()> stillShown) {
  // The write ends on the file worker; the continuation runs back on the UI thread.
  written.then(QCoreApplication::instance(),
               whileAlive(context, [context, report, desktop, stillShown](const FileOutcome& out) {
                 if (stillShown && !stillShown()) {
                   return;
                 }
                 showFileOutcome(context, out, report, desktop);
               }));
}

} // namespace qj
