#pragma once
// Windows: folders open in "explorer.exe", web pages through "rundll32"
// url.dll,FileProtocolHandler.

#include "platform/desktop.h"

namespace qj {

class ProcessRunner;

class ExplorerDesktop final : public Desktop {
public:
  ExplorerDesktop(ProcessRunner& runner, QString systemFolder, QString windowsFolder);
  bool openFolder(const QString& path) override;

protected:
  bool openWebPage(const QUrl& url) override;

private:
  ProcessRunner& runner_;
  QString sysDir_;
  QString winDir_;
};

} // namespace qj
