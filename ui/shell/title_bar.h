#pragma once
// The window's own title bar: logo, product name, the drag area and the three window buttons,
// which stay inside the right band that the runner keeps free of its own hit testing.

#include <QPoint>
#include <QWidget>
#include <functional>

namespace qj {

class Anim;
class PointerTracker;

// Minimise, maximise or close: an icon on a rounded face that fills while hovered.
class WinBtn : public QWidget {
  Q_OBJECT
public:
  WinBtn(const QString& icon, std::function<void()> onTap, bool danger = false,
         QWidget* parent = nullptr);
  bool hover() const;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString icon_;
  bool danger_;
  PointerTracker* pointer_;
  Anim* hoverAnim_;
};

// The free part of the title bar: a press and drag moves the window, a double click toggles
// maximised, a secondary click opens the system menu at the pointer.
class DragArea : public QWidget {
  Q_OBJECT
public:
  std::function<void()> onDrag;
  std::function<void()> onDoubleClick;
  std::function<void(const QPoint& globalPos)> onMenu;

  explicit DragArea(QWidget* parent = nullptr);

protected:
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;

private:
  QPoint pressAt_;
  bool pressed_ = false;
};

class TitleBar : public QWidget {
  Q_OBJECT
public:
  static constexpr int kHeight = 40;
  static constexpr int kButtonBand = 168; // the runner's title-bar test leaves this band to us

  explicit TitleBar(QWidget* parent = nullptr);
  DragArea* dragArea() const { return drag_; }
  // The three buttons; the shell names them and gives them their actions.
  WinBtn* addButton(const QString& icon, std::function<void()> onTap, bool danger = false);

private:
  DragArea* drag_;
};

} // namespace qj
