#pragma once
// The frame's entrance when a shell is created: it fades in while growing from 98.6 % to its
// full size about its centre. Plays once, then leaves the widget alone.

#include <QGraphicsEffect>
#include <functional>

namespace qj {

class Anim;

class LaunchFade : public QGraphicsEffect {
  Q_OBJECT
public:
  static constexpr int kMs = 360;
  static constexpr qreal kStartScale = 0.986;

  // Installs itself on `target` and starts; removes itself at the end and runs `onDone`.
  static void play(QWidget* target, std::function<void()> onDone = {});

  qreal progress() const;
  qreal opacity() const;
  qreal scale() const;

protected:
  void draw(QPainter* painter) override;

private:
  explicit LaunchFade(QWidget* target);
  Anim* anim_;
};

} // namespace qj
