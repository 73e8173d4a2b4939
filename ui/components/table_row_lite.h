#pragma once
// A table row: cells in weighted columns, a hairline below, a faint tint while hovered, and the
// whole row as one tap target when it has an action.
#include <QList>
#include <QMargins>
#include <QWidget>
#include <functional>

namespace qj {

class Anim;

class TableRowLite : public QWidget {
  Q_OBJECT
public:
  TableRowLite(const QList<QWidget*>& cells, const QList<int>& flex, std::function<void()> onTap,
               const QMargins& insets, QWidget* parent = nullptr);

  bool hover() const { return hover_; }
  bool tappable() const { return bool(onTap_); }

protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

private:
  void setHover(bool on);

  std::function<void()> onTap_;
  bool hover_ = false;
  bool pressed_ = false;
  Anim* hoverAnim_;
};

} // namespace qj
