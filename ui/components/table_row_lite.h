#pragma once
// A table row: cells in weighted columns, a hairline below, a faint tint while hovered, and the
// whole row as one tap target when it has an action.
#include <QList>
#include <QMargins>
#include <QWidget>
#include <functional>

namespace qj {

class Anim;
class PointerTracker;

class TableRowLite : public QWidget {
  Q_OBJECT
public:
  TableRowLite(const QList<QWidget*>& cells, const QList<int>& flex, std::function<void()> onTap,
               const QMargins& insets, QWidget* parent = nullptr);

  bool hover() const;
  bool tappable() const;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  PointerTracker* pointer_;
  Anim* hoverAnim_;
};

} // namespace qj
