/*
 * Builds the facilities for systems other than Windows: an AES-GCM protector keyed by the user's
 * key file, QDesktopServices for folders and pages, XDG autostart for this executable, and the
 * shell-script hand-over. The process runner is accepted but not used here.
 */
#include "platform/native.h"

#include "platform/aes_gcm_protector.h"
#include "platform/handover.h"
#include "platform/qt_desktop.h"
#include "platform/xdg_autostart.h"

#include <QCoreApplication>

namespace qj {

std::unique_ptr<DataProtector> nativeDataProtector() {
  return std::make_unique<AesGcmProtector>(AesGcmProtector::userKeyFile());
}

std::unique_ptr<Desktop> nativeDesktop(ProcessRunner&) { return std::make_unique<QtDesktop>(); }

std::unique_ptr<AutoStart> nativeAutoStart(ProcessRunner&) {
  return std::make_unique<XdgAutoStart>(QCoreApplication::applicationFilePath());
}

std::unique_ptr<HandOver> nativeHandOver() { return std::make_unique<ShellHandOver>(); }

} // namespace qj
