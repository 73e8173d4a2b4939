#pragma once
// One self-update run: download the installer, check its digest, then hand over to it (or stop
// there in a dry run). The progress dialog shows its phase and texts; it never goes back.

#include "core/pages/update_view.h"
#include "services/updater/updater_io.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace qj {

class AppStore;

class UpdateRun : public QObject {
  Q_OBJECT
public:
  using Phase = UpdatePhase;

  struct Plan {
    QString setup;   // installer address
    QString sha256;  // expected digest, may be empty
    QString version; // target version, a checked version text
    bool dryRun = false;
    QString program;    // full path of the running program
    QString installDir; // its folder
    QString caFile{};   // QJ_UPDATE_CA_FILE, for an installer on the loopback host
  };

  static constexpr int kExitPauseMs = 900;

  UpdateRun(AppStore& store, Plan plan, HandOverTools handOver, QObject* parent = nullptr);

  Phase phase() const { return phase_; }
  double fraction() const { return fraction_; }
  const QString& message() const { return message_; }
  const QString& error() const { return error_; }
  const QString& installer() const { return installer_; }

  // Once; the steps run on the event loop.
  void start();

  // What ends the process after the hand-over; tests replace it.
  std::function<void()> exitProcess;

  static QString progressText(qint64 received, qint64 total);

signals:
  void changed();

private:
  void downloaded(const std::optional<QString>& error);
  void handOver();
  void failWith(const QString& text);
  void set(Phase p, const QString& message);

  AppStore& store_;
  Plan plan_;
  HandOverTools handOver_;
  Phase phase_ = Phase::download;
  double fraction_ = 0;
  QString message_;
  QString error_;
  QString installer_;
  QPointer<InstallerDownload> download_;
  bool started_ = false;
};

} // namespace qj
