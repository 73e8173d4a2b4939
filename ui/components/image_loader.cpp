/*
 * Fetches http(s) pictures and keeps one request per origin-and-address key. load checks the
 * address, answers from a 64-entry memory cache or queues a waiter behind a running request, and
 * otherwise starts a guarded request. The finished bytes are decoded with a side limit, and finish
 * caches a good picture and calls each waiter whose receiver still exists.
 */
#include "ui/components/image_loader.h"

#include "services/loopback_ca.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace qj {

ImageLoader& ImageLoader::shared() {
  // A guarded pointer: once the application object has deleted the loader, the next call builds a
  // new one.
  static QPointer<ImageLoader> instance;
  if (!instance)
    instance = new ImageLoader(QCoreApplication::instance());
  return *instance;
}

ImageLoader::ImageLoader(QObject* parent)
    : QObject(parent), net_(new QNetworkAccessManager(this)), cache_(64) {}

bool ImageLoader::onOrigin(const QUrl& url, const QUrl& origin) {
  const auto port = [](const QUrl& u) {
    return u.port(u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80);
  };
  return url.isValid() && origin.isValid() && !origin.host().isEmpty() &&
         url.userInfo().isEmpty() &&
         url.scheme().compare(origin.scheme(), Qt::CaseInsensitive) == 0 &&
         url.host().compare(origin.host(), Qt::CaseInsensitive) == 0 && port(url) == port(origin);
}

void ImageLoader::load(const QString& url, QObject* receiver,
                       std::function<void(const QImage&)> done, const Options& options) {
  const QUrl u(url);
  const QString scheme = u.scheme().toLower();
  if (!u.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
      u.host().isEmpty() || (options.origin && !onOrigin(u, *options.origin))) {
    done(QImage());
    return;
  }
  // A picture fetched without the origin rule may have come from anywhere: keep them apart.
  const QString key =
      (options.origin ? options.origin->toString(QUrl::FullyEncoded) : QStringLiteral("*")) +
      QLatin1Char(' ') + url;
  if (const QImage* hit = cache_.object(key)) {
    done(*hit);
    return;
  }
  // Checked before the append, because the append creates the entry. A second load of the same key
  // only waits for the first request's result.
  const bool running = pending_.contains(key);
  pending_[key].append({receiver, std::move(done)});
  if (running)
    return;

  QNetworkRequest req(u);
  req.setTransferTimeout(kTimeoutMs);
  // Pictures come from outside: send no stored cookie or login and keep none.
  req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  req.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
  // Each hop must keep the origin of the one before, so all of them keep the first one's.
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                   options.origin ? QNetworkRequest::SameOriginRedirectPolicy
                                  : QNetworkRequest::NoLessSafeRedirectPolicy);
  req.setMaximumRedirectsAllowed(kMaxRedirects);
  trustExtraCa(req, options.caFile);
  QNetworkReply* reply = net_->get(req);
  auto tooLarge = [reply] {
    const QVariant len = reply->header(QNetworkRequest::ContentLengthHeader);
    // Catches a declared length over 2 MiB at once, or buffered data over that limit when the
    // server sends no length.
    return (len.isValid() && len.toLongLong() > kMaxBytes) || reply->bytesAvailable() > kMaxBytes;
  };
  // Signals already queued may still arrive after the abort: abort once.
  auto abortIfTooLarge = [reply, tooLarge] {
    if (!reply->isFinished() && tooLarge())
      reply->abort();
  };
  connect(reply, &QNetworkReply::metaDataChanged, this, abortIfTooLarge);
  connect(reply, &QNetworkReply::readyRead, this, abortIfTooLarge);
  connect(reply, &QNetworkReply::finished, this, [this, reply, key, tooLarge] {
    reply->deleteLater();
    QImage img;
    // Checked again because a reply can finish before the abort check sees it as too large. A
    // reply that was aborted ends with an error.
    if (reply->error() == QNetworkReply::NoError && !tooLarge()) {
      QByteArray bytes = reply->readAll();
      QBuffer buf(&bytes);
      QImageReader reader(&buf);
      const QSize size = reader.size();
      // Set before reading so the decoder returns the smaller picture: 4000×2000 becomes 1024×512.
      if (size.isValid() && std::max(size.width(), size.height()) > kMaxSide)
        reader.setScaledSize(size.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio));
      img = reader.read();
    }
    finish(key, img);
  });
}

void ImageLoader::finish(const QString& key, const QImage& img) {
  // Failures are not cached, so a later load tries again.
  if (!img.isNull())
    cache_.insert(key, new QImage(img));
  // Taken out before the callbacks, so a callback that loads the same key starts afresh instead of
  // joining this finished list.
  const QList<Waiter> waiters = pending_.take(key);
  for (const Waiter& w : waiters)
    if (w.receiver)
      w.done(img);
}

} // namespace qj
