/*
 * Keeps a QSystemTrayIcon that is created on first need and a QMenu that it owns itself. The
 * tooltip and menu are stored and then applied whenever the icon exists, so setToolTip, setMenu
 * and setIcon may come in any order. remove() drops only the icon, so a later setIcon() makes a
 * new one with the same menu and tooltip.
 */
#include "platform/system_tray.h"

#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QSystemTrayIcon>

namespace qj {

SystemTray::~SystemTray() {
  // The guarded pointer is null once the icon has been removed or destroyed, and deleting null
  // does nothing.
  delete icon_.data();
  // The menu has no parent, so it is deleted here.
  delete menu_;
}

QSystemTrayIcon* SystemTray::icon() {
  if (!icon_) {
    icon_ = new QSystemTrayIcon(this);
    connect(icon_, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
      if (r == QSystemTrayIcon::Trigger) {
        emit clicked();
      }
    });
    icon_->setToolTip(toolTip_);
    if (menu_) {
      icon_->setContextMenu(menu_);
    }
  }
  return icon_;
}

bool SystemTray::setIcon(const QString& file, const QSize& size) {
  if (!QFileInfo(file).isFile()) {
    return false;
  }
  const QIcon source(file);
  // Rendering a pixmap at the requested size checks that the file really decodes as an image
  // before the current icon is replaced.
  const QPixmap pm = source.pixmap(size);
  if (pm.isNull()) {
    return false;
  }
  icon()->setIcon(source);
  icon_->show();
  return true;
}

void SystemTray::setToolTip(const QString& text) {
  toolTip_ = text;
  if (icon_) {
    icon_->setToolTip(text);
  }
}

void SystemTray::setMenu(const QList<Item>& items) {
  if (!menu_) {
    menu_ = new QMenu;
  }
  menu_->clear();
  for (const Item& it : items) {
    // An item with an empty key becomes a separator, and its label is ignored.
    if (it.key.isEmpty()) {
      menu_->addSeparator();
      continue;
    }
    QAction* a = menu_->addAction(it.label);
    a->setEnabled(true);
    const QString key = it.key;
    // The key is copied into each action's handler, so a later setMenu with a different list
    // leaves already built handlers unchanged until clear() removes them.
    connect(a, &QAction::triggered, this, [this, key] { emit menuChosen(key); });
  }
  if (icon_) {
    icon_->setContextMenu(menu_);
  }
}

bool SystemTray::isShown() const {
  // False when the desktop has no tray, even if the icon itself is set visible.
  return icon_ && icon_->isVisible() && QSystemTrayIcon::isSystemTrayAvailable();
}

void SystemTray::remove() {
  if (icon_) {
    icon_->hide();
    icon_->deleteLater();
    icon_ = nullptr;
  }
}

} // namespace qj
