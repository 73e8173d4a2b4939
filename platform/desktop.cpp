#include "platform/desktop.h"

#include "platform/native.h"

namespace qj {
namespace {

Desktop*& override() {
  static Desktop* d = nullptr;
  return d;
}

} // namespace

bool Desktop::isWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

bool Desktop::openUrl(const QUrl& url) { return isWebAddress(url) && openWebPage(url); }

Desktop& Desktop::I() { return override() ? *override() : nativeDesktop(); }
void Desktop::setInstance(Desktop* d) { override() = d; }

} // namespace qj
