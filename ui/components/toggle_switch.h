#pragma once
// The on/off switch: a pill whose knob slides to the right end when on. Screens differ in its
// size, colours and tap feedback, so each passes its look.
#include <QWidget>
#include <functional>

namespace qj {

class Anim;
class PointerTracker;

struct SwitchLook {
  int width;
  int height;
  qreal pad;  // between the knob and the pill's edge
  qreal knob; // the knob's diameter
  int slideMs;
  // The accent pill (blue when on) with a shadowed white knob; else the ink pill whose knob
  // takes the page colour when on.
  bool accent;
  bool pressTint; // the pill darkens while pressed
};

// The settings page's switch.
inline constexpr SwitchLook kSettingsSwitch{42, 24, 3, 18, 180, false, true};
// The switch of the tax wizard's questions.
inline constexpr SwitchLook kFormSwitch{42, 24, 3, 18, 180, false, false};
// The account rows' switch (the dark flag, the personal book's business income).
inline constexpr SwitchLook kAccountSwitch{38, 22, 2.5, 17, 220, true, false};

class ToggleSwitch : public QWidget {
  Q_OBJECT
public:
  // A tap calls `onChange` with the inverted value; the owner decides what the switch shows.
  // Without `onChange` the switch only shows, and a tap goes on to the widget below it.
  ToggleSwitch(bool on, std::function<void(bool)> onChange, const SwitchLook& look,
               QWidget* parent = nullptr);
  bool isOn() const { return on_; }
  // A kept switch slides to the new state.
  void setOn(bool on);
  // 0 off .. 1 on, as drawn now.
  qreal position() const;
  QSize sizeHint() const override { return {look_.width, look_.height}; }
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  SwitchLook look_;
  bool on_;
  PointerTracker* pointer_;
  Anim* slide_;
  Anim* press_;
};

} // namespace qj
