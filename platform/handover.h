#pragma once
// Hand-over to a downloaded installer: a small script that waits for the program to end, runs
// the installer, ignores its failure and starts the program again; and the command that starts
// the script detached. PowerShell on Windows, a POSIX shell script elsewhere.

#include "platform/command.h"

#include <QByteArray>
#include <QString>

namespace qj {

struct HandOverPlan {
  QString installer;    // the verified installer file
  QString program;      // full path of the running program
  QString installDir;   // the program's folder
  QString programFiles; // Windows: ProgramFiles ("C:\Program Files" when unset); unused elsewhere
};

class HandOver {
public:
  virtual ~HandOver() = default;
  virtual QString scriptName() const = 0;
  virtual QByteArray script(const HandOverPlan& plan) const = 0;
  virtual Command launch(const QString& scriptPath) const = 0;
};

class PowerShellHandOver final : public HandOver {
public:
  explicit PowerShellHandOver(QString systemFolder);
  QString scriptName() const override; // "install-update.ps1"
  // UTF-8 byte-order mark, then the text with line feeds only.
  QByteArray script(const HandOverPlan& plan) const override;
  Command launch(const QString& scriptPath) const override;

  // An installation under ProgramFiles (any case, any subfolder) runs elevated.
  static bool elevated(const HandOverPlan& plan);
  // A single-quoted PowerShell literal: ' at each end, every quote inside doubled.
  static QString quote(const QString& text);

private:
  QString sysDir_;
};

class ShellHandOver final : public HandOver {
public:
  QString scriptName() const override; // "install-update.sh"
  QByteArray script(const HandOverPlan& plan) const override;
  Command launch(const QString& scriptPath) const override; // /bin/sh script

  static QString quote(const QString& text); // a single-quoted POSIX shell word
};

} // namespace qj
