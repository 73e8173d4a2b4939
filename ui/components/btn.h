#pragma once
// The button of every screen: outlined or filled, optional icon, hover tint and press scale.
#include <QWidget>
#include <functional>

namespace qj {

class Anim;
class PointerTracker;

class Btn : public QWidget {
  Q_OBJECT
public:
  struct Params {
    QString label = {};
    QString icon = {};                // icon name; empty: none
    std::function<void()> onTap = {}; // none: the button does nothing and keeps the arrow cursor
    bool primary = false;
    bool small = false;
    bool danger = false;
    bool text = false; // no outline until hovered: a text button beside a main one
  };

  explicit Btn(Params params, QWidget* parent = nullptr);

  const Params& params() const { return p_; }
  void setParams(Params params);
  bool hover() const;
  bool pressed() const;
  // Current face scale (1 at rest, 0.97 while pressed once the press animation ran).
  qreal faceScale() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  void applyAction();

  Params p_;
  PointerTracker* pointer_;
  Anim* hoverAnim_;
  Anim* pressAnim_;
};

} // namespace qj
