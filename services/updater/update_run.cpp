/*
 * Drives one self-update through its phases and reports each step to the dialog through changed.
 * start hands the installer's address to an InstallerDownload, whose end is deferred into
 * downloaded. downloaded verifies the digest and then stops for a dry run or calls handOver.
 * handOver writes the hand-over script, commits and writes the store twice around a pause,
 * verifies the digest again, launches the script and ends the process. Every failure goes through
 * failWith, which sets the error phase and leaves the last message in place.
 */
#include "services/updater/update_run.h"

#include "core/store/store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QTimer>

namespace qj {

namespace {

const QString kMismatch =
    QStringLiteral("安装包校验失败（SHA-256 不一致），已丢弃。请稍后重试，或到官网手动下载。");

// For example, 1572864 bytes gives "1.5".
QString mb(qint64 bytes) { return QString::number(double(bytes) / 1048576.0, 'f', 1); }

// Runs `then` once the write is done, while `context` lives.
void afterWrite(QObject* context, QFuture<FileOutcome> f,
                std::function<void(const FileOutcome&)> then) {
  // Parented to context, the watcher is destroyed with it. The connection's context likewise stops
  // `then` from running once context is gone.
  auto* w = new QFutureWatcher<FileOutcome>(context);
  QObject::connect(w, &QFutureWatcher<FileOutcome>::finished, context, [w, then] {
    w->deleteLater();
    then(w->result());
  });
  w->setFuture(std::move(f));
}

} // namespace

UpdateRun::UpdateRun(AppStore& store, Plan plan, HandOverTools handOver, QObject* parent)
    : QObject(parent), store_(store), plan_(std::move(plan)), handOver_(handOver),
      message_(QStringLiteral("正在连接更新服务器…")) {
  exitProcess = [] { QCoreApplication::exit(0); };
}

QString UpdateRun::progressText(qint64 received, qint64 total) {
  if (total < 0) {
    return QStringLiteral("正在下载 ") + mb(received) + QStringLiteral(" MB");
  }
  return QStringLiteral("正在下载 ") + mb(received) + QStringLiteral(" / ") + mb(total) +
         QStringLiteral(" MB");
}

void UpdateRun::set(Phase p, const QString& message) {
  phase_ = p;
  message_ = message;
  emit changed();
}

void UpdateRun::failWith(const QString& text) {
  phase_ = Phase::error;
  error_ = text;
  emit changed();
}

void UpdateRun::start() {
  // Later calls are no-ops, so at most one download ever starts.
  if (started_) {
    return;
  }
  started_ = true;
  const std::optional<QString> folder = UpdaterIo::updateFolder();
  if (!folder) {
    // Deferred so the failure reaches listeners through changed after start has returned, like
    // every other outcome.
    QTimer::singleShot(0, this, [this] {
      failWith(QStringLiteral("下载失败：无法创建临时文件夹 ") +
               QDir::toNativeSeparators(QDir(QDir::tempPath()).filePath("qingjian-update")));
    });
    return;
  }
  installer_ = QDir(*folder).filePath(UpdaterIo::installerName(plan_.version));
  download_ = new InstallerDownload(
      QUrl(plan_.setup), installer_,
      [this](qint64 received, qint64 total) {
        // With an unknown (-1) or zero total the fraction stays 0; 5 of 20 bytes gives 0.25.
        fraction_ = total >= 1 ? double(received) / double(total) : 0;
        set(Phase::download, progressText(received, total));
      },
      [this](std::optional<QString> error) {
        // Out of the download's own call before it goes.
        QTimer::singleShot(0, this, [this, error] { downloaded(error); });
      },
      this);
  download_->caFile = plan_.caFile;
  download_->start();
}

void UpdateRun::downloaded(const std::optional<QString>& error) {
  // download_ is a QPointer and is null if the download is already gone. deleteLater is used
  // because this call arrives just after the download reported.
  if (download_) {
    download_->deleteLater();
  }
  if (error) {
    failWith(QStringLiteral("下载失败：") + *error);
    return;
  }
  set(Phase::verify, QStringLiteral("正在校验安装包…"));
  // verify also fails for an empty or malformed expected digest, so a manifest without a digest
  // never gets past this point.
  if (!UpdaterIo::verify(installer_, plan_.sha256)) {
    failWith(kMismatch);
    QFile::remove(installer_);
    return;
  }
  if (plan_.dryRun) {
    set(Phase::ready, QStringLiteral("试运行：下载与校验通过，未执行安装。"));
    return;
  }
  set(Phase::ready, QStringLiteral("即将关闭并安装，装完会自动打开新版本…"));
  handOver();
}

void UpdateRun::handOver() {
  QString why;
  // The script is written before anything is saved, so if it cannot be written the run stops with
  // the store untouched and the process still running.
  const std::optional<QString> script =
      UpdaterIo::writeLauncher(handOver_.script, installer_, plan_.program, plan_.installDir, &why);
  if (!script) {
    failWith(QStringLiteral("下载失败：") + why);
    return;
  }
  // What an open editor holds goes to disk with the books.
  store_.commitOpenEdits();
  // The sequence is a first write, a pause of kExitPauseMs, a second write, a second digest check,
  // the launch and then the exit. A failure at any step sets the error and stops before the
  // launch.
  afterWrite(this, store_.writeChanges(), [this, script](const FileOutcome& first) {
    if (!first.ok()) {
      failWith(QStringLiteral("下载失败：") + first.reason());
      return;
    }
    QTimer::singleShot(kExitPauseMs, this, [this, script] {
      // Edits made during the pause go to disk too.
      store_.commitOpenEdits();
      afterWrite(this, store_.writeChanges(), [this, script](const FileOutcome& last) {
        if (!last.ok()) {
          failWith(QStringLiteral("下载失败：") + last.reason());
          return;
        }
        // The installer runs only from the file whose digest matched, checked once more.
        if (!UpdaterIo::verify(installer_, plan_.sha256)) {
          failWith(kMismatch);
          QFile::remove(installer_);
          return;
        }
        // If the script cannot be started, the process stays up with the error shown.
        if (!UpdaterIo::launch(handOver_, *script)) {
          failWith(QStringLiteral("下载失败：无法启动升级脚本"));
          return;
        }
        // exitProcess is a public member and may have been cleared, so it is called only when set.
        if (exitProcess) {
          exitProcess();
        }
      });
    });
  });
}

} // namespace qj
