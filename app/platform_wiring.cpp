/*
 * Adapts the platform's layers to what the store and screens take. installPlatformLayers builds
 * the native layers once, registers their tray, window and autostart with Sys and routes the
 * protector's log into Sys's log. cookieProtector turns the platform's marked cookie text into the
 * store's unmarked form and back, and the service builders forward to Sys or hand out the layers'
 * objects.
 */
#include "app/platform_wiring.h"

#include "platform/platform_layers.h"
#include "services/system.h"

namespace qj {

CookieProtector cookieProtector(DataProtector& protector) {
  // The store marks sealed cookies itself; the platform's text form carries the same marker.
  const QString marker = QString::fromLatin1(kProtectedCookieMarker);
  CookieProtector p;
  p.protect = [marker, &protector](const QString& clear) -> std::optional<QString> {
    const QString stored = protectCookie(protector, clear);
    // Output without the marker is taken as a failed protection; for the marker followed by X the
    // store keeps only X.
    if (!stored.startsWith(marker)) {
      return std::nullopt;
    }
    return stored.mid(marker.size());
  };
  p.unprotect = [marker, &protector](const QString& sealed) -> std::optional<QString> {
    // The marker is put back in front before unprotecting; an empty clear text counts as failure.
    const QString clear = unprotectCookie(protector, marker + sealed);
    if (clear.isEmpty()) {
      return std::nullopt;
    }
    return clear;
  };
  return p;
}

PlatformLayers& installPlatformLayers() {
  // Kept to the end of the process, like the store.
  static const std::unique_ptr<PlatformLayers> layers = [] {
    std::unique_ptr<PlatformLayers> l = PlatformLayers::native();
    Sys::use({l->tray, l->window.get(), l->autoStart.get()});
    l->protector->setLog([](const QString& m) { Sys::_log(m); });
    return l;
  }();
  return *layers;
}

SystemServices systemServices() {
  SystemServices s;
  s.setAutoStart = [](bool on, std::function<void(bool)> done) {
    Sys::setAutoStart(on, std::move(done));
  };
  s.autoStartEnabled = [](std::function<void(std::optional<bool>)> done) {
    Sys::autoStartEnabled(std::move(done));
  };
  s.initTray = [] { Sys::initTray(); };
  s.destroyTray = [] { Sys::destroyTray(); };
  return s;
}

AppServices platformServices(PlatformLayers& layers) {
  AppServices s;
  s.system = systemServices();
  s.window = layers.window.get();
  s.desktop = layers.desktop.get();
  s.handOver = layers.handOver.get();
  s.runner = layers.runner.get();
  return s;
}

} // namespace qj
