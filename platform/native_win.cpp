/*
 * Builds the Windows facilities: DPAPI for stored secrets, explorer and rundll32 for folders and
 * pages, a registry Run value for autostart, and the PowerShell hand-over. The System32 and
 * Windows folder paths given to them come from Win32 lookups, with fixed defaults when a lookup
 * returns nothing.
 */
#include "platform/native.h"

#include "platform/data_protect.h"
#include "platform/dpapi.h"
#include "platform/explorer_desktop.h"
#include "platform/handover.h"
#include "platform/reg_autostart.h"
#include "platform/win32_paths.h"

#include <QCoreApplication>

namespace qj {
namespace {

// Adapts the Qt-free DPAPI helpers to DataProtector by converting through std::string; a failed
// seal gives empty bytes and a failed unseal gives nullopt.
class DpapiProtector final : public DataProtector {
public:
  QByteArray protect(const QByteArray& clear) override {
    const auto out = win::dpapiProtect(clear.toStdString());
    return out ? QByteArray::fromStdString(*out) : QByteArray();
  }
  std::optional<QByteArray> unprotect(const QByteArray& sealed) override {
    const auto out = win::dpapiUnprotect(sealed.toStdString());
    return out ? std::optional<QByteArray>(QByteArray::fromStdString(*out)) : std::nullopt;
  }
};

// An empty result means the lookup failed; the default path keeps the commands built on it
// absolute.
QString systemFolder() {
  const QString d = QString::fromStdWString(win::systemFolder());
  return d.isEmpty() ? QStringLiteral("C:\\Windows\\System32") : d;
}

QString windowsFolder() {
  const QString d = QString::fromStdWString(win::windowsFolder());
  return d.isEmpty() ? QStringLiteral("C:\\Windows") : d;
}

} // namespace

std::unique_ptr<DataProtector> nativeDataProtector() { return std::make_unique<DpapiProtector>(); }

std::unique_ptr<Desktop> nativeDesktop(ProcessRunner& runner) {
  return std::make_unique<ExplorerDesktop>(runner, systemFolder(), windowsFolder());
}

std::unique_ptr<AutoStart> nativeAutoStart(ProcessRunner& runner) {
  return std::make_unique<RegAutoStart>(runner, systemFolder(),
                                        QCoreApplication::applicationFilePath());
}

std::unique_ptr<HandOver> nativeHandOver() {
  return std::make_unique<PowerShellHandOver>(systemFolder());
}

} // namespace qj
