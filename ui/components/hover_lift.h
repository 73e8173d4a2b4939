#pragma once
// Lifts its child a few pixels while hovered; a tap anywhere runs the action.
#include <QWidget>
#include <functional>

namespace qj {

class Anim;
class PointerTracker;

class HoverLift : public QWidget {
  Q_OBJECT
public:
  // The wrapper is `lift` pixels taller than its child, so the lifted child is not cut off.
  HoverLift(QWidget* child, std::function<void()> onTap, qreal lift = 3,
            Qt::CursorShape cursor = Qt::PointingHandCursor, QWidget* parent = nullptr);

  bool hover() const;
  // How far the child is raised now.
  qreal raised() const;
  QWidget* child() const { return child_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void resizeEvent(QResizeEvent*) override;

private:
  void place();

  QWidget* child_;
  qreal lift_;
  PointerTracker* pointer_;
  Anim* anim_;
};

} // namespace qj
