#pragma once
// The command lines that the Windows side starts. System programs are started by their full path:
// Windows looks for a bare name in the program's own folder and the current folder first.

#include "platform/command.h"

#include <QUrl>

namespace qj::win {

inline constexpr char kRunKey[] = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr char kRunValue[] = "QingjianTallyo";

// sysDir: the system folder (C:\Windows\System32); winDir: the Windows folder (C:\Windows).
Command regAddRun(const QString& sysDir, const QString& programPath);
Command regDeleteRun(const QString& sysDir);
Command regQueryRun(const QString& sysDir);
Command explorerOpen(const QString& winDir, const QString& folder);
Command rundll32OpenUrl(const QString& sysDir, const QUrl& url);
Command powershellRunScript(const QString& sysDir, const QString& scriptPath);

// A path in Windows form: every "/" turned into "\".
QString backslashed(const QString& path);

} // namespace qj::win
