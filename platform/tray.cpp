#include "platform/tray.h"

#include "platform/system_tray.h"

#include <QCoreApplication>
#include <QPointer>

namespace qj {
namespace {

Tray*& override() {
  static Tray* t = nullptr;
  return t;
}

} // namespace

Tray& Tray::I() {
  if (override()) {
    return *override();
  }
  // Owned by the application object, so the icon goes before the platform does.
  static QPointer<SystemTray> real;
  if (!real) {
    real = new SystemTray(QCoreApplication::instance());
  }
  return *real;
}

void Tray::setInstance(Tray* t) { override() = t; }

} // namespace qj
