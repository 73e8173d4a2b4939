#pragma once
// An on/off switch: a rounded 42 x 24 track with an 18-pixel knob that slides over 180 ms.
#include <QWidget>
#include <functional>

namespace qj {

class Anim;
class PointerTracker;

class ToggleSwitch : public QWidget {
  Q_OBJECT
public:
  ToggleSwitch(bool on, std::function<void()> onTap, QWidget* parent = nullptr);
  bool isOn() const { return on_; }
  // A kept switch slides to the new state.
  void setOn(bool on);
  QSize sizeHint() const override { return {42, 24}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  bool on_;
  PointerTracker* pointer_;
  Anim* anim_; // 0 off, 1 on
};

} // namespace qj
