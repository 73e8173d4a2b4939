/*
 * Hands folders, as file URLs, and web pages to QDesktopServices and returns whatever it reports.
 */
#include "platform/qt_desktop.h"

#include <QDesktopServices>

namespace qj {

bool QtDesktop::openFolder(const QString& path) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtDesktop::openWebPage(const QUrl& url) { return QDesktopServices::openUrl(url); }

} // namespace qj
