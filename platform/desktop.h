#pragma once
// Opens a folder in the system's file browser, or a web page in the browser.

#include <QString>
#include <QUrl>

namespace qj {

class Desktop {
public:
  virtual ~Desktop() = default;
  // Not waited for; false when the file browser could not be started.
  virtual bool openFolder(const QString& path) = 0;
  // Only absolute http and https addresses are opened: any other address (a file, a program,
  // another scheme) could make the system's opener start something else. False for them.
  bool openUrl(const QUrl& url);

  static bool isWebAddress(const QUrl& url);

protected:
  virtual bool openWebPage(const QUrl& url) = 0;
};

} // namespace qj
