#pragma once
// A small square arrow button that steps a month back or on.
#include <QWidget>
#include <functional>

namespace qj {

class Anim;
class PointerTracker;

class StepButton : public QWidget {
  Q_OBJECT
public:
  StepButton(bool forward, std::function<void()> onTap, int side = 30, QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(side_, side_); }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  bool forward_;
  int side_;
  PointerTracker* pointer_;
  Anim* hoverAnim_;
};

} // namespace qj
