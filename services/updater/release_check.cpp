/*
 * Fetches the manifest once and passes the parsed Release, or none, to the caller's callback. The
 * callback is wrapped by whileAlive and always runs later on the event loop, including when no
 * site can be used. A connect timer bounds only the wait for the reply's headers. A read cap
 * aborts oversized bodies, and the finished handler parses the body, frees the reply and the
 * manager, and reports.
 */
#include "services/updater/release_check.h"

#include "core/base/clock.h"
#include "core/base/while_alive.h"
#include "services/loopback_ca.h"
#include "services/updater/update_site.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace qj {

void fetchLatestRelease(const UpdateConfig& config, QObject* context,
                        std::function<void(std::optional<Release>)> done) {
  const auto reply = whileAlive(context, std::move(done));
  const std::optional<QString> site = updateSite(config);
  if (!site) {
    // A zero-delay timer keeps the callback asynchronous even on this early failure, matching the
    // network path.
    QTimer::singleShot(0, context, [reply] { reply(std::nullopt); });
    return;
  }
  // The manager has no parent; the finished handler deletes it. The timer below is a child of the
  // reply and goes with it.
  auto* net = new QNetworkAccessManager();
  // Milliseconds since the epoch serve as the "t" query, which, together with the two cache
  // attributes, bypasses any cached manifest.
  QNetworkRequest req(manifestUrl(*site, Clock::nowEpochMicros() / 1000));
  req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  trustExtraCa(req, updateCaFile(config, req.url()));
  QNetworkReply* r = net->get(req);
  auto* connectTimer = new QTimer(r);
  connectTimer->setSingleShot(true);
  QObject::connect(connectTimer, &QTimer::timeout, r, [r] { r->abort(); });
  // The timer stops at the first headers, so the 8 s limit covers connecting, not downloading the
  // body.
  QObject::connect(r, &QNetworkReply::metaDataChanged, connectTimer, &QTimer::stop);
  connectTimer->start(kManifestConnectMs);
  // A body beyond the cap is no manifest: stop reading it.
  QObject::connect(r, &QNetworkReply::readyRead, r, [r] {
    if (r->bytesAvailable() > kManifestMaxBytes) {
      // Aborting makes the reply finish with an error, so the finished handler leaves the result
      // as none.
      r->abort();
    }
  });
  QObject::connect(r, &QNetworkReply::finished, r, [r, net, reply] {
    std::optional<Release> out;
    const QVariant status = r->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (r->error() == QNetworkReply::NoError && status.toInt() == 200) {
      // Reading one byte more than the cap makes an oversized body fail readManifest's size check
      // instead of being cut to a parseable prefix.
      out = readManifest(r->read(kManifestMaxBytes + 1));
    }
    r->deleteLater();
    net->deleteLater();
    reply(std::move(out));
  });
}

} // namespace qj
