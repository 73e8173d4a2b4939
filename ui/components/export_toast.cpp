#include "ui/components/export_toast.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

#include "core/xlsx/exporter.h"
#include "ui/overlay/toast.h"

namespace qj {

QString folderOf(const QString& file) { return QFileInfo(file).absolutePath(); }

void reportExport(QWidget* page, QFuture<FileOutcome> written, const QString& doneMessage) {
  QPointer<QWidget> self(page);
  // The write ends on the file worker; the continuation runs back on the UI thread.
  written.then(QCoreApplication::instance(), [self, doneMessage](const FileOutcome& out) {
    if (!self) {
      return;
    }
    if (!out.ok()) {
      showToast(self, QStringLiteral("导出失败：") + out.reason(), true);
      return;
    }
    showToast(self, doneMessage);
    Exporter::openFolder(folderOf(out.path));
  });
}

} // namespace qj
