#pragma once
// A square button that shows only an icon, with a faint tint while hovered.
#include <QWidget>
#include <functional>

#include "core/base/theme.h"

namespace qj {

class Anim;
class PointerTracker;

class IconButton : public QWidget {
  Q_OBJECT
public:
  IconButton(const QString& icon, qreal iconSize, Argb Skin::*color, std::function<void()> onTap,
             int side = 30, QWidget* parent = nullptr);
  bool hover() const;
  QSize sizeHint() const override { return QSize(side_, side_); }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString icon_;
  qreal iconSize_;
  Argb Skin::*color_;
  int side_;
  PointerTracker* pointer_;
  Anim* hoverAnim_;
};

} // namespace qj
