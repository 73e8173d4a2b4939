#pragma once
// The switch of the settings page: a pill whose knob slides to the right end when on.

#include <QWidget>

#include <functional>

namespace qj {

class Anim;
class PointerTracker;

class SettingsSwitch : public QWidget {
  Q_OBJECT
public:
  // A tap calls `onChange` with the inverted value; the page decides what the switch shows.
  SettingsSwitch(bool on, std::function<void(bool)> onChange, QWidget* parent = nullptr);
  bool isOn() const { return on_; }
  void setOn(bool on);
  // 0 off .. 1 on, as drawn now.
  qreal position() const;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  bool on_;
  PointerTracker* pointer_;
  Anim* slide_;
  Anim* press_;
};

} // namespace qj
