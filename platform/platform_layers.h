#pragma once
// This platform's facilities, built once by start-up and handed to whatever uses them: the
// program starter, the protection of stored secrets, the file browser, autostart, the
// installer hand-over, the main window and the tray.

#include "platform/autostart.h"
#include "platform/data_protect.h"
#include "platform/desktop.h"
#include "platform/handover.h"
#include "platform/process_runner.h"
#include "platform/tray.h"
#include "platform/window_control.h"

#include <QPointer>
#include <memory>

namespace qj {

struct PlatformLayers {
  std::unique_ptr<ProcessRunner> runner; // first: the file browser and autostart use it
  std::unique_ptr<DataProtector> protector;
  std::unique_ptr<Desktop> desktop;
  std::unique_ptr<AutoStart> autoStart;
  std::unique_ptr<HandOver> handOver;
  std::unique_ptr<WindowControl> window;
  // Owned by the application object, so the icon goes before the platform does.
  QPointer<Tray> tray;

  // The real ones; needs the application object.
  static std::unique_ptr<PlatformLayers> native();
};

} // namespace qj
