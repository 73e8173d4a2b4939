/*
 * Routes every close request for the watched window, and the tray's exit action, through one
 * asynchronous write. intercept installs this object as the window's event filter, so a close
 * event is swallowed and handed to onWindowClose. Both onWindowClose and exitAction call
 * writeThen, which commits open edits, starts writeChanges and resumes in afterWrite. busy_ is
 * true from the start of a write until afterWrite runs, and skipWrite_ carries a failure over to
 * the next request only.
 */
#include "app/close_flow.h"

#include "core/base/while_alive.h"
#include "core/store/store.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace qj {

CloseFlow::CloseFlow(AppStore& store, StartHooks hooks, QObject* parent)
    : QObject(parent), store_(store), hooks_(std::move(hooks)) {}

QString CloseFlow::writeFailedMessage(const QString& reason) {
  return QStringLiteral("数据未能保存：%1。再次关闭将不保存直接关闭。").arg(reason);
}

// The filter leaves the previous window first, so only one window is ever watched; a null window
// just stops interception.
void CloseFlow::intercept(QWidget* window) {
  if (window_) {
    window_->removeEventFilter(this);
  }
  window_ = window;
  intercepting_ = window != nullptr;
  if (window) {
    window->installEventFilter(this);
  }
}

bool CloseFlow::eventFilter(QObject* watched, QEvent* event) {
  if (intercepting_ && watched == window_ && event->type() == QEvent::Close) {
    // Ignoring the close keeps the window open while the write runs; returning true stops the
    // event before it reaches the window.
    event->ignore();
    onWindowClose();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

void CloseFlow::writeThen(const std::function<void()>& next) {
  // An open editor stores what was typed first, so the write carries it and nothing is lost.
  store_.commitOpenEdits();
  if (skipWrite_) {
    // Only the request right after a failure goes without writing; with the tray on, the
    // window comes back and later closes write again.
    skipWrite_ = false;
    next();
    return;
  }
  busy_ = true;
  store_.writeChanges().then(
      QCoreApplication::instance(),
      whileAlive(this, [this, next](const FileOutcome& outcome) { afterWrite(outcome, next); }));
}

void CloseFlow::afterWrite(const FileOutcome& outcome, const std::function<void()>& next) {
  busy_ = false;
  if (outcome.failure) {
    // next is not called here, so the window stays or the program keeps running; the flag is
    // consumed by the next writeThen.
    skipWrite_ = true;
    if (hooks_.reportError) {
      hooks_.reportError(writeFailedMessage(outcome.failure->reason));
    }
    return;
  }
  next();
}

void CloseFlow::onWindowClose() {
  if (hooks_.log) {
    hooks_.log(QStringLiteral("onWindowClose tray=%1")
                   .arg(store_.trayOnClose ? QStringLiteral("true") : QStringLiteral("false")));
  }
  // A second close while a write is pending is dropped, so writes never overlap.
  if (busy_) {
    return;
  }
  writeThen([this] { hooks_.closeWindow(store_.trayOnClose, [this] { destroyWindow(); }); });
}

void CloseFlow::destroyWindow() {
  // Cleared before w->close() so the close sent here passes the filter instead of starting
  // onWindowClose again.
  intercepting_ = false;
  if (window_) {
    QWidget* w = window_;
    w->removeEventFilter(this);
    w->close();
    w->deleteLater();
  }
}

void CloseFlow::exitAction() {
  if (busy_) {
    return;
  }
  writeThen([this] {
    hooks_.destroyTray();
    hooks_.exit(0);
  });
}

} // namespace qj
