#pragma once
// The button of every screen: outlined or filled, optional icon, hover tint and press scale.
#include <QWidget>
#include <functional>

namespace qj {

class Anim;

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
  };

  explicit Btn(Params params, QWidget* parent = nullptr);

  const Params& params() const { return p_; }
  void setParams(Params params);
  bool hover() const { return hover_; }
  bool pressed() const { return pressed_; }
  // Current face scale (1 at rest, 0.97 while pressed once the press animation ran).
  qreal faceScale() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void hideEvent(QHideEvent*) override;

private:
  void setHover(bool on);
  void setPressed(bool on);
  void applyCursor();

  Params p_;
  bool hover_ = false;
  bool pressed_ = false;
  Anim* hoverAnim_;
  Anim* pressAnim_;
};

} // namespace qj
