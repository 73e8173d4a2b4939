#pragma once
// What the update dialog and the progress dialog show, from the release and the run's state.

#include <QString>

namespace qj {

enum class UpdatePhase { download, verify, ready, error };

struct UpdateOfferView {
  QString heading; // "有新版本"
  QString tag;     // the new version
  QString line;    // "当前 … ，可升级到 … 。"
  QString notes;   // empty: no notes box
  QString hint;
  QString goLabel; // "立即升级" or "去下载"
  QString goIcon;  // "update" or "download"
};

UpdateOfferView updateOfferView(const QString& version, const QString& current, bool hasSetup,
                                qint64 setupSize, const QString& notes);

struct UpdateRunnerView {
  QString heading;
  QString body;
  bool bar = false;          // the progress bar is shown
  bool determinate = false;  // it shows `fraction`; else it runs indeterminate
  double fraction = 0;       // 0..1
  bool manualButton = false; // "手动下载"
  bool closeButton = false;  // "关闭"
  bool closePrimary = false;
};

UpdateRunnerView updateRunnerView(UpdatePhase phase, const QString& version, const QString& message,
                                  const QString& error, double fraction);

// "约 30 MB" below one byte, else megabytes with one decimal and " MB".
QString setupSizeText(qint64 bytes);

} // namespace qj
