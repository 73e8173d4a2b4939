#include "platform/native.h"

#include "platform/aes_gcm_protector.h"
#include "platform/handover.h"
#include "platform/qt_desktop.h"
#include "platform/xdg_autostart.h"

#include <QCoreApplication>

namespace qj {

DataProtector& nativeDataProtector() {
  static AesGcmProtector p(AesGcmProtector::userKeyFile());
  return p;
}

Desktop& nativeDesktop() {
  static QtDesktop d;
  return d;
}

AutoStart& nativeAutoStart() {
  static XdgAutoStart a(QCoreApplication::applicationFilePath());
  return a;
}

const HandOver& nativeHandOver() {
  static const ShellHandOver h;
  return h;
}

} // namespace qj
