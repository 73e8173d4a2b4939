/*
 * Formats the update offer and the progress dialog from plain values and keeps no state of its
 * own. updateOfferView chooses between the install path and the download page by whether a setup
 * package exists, and updateRunnerView maps the run's phase to the heading, bar and buttons.
 */
#include "core/pages/update_view.h"

#include <algorithm>

namespace qj {

QString setupSizeText(qint64 bytes) {
  // A size of zero or less, such as an unknown one, shows a rough size instead.
  if (bytes < 1) {
    return QStringLiteral("约 30 MB");
  }
  // Divides by 1048576 bytes per MB, so 31457280 bytes gives "30.0 MB".
  return QString::number(double(bytes) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
}

UpdateOfferView updateOfferView(const QString& version, const QString& current, bool hasSetup,
                                qint64 setupSize, const QString& notes) {
  UpdateOfferView v;
  v.heading = QStringLiteral("有新版本");
  v.tag = version;
  v.line = QStringLiteral("当前 ") + current + QStringLiteral("，可升级到 ") + version +
           QStringLiteral("。");
  v.notes = notes;
  if (hasSetup) {
    v.hint = QStringLiteral("点「立即升级」会下载安装包（") + setupSizeText(setupSize) +
             QStringLiteral("），装完自动重启，账套数据不会丢。");
    v.goLabel = QStringLiteral("立即升级");
    v.goIcon = QStringLiteral("update");
  } else {
    v.hint = QStringLiteral("将打开下载页手动安装，账套数据在 %APPDATA%\\QingjianTallyo，不会丢。");
    v.goLabel = QStringLiteral("去下载");
    v.goIcon = QStringLiteral("download");
  }
  return v;
}

UpdateRunnerView updateRunnerView(UpdatePhase phase, const QString& version, const QString& message,
                                  const QString& error, double fraction) {
  UpdateRunnerView v;
  const bool failed = phase == UpdatePhase::error;
  v.heading = failed ? QStringLiteral("升级失败") : QStringLiteral("正在升级到 ") + version;
  v.body = failed ? error : message;
  // Verification shows the bar, but it always runs indeterminate, since determinate needs the
  // download phase and a fraction above 0.
  v.bar = phase == UpdatePhase::download || phase == UpdatePhase::verify;
  v.determinate = phase == UpdatePhase::download && fraction > 0;
  v.fraction = std::clamp(fraction, 0.0, 1.0);
  v.manualButton = failed;
  v.closeButton = failed || phase == UpdatePhase::ready;
  v.closePrimary = phase == UpdatePhase::ready;
  return v;
}

} // namespace qj
