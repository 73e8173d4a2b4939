#pragma once
// Parts of the dashboard: the quick-action tile and the bar of a tax row.

#include "core/base/theme.h"
#include "ui/components/tap_box.h"

#include <QColor>
#include <functional>

namespace qj {

class Anim;

// One quick action: an icon on a tinted square, the title over the subtitle; the whole tile
// takes the tap, and its colour tints it while the pointer is over it.
class QuickTile : public TapBox {
  Q_OBJECT
public:
  static constexpr int kHoverMs = 150;
  QuickTile(const QString& name, const QString& title, const QString& subtitle, const QString& icon,
            Argb Skin::*color, std::function<void()> onTap, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent*) override;

private:
  Argb Skin::*color_;
  Anim* hoverAnim_;
};

// A rounded bar whose fill grows to its share when it first shows.
class TaxBar : public QWidget {
  Q_OBJECT
public:
  static constexpr int kGrowMs = 700;
  TaxBar(qreal share, Argb color, QWidget* parent = nullptr); // color 0: Skin muted
  qreal share() const { return share_; }

protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent*) override;

private:
  qreal share_;
  Argb color_;
  bool started_ = false;
  Anim* grow_;
};

// A row of the dashboard's lists that reacts to a tap anywhere on it with a faint tint.
class TapRow : public TapBox {
  Q_OBJECT
public:
  using TapBox::TapBox;

protected:
  void paintEvent(QPaintEvent*) override;
};

// A small filled square with an icon on it.
class IconTile : public QWidget {
  Q_OBJECT
public:
  IconTile(const QString& icon, int side, Argb Skin::*color, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString icon_;
  Argb Skin::*color_;
};

} // namespace qj
