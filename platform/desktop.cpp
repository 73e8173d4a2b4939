/*
 * openUrl passes to the platform's openWebPage only addresses that are valid, have an http or
 * https scheme in any case, and have a host.
 */
#include "platform/desktop.h"

namespace qj {

bool Desktop::isWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

bool Desktop::openUrl(const QUrl& url) { return isWebAddress(url) && openWebPage(url); }

} // namespace qj
