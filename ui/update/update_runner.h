#pragma once
// The progress dialog of a self-update: it starts the run once, shows its phase and texts, and
// offers "关闭" only once the run has ended (and "手动下载" after a failure).

#include "services/updater/update_run.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

class QHBoxLayout;

namespace qj {

class AppStore;
class Btn;
class Desktop;
class DialogLayer;
class TextLine;
class UpdateProgressBar;
class WrapText;

class UpdateRunner : public QWidget {
  Q_OBJECT
public:
  static constexpr qreal kWidth = 380;
  // `desktop` opens the site's home page `siteHome` for the manual download; it and the
  // hand-over's tools outlive the dialog.
  UpdateRunner(AppStore& store, UpdateRun::Plan plan, Desktop& desktop, HandOverTools handOver,
               QUrl siteHome, QWidget* parent = nullptr);
  UpdateRun& run() { return *run_; }
  // "updateRunner.close" and "updateRunner.manual".
  void closeDialog();
  void openManual();

protected:
  void showEvent(QShowEvent*) override;

private:
  DialogLayer* layer() const;
  void refresh();

  UpdateRun* run_;
  Desktop& desktop_;
  QUrl siteHome_;
  QString version_;
  TextLine* heading_;
  WrapText* body_;
  UpdateProgressBar* bar_;
  Btn* manual_;
  Btn* close_;
};

// Opens the progress dialog in the window of `context`; a tap beside it does not close it.
UpdateRunner* openUpdateRunner(QWidget* context, AppStore& store, UpdateRun::Plan plan,
                               Desktop& desktop, HandOverTools handOver, QUrl siteHome);

} // namespace qj
