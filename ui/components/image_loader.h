#pragma once
// Loads pictures from web addresses for the avatars: one shared network client, no cookies or
// credentials, a time-out and a size limit, finished pictures kept in memory.
#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace qj {

// Where a picture may come from (ImageLoader::Options).
struct ImageSource {
  // When set, the address and every redirect must keep this origin's scheme, host and port;
  // an empty or invalid origin admits nothing. Unset: redirects that stay as safe (https
  // stays https), at most ImageLoader::kMaxRedirects of them.
  std::optional<QUrl> origin;
  // A certificate authority trusted besides the platform's (a local development service's);
  // empty: none.
  QString caFile = {};
};

class ImageLoader : public QObject {
  Q_OBJECT
public:
  static constexpr int kTimeoutMs = 10000;
  static constexpr qint64 kMaxBytes = 2 * 1024 * 1024;
  static constexpr int kMaxSide = 1024; // larger pictures are scaled down after decoding

  using Options = ImageSource;
  static constexpr int kMaxRedirects = 3;

  static ImageLoader& shared();

  // Calls `done` with the picture, or a null image when the address is not http(s) or off the
  // required origin, a redirect is refused, the transfer fails, takes too long or is too large,
  // or the bytes are no picture. `done` runs only while `receiver` exists; a cached picture is
  // delivered at once.
  void load(const QString& url, QObject* receiver, std::function<void(const QImage&)> done,
            const Options& options = {});
  // True when `url` has the scheme, host and port (default ports filled in) of `origin`.
  static bool onOrigin(const QUrl& url, const QUrl& origin);
  void clearCache() { cache_.clear(); }

private:
  explicit ImageLoader(QObject* parent);
  void finish(const QString& key, const QImage& img);

  struct Waiter {
    QPointer<QObject> receiver;
    std::function<void(const QImage&)> done;
  };
  QNetworkAccessManager* net_;
  QHash<QString, QList<Waiter>> pending_;
  QCache<QString, QImage> cache_;
};

} // namespace qj
