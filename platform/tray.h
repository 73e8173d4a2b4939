#pragma once
// The tray icon with its context menu of keyed items.

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

namespace qj {

class Tray : public QObject {
  Q_OBJECT
public:
  struct Item {
    QString key; // empty: a separator
    QString label;
    friend bool operator==(const Item&, const Item&) = default;
  };

  using QObject::QObject;
  // Sets the icon from an image file and makes it visible; false when the file cannot be loaded.
  virtual bool setIcon(const QString& file, const QSize& size) = 0;
  virtual void setToolTip(const QString& text) = 0;
  virtual void setMenu(const QList<Item>& items) = 0;
  // True only while the icon is visible in a tray that really exists on this desktop.
  virtual bool isShown() const = 0;
  // Removes the icon; a later setIcon() creates it again.
  virtual void remove() = 0;

signals:
  void clicked(); // a left click on the icon
  void menuChosen(const QString& key);
};

} // namespace qj
