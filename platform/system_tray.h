/*
 * Implements Tray with a QSystemTrayIcon created on first need and a context menu owned by this
 * object.
 */
#pragma once
// The tray over QSystemTrayIcon.

#include "platform/tray.h"

#include <QPointer>

class QMenu;
class QSystemTrayIcon;

namespace qj {

class SystemTray final : public Tray {
  Q_OBJECT
public:
  using Tray::Tray;
  ~SystemTray() override;

  bool setIcon(const QString& file, const QSize& size) override;
  void setToolTip(const QString& text) override;
  void setMenu(const QList<Item>& items) override;
  bool isShown() const override;
  void remove() override;

private:
  QSystemTrayIcon* icon();

  // Guarded, so it reads as null once the icon object has been destroyed.
  QPointer<QSystemTrayIcon> icon_;
  QMenu* menu_ = nullptr;
  // Kept so that an icon created later still gets the tooltip.
  QString toolTip_;
};

} // namespace qj
