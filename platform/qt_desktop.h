#pragma once
// Off Windows: QDesktopServices, which hands folders and pages to xdg-open on Linux desktops.

#include "platform/desktop.h"

namespace qj {

class QtDesktop final : public Desktop {
public:
  bool openFolder(const QString& path) override;

protected:
  bool openWebPage(const QUrl& url) override;
};

} // namespace qj
