#pragma once
// The intercepted close request and the tray's exit action: let open editors commit, write the
// state, then hide to the tray or end. A failed write is reported and the window stays; the next
// request then ends without writing, so the user is never stuck.

#include "app/start_hooks.h"
#include "core/store/file_queue.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace qj {

class AppStore;

class CloseFlow : public QObject {
  Q_OBJECT
public:
  CloseFlow(AppStore& store, StartHooks hooks, QObject* parent = nullptr);

  // Requests to close `window` are intercepted from now on and reach onWindowClose.
  void intercept(QWidget* window);
  void onWindowClose();
  void exitAction();

  static QString writeFailedMessage(const QString& reason);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void afterWrite(const FileOutcome& outcome, const std::function<void()>& next);
  void writeThen(const std::function<void()>& next);
  void destroyWindow();

  AppStore& store_;
  StartHooks hooks_;
  QPointer<QWidget> window_;
  bool intercepting_ = false;
  bool busy_ = false;
  bool skipWrite_ = false;
};

} // namespace qj
