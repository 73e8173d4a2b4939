/*
 * Builds the native set in order. The runner comes first because the desktop and autostart keep a
 * reference to it. The tray is parented to the application object, which must already exist.
 */
#include "platform/platform_layers.h"

#include "platform/native.h"
#include "platform/system_tray.h"

#include <QCoreApplication>

namespace qj {

std::unique_ptr<PlatformLayers> PlatformLayers::native() {
  auto l = std::make_unique<PlatformLayers>();
  l->runner = qtProcessRunner();
  l->protector = nativeDataProtector();
  l->desktop = nativeDesktop(*l->runner);
  l->autoStart = nativeAutoStart(*l->runner);
  l->handOver = nativeHandOver();
  l->window = qtWindowControl();
  l->tray = new SystemTray(QCoreApplication::instance());
  return l;
}

} // namespace qj
