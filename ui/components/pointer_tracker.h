#pragma once
// Hover, press and tap of one widget, tracked alike for every kit component that takes the
// pointer. Installed on the widget as its event filter.
#include <QObject>
#include <functional>

class QWidget;

namespace qj {

class PointerTracker : public QObject {
  Q_OBJECT
public:
  explicit PointerTracker(QWidget* target);

  bool hover() const { return hover_; }
  bool pressed() const { return pressed_; }

  // A completed tap (left press, then release inside without leaving in between) runs this.
  std::function<void()> onTap;
  // Whether a press is taken while there is no action; a press not taken goes on to the parent.
  bool pressWithoutTap = true;
  // Called on each change of the state.
  std::function<void(bool)> onHover, onPressed;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void setHover(bool on);
  void setPressed(bool on);

  QWidget* target_;
  bool hover_ = false;
  bool pressed_ = false;
  bool holding_ = false; // the press was taken and the button is still down
};

} // namespace qj
