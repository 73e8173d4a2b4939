#pragma once
// The root screen: follows the store and shows the login screen or the frame of the books, and
// after its first painted frame sets up the window (minimum size, title, close interception).

#include "app/start_switches.h"

#include <QPointer>
#include <QWidget>

namespace qj {

class AppStore;
class CloseFlow;

class FinApp : public QWidget {
  Q_OBJECT
public:
  // `services` are the platform's and the release check; the screen switches come from
  // `switches`.
  FinApp(AppStore& store, CloseFlow* closeFlow, StartSwitches switches,
         std::function<void(const QString&)> log, AppServices services = {},
         QWidget* parent = nullptr);

  QWidget* home() const { return home_; }
  void rebuild();

signals:
  void firstFrame(); // the window set-up after the first painted frame has run

protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

private:
  void afterFirstFrame();
  // What boot set aside, one notice after the other from `from` on, over whichever home screen
  // is up.
  void showBootNotices(qsizetype from);

  AppStore& store_;
  QPointer<CloseFlow> closeFlow_;
  StartSwitches switches_;
  AppServices services_;
  std::function<void(const QString&)> log_;
  QPointer<QWidget> home_;
  bool painted_ = false;
  bool themed_ = false;
};

} // namespace qj
