/*
 * Provides the file and process steps of a self-update together with the installer download.
 * UpdaterIo's static helpers place the installer in a temp folder, compute and compare its
 * SHA-256, write the platform's hand-over script beside it and start that script detached.
 * InstallerDownload sends one GET, runs a connect timer until a final status arrives, and opens
 * the file only on status 200. A stall timer restarts with each chunk. Either finish or fail ends
 * the download; ended_ makes sure done runs at most once, and every failure after the file opened
 * removes it.
 */
#include "services/updater/updater_io.h"

#include "platform/handover.h"
#include "platform/process_runner.h"
#include "services/loopback_ca.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>

namespace qj {

std::optional<QString> UpdaterIo::updateFolder() {
  const QString dir = QDir(QDir::tempPath()).filePath(QStringLiteral("qingjian-update"));
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(dir)) {
    return std::nullopt;
  }
  return dir;
}

QString UpdaterIo::installerName(const QString& version) {
  // The version is inserted as given; readManifest only lets through versions that match
  // isVersionText.
  return QStringLiteral("qingjian-tallyo-%1-setup.exe").arg(version);
}

QString UpdaterIo::sha256(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    return {};
  }
  QCryptographicHash h(QCryptographicHash::Sha256);
  // An empty result marks any open or read failure, which verify treats as a mismatch.
  if (!h.addData(&f) || f.error() != QFileDevice::NoError) {
    return {};
  }
  return QString::fromLatin1(h.result().toHex());
}

bool UpdaterIo::verify(const QString& file, const QString& expected) {
  // Exactly 64 hex digits are required. Case is ignored because the expected digest is lower-cased
  // and toHex produces lower case, so "ABC…" matches "abc…".
  static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]{64}$"));
  if (!hex.match(expected).hasMatch()) {
    return false; // an installer only runs after its digest matched
  }
  const QString actual = sha256(file);
  return !actual.isEmpty() && actual == expected.toLower();
}

std::optional<QString> UpdaterIo::writeLauncher(const HandOver& h, const QString& installer,
                                                const QString& program, const QString& installDir,
                                                QString* why) {
  HandOverPlan plan;
  plan.installer = QDir::toNativeSeparators(installer);
  plan.program = QDir::toNativeSeparators(program);
  plan.installDir = QDir::toNativeSeparators(installDir);
  // qEnvironmentVariable gives an empty text when the variable is unset.
  plan.programFiles = qEnvironmentVariable("ProgramFiles");
  // The script goes in the installer's own folder, under the name the platform's HandOver gives
  // it.
  const QString path = QFileInfo(installer).dir().filePath(h.scriptName());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(h.script(plan)) < 0 ||
      !f.flush()) {
    if (why) {
      *why = QStringLiteral("无法写入升级脚本：%1").arg(f.errorString());
    }
    return std::nullopt;
  }
  return path;
}

bool UpdaterIo::launch(const HandOverTools& tools, const QString& script) {
  return tools.runner.startDetached(tools.script.launch(QDir::toNativeSeparators(script)));
}

InstallerDownload::InstallerDownload(QUrl url, QString file, Progress progress, Done done,
                                     QObject* parent)
    : QObject(parent), url_(std::move(url)), path_(std::move(file)), progress_(std::move(progress)),
      done_(std::move(done)) {}

InstallerDownload::~InstallerDownload() {
  // unfinished is taken before ended_ is set. Setting ended_ turns the handlers that the abort
  // triggers into no-ops, so done never runs during destruction.
  const bool unfinished = !ended_;
  ended_ = true;
  if (reply_) {
    reply_->abort();
  }
  if (file_ && unfinished) {
    file_->remove(); // given up half-way: no partial installer stays behind
  }
  // The QFile has no parent, so it is deleted here; deleting it also closes it.
  delete file_;
}

