#pragma once
// The main window: hosts the UI engine's view as its only child and offers every window message
// to the engine first.

#include "engine/engine.h"
#include "runner/engine_project.h"
#include "runner/win32_window_win.h"

namespace qj {

class EngineWindow : public Win32Window {
public:
  explicit EngineWindow(const EngineProject& project);
  ~EngineWindow() override;

protected:
  LRESULT HandleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) override;
  bool OnWindowCreated() override;
  void OnWindowDestroying() override;

private:
  void DestroyController();

  EngineProject project_;
  QjViewController* controller_ = nullptr; // owned; owns the engine
};

} // namespace qj
