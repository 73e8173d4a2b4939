/*
 * Implements the window control with Qt's own widget calls on the window handed to setWindow(),
 * while finding and raising the runner's native window and its system menu go through the
 * host-window functions. The window is held by a QPointer, so once the widget is deleted window()
 * gives null and each widget call returns false instead of touching it.
 */
#include "platform/window_control.h"

#include "platform/host_window.h"

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace qj {
namespace {

class QtWindowControl final : public WindowControl {
public:
  std::uintptr_t findHost() override { return findHostWindow(); }
  bool raiseHost(std::uintptr_t handle) override { return raiseHostWindow(handle); }

  bool show() override {
    QWidget* w = window();
    if (!w) {
      return false;
    }
    // show() alone does not bring a minimised window back, so the minimised bit is cleared first,
    // keeping any other state bits such as maximised.
    if (w->isMinimized()) {
      w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    }
    w->show();
    w->raise();
    return true;
  }

  bool focus() override {
    QWidget* w = window();
    if (!w) {
      return false;
    }
    w->activateWindow();
    return true;
  }

  bool hide() override {
    QWidget* w = window();
    if (!w) {
      return false;
    }
    w->hide();
    return true;
  }

  bool isMaximized() override {
    QWidget* w = window();
    // No window counts as not maximised.
    return w && w->isMaximized();
  }

  bool minimize() override {
    QWidget* w = window();
    if (!w) {
      return false;
    }
    w->showMinimized();
    return true;
  }

  bool maximize() override {
    QWidget* w = window();
    if (!w) {
      return false;
    }
    w->showMaximized();
    return true;
  }

  bool unmaximize() override {
    QWidget* w = window();
    if (!w) {
      return false;
    }
    w->showNormal();
    return true;
  }

  bool requestClose() override {
    QWidget* w = window();
    if (!w) {
      return false;
    }
    // close() reports whether the window closed; the true here only means there was a window to
    // ask.
    w->close();
    return true;
  }

  bool startMove() override {
    QWidget* w = window();
    // Needs a window manager; without one (a bare X server) nothing moves.
    return w && w->windowHandle() && w->windowHandle()->startSystemMove();
  }

  // Acts on the runner's native window, looked up again on every call, not on the widget given to
  // setWindow().
  bool systemMenuAt(const QPoint& globalPos) override {
    return showHostSystemMenu(findHostWindow(), globalPos.x(), globalPos.y());
  }
};

} // namespace

void WindowControl::setWindow(QWidget* window) { window_ = window; }
QWidget* WindowControl::window() const { return window_.data(); }

std::unique_ptr<WindowControl> qtWindowControl() { return std::make_unique<QtWindowControl>(); }

} // namespace qj