void InstallerDownload::start() {
  const QString scheme = url_.scheme().toLower();
  if (!url_.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
    // Deferred so that done runs after start returns, even for a bad address.
    QTimer::singleShot(0, this, [this] { fail(QStringLiteral("安装包地址无效")); });
    return;
  }
  net_ = new QNetworkAccessManager(this);
  QNetworkRequest req(url_);
  req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  req.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  // The extra authority applies only when the installer's address is on the loopback host.
  trustExtraCa(req, loopbackCaFile(caFile, url_));
  reply_ = net_->get(req);
  connect_ = new QTimer(this);
  connect_->setSingleShot(true);
  stall_ = new QTimer(this);
  stall_->setSingleShot(true);
  connect(connect_, &QTimer::timeout, this, [this] { fail(QStringLiteral("连接超时")); });
  connect(stall_, &QTimer::timeout, this,
          [this] { fail(QStringLiteral("%1 秒没有收到数据").arg(stallMs / 1000)); });
  connect_->start(connectMs);

  connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
    if (ended_ || !reply_) {
      return;
    }
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
      // The connect timer keeps running until a response carries a status.
      return; // not yet the final reply
    }
    connect_->stop();
    if (status.toInt() != 200) {
      // No file is opened for another status, so nothing on disk is touched.
      return; // the end of the reply reports the status
    }
    if (!file_) {
      // The file is opened at most once, even if the metadata changes again. Truncate replaces any
      // earlier installer at the same path.
      QDir().mkpath(QFileInfo(path_).absolutePath());
      auto* file = new QFile(path_);
      if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // Not ours to remove: whatever is there was not written by this download.
        const QString why = file->errorString();
        delete file;
        fail(why);
        return;
      }
      file_ = file;
    }
    // Stall detection starts only once headers have arrived, so the connect timer and the stall
    // timer never overlap.
    stall_->start(stallMs);
  });
  connect(reply_, &QNetworkReply::readyRead, this, [this] {
    if (ended_ || !reply_ || !file_) {
      return;
    }
    const QByteArray piece = reply_->readAll();
    if (piece.isEmpty()) {
      // An empty read neither counts as progress nor restarts the stall timer.
      return;
    }
    // A short write fails the download, and fail removes the partial file.
    if (file_->write(piece) != piece.size()) {
      fail(file_->errorString());
      return;
    }
    received_ += piece.size();
    stall_->start(stallMs);
    const QVariant len = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (progress_) {
      // The total is the Content-Length header, or -1 when the reply has none.
      progress_(received_, len.isValid() ? len.toLongLong() : -1);
    }
  });
  connect(reply_, &QNetworkReply::finished, this, &InstallerDownload::finish);
}

void InstallerDownload::finish() {
  if (ended_ || !reply_) {
    return;
  }
  if (reply_->error() != QNetworkReply::NoError) {
    const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A 404 reply reports "HTTP 404"; errors without a status report Qt's error text.
    if (status.isValid() && status.toInt() != 200) {
      fail(QStringLiteral("HTTP %1").arg(status.toInt()));
    } else {
      fail(reply_->errorString());
    }
    return;
  }
  const QVariant status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (status.toInt() != 200) {
    // A finished reply without an error but with another status still fails. A missing status
    // reads as 0 and gives "HTTP 0".
    fail(QStringLiteral("HTTP %1").arg(status.toInt()));
    return;
  }
  if (!file_) {
    // Reached when a 200 reply finishes without the metadata handler having opened a file.
    fail(QStringLiteral("没有收到安装包"));
    return;
  }
  const QByteArray rest = reply_->readAll();
  if (!rest.isEmpty()) {
    if (file_->write(rest) != rest.size()) {
      fail(file_->errorString());
      return;
    }
    received_ += rest.size();
  }
  // Flushing before the close surfaces a late write error while it can still fail the download.
  if (!file_->flush()) {
    fail(file_->errorString());
    return;
  }
  file_->close();
  // ended_ is set before done runs, so the destructor that follows UpdateRun's deleteLater keeps
  // the finished file.
  ended_ = true;
  connect_->stop();
  stall_->stop();
  reply_->deleteLater();
  if (done_) {
    done_(std::nullopt);
  }
}

void InstallerDownload::fail(const QString& why) {
  // Timers, a reply's error and a file error can all report; only the first report is passed on.
  if (ended_) {
    return;
  }
  ended_ = true;
  // connect_ is null when start rejected the address; stall_ is always created together with it.
  if (connect_) {
    connect_->stop();
    stall_->stop();
  }
  if (reply_) {
    // A reply that has already finished is not aborted again, only released.
    if (!reply_->isFinished()) {
      reply_->abort();
    }
    reply_->deleteLater();
  }
  if (file_) {
    // What came before the failure is no installer; it would only fill the temp folder.
    file_->remove();
  }
  if (done_) {
    done_(why);
  }
}

} // namespace qj
