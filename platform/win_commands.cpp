/*
 * Builds the program path and the argument list of each system command the Windows side starts;
 * nothing is run here. Every program is joined under the given system or Windows folder by
 * under(), and every path handed on is first turned to backslashes. The three reg.exe commands
 * take the key and value names from the header, so adding, deleting and querying always touch the
 * same Run value.
 */
#include "platform/win_commands.h"

namespace qj::win {
namespace {

// Joins with exactly one backslash: "C:/Windows/" and "reg.exe" give "C:\Windows\reg.exe"; an
// empty dir gives "\reg.exe".
QString under(const QString& dir, const QString& rel) {
  QString d = backslashed(dir);
  while (d.endsWith(QLatin1Char('\\'))) {
    d.chop(1);
  }
  return d + QLatin1Char('\\') + rel;
}

} // namespace

QString backslashed(const QString& path) {
  QString p = path;
  return p.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

Command regAddRun(const QString& sysDir, const QString& programPath) {
  // The quotes belong to the stored value, so a path with blanks starts as one program.
  return {under(sysDir, QStringLiteral("reg.exe")),
          {QStringLiteral("add"), QString::fromLatin1(kRunKey), QStringLiteral("/v"),
           QString::fromLatin1(kRunValue), QStringLiteral("/t"), QStringLiteral("REG_SZ"),
           QStringLiteral("/d"), QLatin1Char('"') + backslashed(programPath) + QLatin1Char('"'),
           QStringLiteral("/f")}};
}

// "/f" deletes without asking, so the command never waits for an answer.
Command regDeleteRun(const QString& sysDir) {
  return {under(sysDir, QStringLiteral("reg.exe")),
          {QStringLiteral("delete"), QString::fromLatin1(kRunKey), QStringLiteral("/v"),
           QString::fromLatin1(kRunValue), QStringLiteral("/f")}};
}

Command regQueryRun(const QString& sysDir) {
  return {under(sysDir, QStringLiteral("reg.exe")),
          {QStringLiteral("query"), QString::fromLatin1(kRunKey), QStringLiteral("/v"),
           QString::fromLatin1(kRunValue)}};
}

Command explorerOpen(const QString& winDir, const QString& folder) {
  return {under(winDir, QStringLiteral("explorer.exe")), {backslashed(folder)}};
}

Command rundll32OpenUrl(const QString& sysDir, const QUrl& url) {
  return {under(sysDir, QStringLiteral("rundll32.exe")),
          {QStringLiteral("url.dll,FileProtocolHandler"), url.toString(QUrl::FullyEncoded)}};
}

Command powershellRunScript(const QString& sysDir, const QString& scriptPath) {
  // The policy bypass given on the command line holds only for this run; the script path goes
  // last, after -File.
  return {under(sysDir, QStringLiteral("WindowsPowerShell\\v1.0\\powershell.exe")),
          {QStringLiteral("-NoProfile"), QStringLiteral("-ExecutionPolicy"),
           QStringLiteral("Bypass"), QStringLiteral("-WindowStyle"), QStringLiteral("Hidden"),
           QStringLiteral("-File"), backslashed(scriptPath)}};
}

} // namespace qj::win
