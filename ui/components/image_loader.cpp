#include "ui/components/image_loader.h"

#include "services/oa_config.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace qj {

ImageLoader& ImageLoader::shared() {
  static QPointer<ImageLoader> instance;
  if (!instance)
    instance = new ImageLoader(QCoreApplication::instance());
  return *instance;
}

ImageLoader::ImageLoader(QObject* parent)
    : QObject(parent), net_(new QNetworkAccessManager(this)), cache_(64) {}

void ImageLoader::load(const QString& url, QObject* receiver,
                       std::function<void(const QImage&)> done) {
  const QUrl u(url);
  const QString scheme = u.scheme().toLower();
  if (!u.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
      u.host().isEmpty() || !isOaAddress(url)) {
    // Pictures come only from the account service, never from an address a reply names.
    done(QImage());
    return;
  }
  if (const QImage* hit = cache_.object(url)) {
    done(*hit);
    return;
  }
  const bool running = pending_.contains(url);
  pending_[url].append({receiver, std::move(done)});
  if (running)
    return;

  QNetworkRequest req(u);
  req.setTransferTimeout(kTimeoutMs);
  // Pictures come from outside: send no stored cookie or login and keep none.
  req.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  req.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  req.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
  req.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                   QNetworkRequest::NoLessSafeRedirectPolicy);
  req.setMaximumRedirectsAllowed(3);
  QNetworkReply* reply = net_->get(req);
  auto tooLarge = [reply] {
    const QVariant len = reply->header(QNetworkRequest::ContentLengthHeader);
    return (len.isValid() && len.toLongLong() > kMaxBytes) || reply->bytesAvailable() > kMaxBytes;
  };
  // Signals already queued may still arrive after the abort: abort once.
  auto abortIfTooLarge = [reply, tooLarge] {
    if (!reply->isFinished() && tooLarge())
      reply->abort();
  };
  connect(reply, &QNetworkReply::metaDataChanged, this, abortIfTooLarge);
  connect(reply, &QNetworkReply::readyRead, this, abortIfTooLarge);
  connect(reply, &QNetworkReply::finished, this, [this, reply, url, tooLarge] {
    reply->deleteLater();
    QImage img;
    if (reply->error() == QNetworkReply::NoError && !tooLarge()) {
      QByteArray bytes = reply->readAll();
      QBuffer buf(&bytes);
      QImageReader reader(&buf);
      const QSize size = reader.size();
      if (size.isValid() && std::max(size.width(), size.height()) > kMaxSide)
        reader.setScaledSize(size.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio));
      img = reader.read();
    }
    finish(url, img);
  });
}

void ImageLoader::finish(const QString& url, const QImage& img) {
  if (!img.isNull())
    cache_.insert(url, new QImage(img));
  const QList<Waiter> waiters = pending_.take(url);
  for (const Waiter& w : waiters)
    if (w.receiver)
      w.done(img);
}

} // namespace qj
