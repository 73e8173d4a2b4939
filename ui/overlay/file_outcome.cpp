#include "ui/overlay/file_outcome.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

#include "core/xlsx/exporter.h"
#include "ui/overlay/toast.h"
#include "ui/overlay/while_alive.h"

namespace qj {

void reportFileOutcome(QWidget* context, QFuture<FileOutcome> written, const FileReport& report,
                       std::function<bool()> stillShown) {
  // The write ends on the file worker; the continuation runs back on the UI thread.
  written.then(QCoreApplication::instance(),
               whileAlive(context, [context, report, stillShown](const FileOutcome& out) {
                 if (stillShown && !stillShown()) {
                   return;
                 }
                 if (!out.ok()) {
                   showToast(context, report.failurePrefix + out.reason(), true);
                   return;
                 }
                 showToast(context, report.done);
                 switch (report.open) {
                 case OpenAfter::nothing:
                   break;
                 case OpenAfter::folderOfFile:
                   Exporter::openFolder(QFileInfo(out.path).absolutePath());
                   break;
                 case OpenAfter::path:
                   Exporter::openFolder(out.path);
                   break;
                 }
               }));
}

} // namespace qj
