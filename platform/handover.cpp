/*
 * Writes the hand-over scripts and the commands that start them. PowerShellHandOver builds a UTF-8
 * PowerShell script and runs the installer elevated when the install folder lies under
 * ProgramFiles; ShellHandOver builds a /bin/sh script. Both scripts pause, run the installer with
 * the install folder, disregard its outcome and start the program again. Every path goes into the
 * script through that class's quote(), so spaces and quotes stay literal.
 */
#include "platform/handover.h"

#include "platform/win_commands.h"

#include <QStringList>

namespace qj {

PowerShellHandOver::PowerShellHandOver(QString systemFolder) : sysDir_(std::move(systemFolder)) {}

QString PowerShellHandOver::scriptName() const { return QStringLiteral("install-update.ps1"); }

// Example: installDir "C:\Program Files\Qj" with an empty programFiles lower-cases to a string
// that starts with "c:\program files", so the run is elevated.
bool PowerShellHandOver::elevated(const HandOverPlan& plan) {
  const QString pf = plan.programFiles.isEmpty() ? QStringLiteral("C:\\Program Files")
                                                 : win::backslashed(plan.programFiles);
  return win::backslashed(plan.installDir).toLower().startsWith(pf.toLower());
}

QString PowerShellHandOver::quote(const QString& text) {
  // PowerShell also ends a single-quoted string at the typographic quotes U+2018 to U+201B;
  // doubling keeps each of them literal, like the plain quote.
  QString out = QStringLiteral("'");
  for (const QChar c : text) {
    out += c;
    // Example: it's becomes 'it''s'.
    if (c == QLatin1Char('\'') || (c.unicode() >= 0x2018 && c.unicode() <= 0x201B)) {
      out += c;
    }
  }
  return out + QLatin1Char('\'');
}

QByteArray PowerShellHandOver::script(const HandOverPlan& plan) const {
  const bool up = elevated(plan);
  QStringList args{QStringLiteral("/VERYSILENT"), QStringLiteral("/SUPPRESSMSGBOXES"),
                   QStringLiteral("/NORESTART")};
  // Only a run without elevation adds /CURRENTUSER.
  if (!up) {
    args << QStringLiteral("/CURRENTUSER");
  }
  args << QStringLiteral("/DIR=\"%1\"").arg(win::backslashed(plan.installDir));
  QStringList quoted;
  for (const QString& a : args) {
    quoted << quote(a);
  }
  QString text;
  // The two-second pause gives the running program time to exit before the installer touches its
  // folder.
  text += QStringLiteral("Start-Sleep -Seconds 2\n");
  // The empty catch lets the restart line run even when Start-Process throws.
  text += QStringLiteral("try {\n");
  text += QStringLiteral("  Start-Process -FilePath ") + quote(win::backslashed(plan.installer)) +
          QStringLiteral(" -ArgumentList ") + quoted.join(QLatin1Char(',')) +
          QStringLiteral(" -Wait") + (up ? QStringLiteral(" -Verb RunAs") : QString()) +
          QLatin1Char('\n');
  text += QStringLiteral("} catch {\n");
  text += QStringLiteral("}\n");
  text += QStringLiteral("Start-Process -FilePath ") + quote(win::backslashed(plan.program)) +
          QLatin1Char('\n');
  // The byte-order mark makes Windows PowerShell read the script as UTF-8 rather than in the
  // system code page, so paths with non-ASCII characters survive.
  return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

Command PowerShellHandOver::launch(const QString& scriptPath) const {
  return win::powershellRunScript(sysDir_, scriptPath);
}

QString ShellHandOver::scriptName() const { return QStringLiteral("install-update.sh"); }

// Each ' becomes '\'' (close the word, an escaped quote, reopen it); for example, it's gives
// 'it'\''s'.
QString ShellHandOver::quote(const QString& text) {
  QString t = text;
  return QLatin1Char('\'') + t.replace(QLatin1Char('\''), QLatin1String("'\\''")) +
         QLatin1Char('\'');
}

QByteArray ShellHandOver::script(const HandOverPlan& plan) const {
  const QString installer = quote(plan.installer);
  QString text;
  text += QStringLiteral("#!/bin/sh\n");
  text += QStringLiteral("sleep 2\n");
  // The downloaded file is made executable before it is run.
  text += QStringLiteral("chmod u+x ") + installer + QLatin1Char('\n');
  // With || true the installer's exit status is discarded, and the restart line runs whatever
  // happens.
  text += installer + QLatin1Char(' ') + quote(QStringLiteral("--dir=") + plan.installDir) +
          QStringLiteral(" || true\n");
  // nohup, output sent to /dev/null and & start the program in the background, so the script can
  // end without taking the program with it.
  text += QStringLiteral("nohup ") + quote(plan.program) + QStringLiteral(" >/dev/null 2>&1 &\n");
  return text.toUtf8();
}

Command ShellHandOver::launch(const QString& scriptPath) const {
  return {QStringLiteral("/bin/sh"), {scriptPath}};
}

} // namespace qj
