#pragma once
// Reports how a workbook export ended: the done message and the file's folder opened, or an
// error toast with the reason. A page closed before the write ends shows nothing.
#include <QFuture>
#include <QString>

#include "core/store/file_queue.h"

class QWidget;

namespace qj {

void reportExport(QWidget* page, QFuture<FileOutcome> written, const QString& doneMessage);

// The folder that holds a written file.
QString folderOf(const QString& file);

} // namespace qj
