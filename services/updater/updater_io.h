#pragma once
// The file and process steps of a self-update: the installer's place, its download, its
// digest, the hand-over script and its start.

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QFile;
class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace qj {

class HandOver;
class ProcessRunner;

// The platform's part of a hand-over: this system's script and what starts it.
struct HandOverTools {
  const HandOver& script;
  ProcessRunner& runner;
};

class UpdaterIo {
public:
  // "<temp>/qingjian-update"; made when missing. None when it cannot be made.
  static std::optional<QString> updateFolder();
  static QString installerName(const QString& version); // "qingjian-tallyo-<v>-setup.exe"

  // Lower-case hexadecimal SHA-256 of the file, computed here; empty when it cannot be read.
  static QString sha256(const QString& file);
  // False for an empty or malformed expected digest, an unreadable file or another digest.
  static bool verify(const QString& file, const QString& expected);

  // Writes this platform's hand-over script beside the installer; the script's path, or none
  // with the reason in `why`.
  static std::optional<QString> writeLauncher(const HandOver& handOver, const QString& installer,
                                              const QString& program, const QString& installDir,
                                              QString* why);
  // Starts the script detached; false when it could not be started.
  static bool launch(const HandOverTools& tools, const QString& script);
};

// Streams an installer into a file. Fails with "HTTP <code>" for another status than 200,
// when connecting takes more than 15 s, when no byte arrives for 60 s, or on any file or
// network error; the text says why. A download that fails or is given up once it has begun
// writing removes its file.
class InstallerDownload : public QObject {
  Q_OBJECT
public:
  static constexpr int kConnectMs = 15000;
  static constexpr int kStallMs = 60000;

  using Progress = std::function<void(qint64 received, qint64 total)>; // total -1: unknown
  using Done = std::function<void(std::optional<QString> error)>;

  InstallerDownload(QUrl url, QString file, Progress progress, Done done,
                    QObject* parent = nullptr);
  ~InstallerDownload() override;
  void start();

  // QJ_UPDATE_CA_FILE, trusted only when the installer's address is on the loopback host.
  QString caFile;

  // Tests shorten the waits.
  static inline int connectMs = kConnectMs;
  static inline int stallMs = kStallMs;

private:
  void fail(const QString& why);
  void finish();

  QUrl url_;
  QString path_;
  Progress progress_;
  Done done_;
  QNetworkAccessManager* net_ = nullptr;
  QPointer<QNetworkReply> reply_;
  QFile* file_ = nullptr;
  QTimer* connect_ = nullptr;
  QTimer* stall_ = nullptr;
  qint64 received_ = 0;
  bool ended_ = false;
};

} // namespace qj
