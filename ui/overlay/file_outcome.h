#pragma once
// How a file written in the background reaches the user: the error toast with the reason, or
// the done toast and the file's folder opened in the file browser. A screen closed before the write
// ends shows nothing; the file is written all the same.
#include <QFuture>
#include <QString>

#include <functional>

#include "core/store/file_queue.h"

class QWidget;

namespace qj {

class Desktop;

enum class OpenAfter {
  nothing,
  folderOfFile, // the folder that holds the written file
  path,         // the written path itself (a package folder)
};

struct FileReport {
  QString done{};          // the toast once written; empty: none
  QString failurePrefix{}; // put before the reason in the error toast
  OpenAfter open = OpenAfter::nothing;
  // Where the done toast names what was written (a backup's file name): made from the written
  // path, in place of `done`.
  std::function<QString(const QString& path)> doneFor{};
};

// Shows `out` over `context` now. `desktop` (null: nothing is opened).
void showFileOutcome(QWidget* context, const FileOutcome& out, const FileReport& report,
                     Desktop* desktop = nullptr);

// The same once `written` ends, while `context` lives. `desktop` must outlive the write.
// `stillShown` (optional) decides, at completion, whether `context` still counts as shown.
void reportFileOutcome(QWidget* context, QFuture<FileOutcome> written, const FileReport& report,
                       Desktop* desktop = nullptr, std::function<bool()> stillShown = {});

} // namespace qj
