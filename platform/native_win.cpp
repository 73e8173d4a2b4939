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

QString systemFolder() {
  const QString d = QString::fromStdWString(win::systemFolder());
  return d.isEmpty() ? QStringLiteral("C:\\Windows\\System32") : d;
}

QString windowsFolder() {
  const QString d = QString::fromStdWString(win::windowsFolder());
  return d.isEmpty() ? QStringLiteral("C:\\Windows") : d;
}

} // namespace

DataProtector& nativeDataProtector() {
  static DpapiProtector p;
  return p;
}

Desktop& nativeDesktop() {
  static ExplorerDesktop d(systemFolder(), windowsFolder());
  return d;
}

AutoStart& nativeAutoStart() {
  static RegAutoStart a(systemFolder(), QCoreApplication::applicationFilePath());
  return a;
}

const HandOver& nativeHandOver() {
  static const PowerShellHandOver h(systemFolder());
  return h;
}

} // namespace qj
