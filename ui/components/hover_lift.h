#pragma once
// Lifts its child a few pixels while hovered; a tap anywhere runs the action.
#include <QWidget>
#include <functional>

namespace qj {

class Anim;

class HoverLift : public QWidget {
  Q_OBJECT
public:
  // The wrapper is `lift` pixels taller than its child, so the lifted child is not cut off.
  HoverLift(QWidget* child, std::function<void()> onTap, qreal lift = 3,
            Qt::CursorShape cursor = Qt::PointingHandCursor, QWidget* parent = nullptr);

  bool hover() const { return hover_; }
  // How far the child is raised now.
  qreal raised() const;
  QWidget* child() const { return child_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void resizeEvent(QResizeEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;

private:
  void place();

  QWidget* child_;
  std::function<void()> onTap_;
  qreal lift_;
  bool hover_ = false;
  bool pressed_ = false;
  Anim* anim_;
};

} // namespace qj
