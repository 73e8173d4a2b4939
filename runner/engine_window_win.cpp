/*
 * Hosts the engine's view in the Win32 window: on creation it starts the engine from the project,
 * makes a view controller sized to the client area, attaches the view as the window's content and
 * shows the window once the first frame is drawn. Each message is offered to the controller first;
 * the controller is destroyed on window teardown or in the destructor, whichever comes first.
 */
#include "runner/engine_window_win.h"

#include "runner/engine_client.h"

namespace qj {
namespace {

// The first-frame callback; window is the EngineWindow passed as user data, so that object must
// still exist when the frame comes.
void showOnFirstFrame(void* window) { static_cast<EngineWindow*>(window)->ShowNormal(); }

} // namespace

EngineWindow::EngineWindow(const EngineProject& project) : project_(project) {}

EngineWindow::~EngineWindow() { DestroyController(); }

bool EngineWindow::OnWindowCreated() {
  if (!Win32Window::OnWindowCreated()) {
    return false;
  }
  const RECT rc = ClientRect();
  const QjEngineProject start = project_.view();
  QjEngine* engine = qj_engine_create(&start);
  QjViewController* controller =
      qj_view_controller_create(rc.right - rc.left, rc.bottom - rc.top, engine);
  // Any earlier controller goes before the new one is kept, so opening again does not leave the
  // old one behind.
  DestroyController();
  controller_ = controller;
  if (!controller_) {
    reportNoViewController();
    return false;
  }
  QjView* view = qj_view_controller_get_view(controller_);
  if (!qj_view_controller_get_engine(controller_) || !view) {
    return false;
  }
  // No native plug-ins to register.
  AttachContent(reinterpret_cast<HWND>(qj_view_get_native_window(view)));
  qj_view_controller_set_next_frame_callback(controller_, showOnFirstFrame, this);
  qj_view_controller_force_redraw(controller_);
  return true;
}

LRESULT EngineWindow::HandleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (controller_) {
    intptr_t result = 0;
    if (qj_view_controller_handle_top_level_window_message(
            controller_, reinterpret_cast<uintptr_t>(window), message, wparam, lparam, &result)) {
      return result;
    }
  }
  // Reached only when the controller did not take the message; the fonts are reloaded and the
  // message still goes on to the default handling.
  if (message == WM_FONTCHANGE && controller_) {
    qj_engine_reload_system_fonts(qj_view_controller_get_engine(controller_));
  }
  return Win32Window::HandleWindowMessage(window, message, wparam, lparam);
}

void EngineWindow::OnWindowDestroying() { DestroyController(); }

void EngineWindow::DestroyController() {
  // Forgotten before it goes: destroying the view sends messages that must not reach it.
  QjViewController* controller = controller_;
  controller_ = nullptr;
  if (controller) {
    qj_view_controller_destroy(controller);
  }
}

} // namespace qj
