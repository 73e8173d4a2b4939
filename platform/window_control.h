#pragma once
// The main window: finding the runner's native window and raising it, show, focus and hide,
// minimise, maximise and restore, the close request, the system move and the system menu.

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>

namespace qj {

class WindowControl {
public:
  virtual ~WindowControl() = default;
  // The runner's native window (FindWindowW by its class on Windows); 0 when none.
  virtual std::uintptr_t findHost() = 0;
  // ShowWindow show, ShowWindow restore, SetForegroundWindow; false when that failed.
  virtual bool raiseHost(std::uintptr_t handle) = 0;
  // These act on the window given to setWindow(); false when there is none.
  virtual bool show() = 0; // also brings it back from minimised
  virtual bool focus() = 0;
  virtual bool hide() = 0;
  virtual bool isMaximized() = 0;
  virtual bool minimize() = 0;
  virtual bool maximize() = 0;
  virtual bool unmaximize() = 0;
  // Asks the window to close, as the system's own close does (so an interception applies).
  virtual bool requestClose() = 0;
  // Lets the system move the window with the pointer while the button is held.
  virtual bool startMove() = 0;
  // The window's system menu at a screen point; false when the platform has none.
  virtual bool systemMenuAt(const QPoint& globalPos) = 0;

  void setWindow(QWidget* window); // start-up hands over the main window
  QWidget* window() const;

private:
  QPointer<QWidget> window_;
};

// The window control over Qt's own window calls (and the runner's window on Windows).
std::unique_ptr<WindowControl> qtWindowControl();

} // namespace qj
