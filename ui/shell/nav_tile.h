#pragma once
// One navigation tile of the sidebar: accent bar, icon and label; raised while selected.

#include <QWidget>
#include <functional>

namespace qj {

class Anim;
class PointerTracker;

class NavTile : public QWidget {
  Q_OBJECT
public:
  static constexpr int kHeight = 40;
  static constexpr qreal kRadius = 13;

  NavTile(const QString& label, const QString& icon, std::function<void()> onTap,
          QWidget* parent = nullptr);

  QString label() const { return label_; }
  bool selected() const { return selected_; }
  void setSelected(bool on);
  bool hover() const;
  // Eased progress of the selection (0 plain, 1 selected), for the list's shadow.
  qreal selection() const;
  qreal iconScale() const;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString label_;
  QString icon_;
  bool selected_ = false;
  PointerTracker* pointer_;
  Anim* select_;
  Anim* hover_;
  Anim* scale_; // 1 at rest, up to the hover or selected size
};

// The tiles of one book, 3 pixels apart, with room at the sides for the selected tile's shadow,
// which this list paints below the tile.
class NavList : public QWidget {
  Q_OBJECT
public:
  static constexpr int kGap = 3;
  static constexpr int kShadowRoom = 6;

  explicit NavList(QWidget* parent = nullptr);
  void setTiles(const QList<NavTile*>& tiles); // takes them; the old ones are deleted later
  const QList<NavTile*>& tiles() const { return tiles_; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QList<NavTile*> tiles_;
};

} // namespace qj
