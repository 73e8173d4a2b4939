#pragma once
// The restore dialog: the backups of the data folder, newest first, as they were when it
// opened; a tap on one asks the page to restore it. It closes with the restored file's path,
// or without a value from "关闭".

#include "core/pages/settings_page.h"
#include "ui/overlay/panel.h"

#include <functional>

namespace qj {

class Anim;
class PointerTracker;

class BackupRowWidget : public QWidget {
  Q_OBJECT
public:
  BackupRowWidget(const BackupRow& row, std::function<void()> onTap, QWidget* parent = nullptr);
  const BackupRow& row() const { return row_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  BackupRow row_;
  PointerTracker* pointer_;
  Anim* hover_;
};

class RestoreDialog : public PanelContent<QString> {
  Q_OBJECT
public:
  static constexpr qreal kWidth = 520;
  static constexpr int kHeight = 420;

  // `onPick` gets the chosen backup's path; the page restores it and closes the dialog with
  // finish() when that worked.
  RestoreDialog(const QList<BackupRow>& rows, std::function<void(const QString&)> onPick,
                QWidget* parent = nullptr);

  // The dialog layer sizes its box by these: the box is 520 x 420 whatever the list holds.
  QSize sizeHint() const override { return QSize(int(kWidth), kHeight); }
  bool hasHeightForWidth() const override { return false; }

  // While a restore runs, taps on other rows wait.
  void setBusy(bool busy) { busy_ = busy; }
  bool busy() const { return busy_; }

private:
  std::function<void(const QString&)> onPick_;
  bool busy_ = false;
};

} // namespace qj
