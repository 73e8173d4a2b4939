#pragma once
// The one animation helper: a clock over QVariantAnimation, the curves used everywhere, and a
// switch that makes every animation jump to its end (tests and screenshots).
#include <QObject>
#include <QPointer>
#include <functional>

class QVariantAnimation;

namespace qj {

enum class Curve { linear, easeOutCubic, easeInCubic, easeInOut };

// The curve applied to a progress value; the input is clamped to 0..1.
qreal ease(Curve c, qreal t);

// A value that runs from one number to another over a duration. `value()` is the raw (linear)
// position; users apply the curve they need, so one clock can drive different curves.
class Anim : public QObject {
  Q_OBJECT
public:
  Anim(int durationMs, QObject* parent, qreal initial = 0);
  ~Anim() override;

  qreal value() const { return value_; }
  qreal eased(Curve c) const { return ease(c, value_); }
  int duration() const { return duration_; }
  bool running() const;

  // Runs from the current value to `target`; the time is the full duration scaled by the
  // distance when `scaled` (for reversing half-way), else the full duration.
  void animateTo(qreal target, bool scaled = false);
  // Runs from `from` to `to`.
  void run(qreal from, qreal to);
  void stop();
  void jumpTo(qreal v);
  // Repeats from 0 to 1 and back without end.
  void runForever();

  std::function<void(qreal)> onTick; // each frame, with value()
  std::function<void()> onDone;      // once the run reached its target

  // Every animation jumps to its end while this is on; switching it on finishes the running
  // ones. A clock that runs forever then rests at its mid value.
  static void setInstant(bool on);
  static bool instant();

  // Whether any clock is running, leaving out those that run forever (they never rest).
  static bool anyRunning();
  // Runs `run` once no clock runs any more (at once when none does), while `context` lives;
  // looked at every kRestCheckMs. For work that would hold up the frames of an animation.
  static constexpr int kRestCheckMs = 50;
  static void whenResting(QObject* context, std::function<void()> run);

private:
  void start(qreal from, qreal to, int ms);
  void finishNow();

  int duration_;
  qreal value_;
  qreal target_ = 0;
  bool forever_ = false;
  QPointer<QVariantAnimation> anim_;
};

} // namespace qj
