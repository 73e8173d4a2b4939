/*
 * Provides the easing curves and Anim, a clock that runs value_ through a QVariantAnimation made
 * anew for each run and reports every frame through onTick. Every Anim enters a process-wide set,
 * so setInstant can finish the running ones, and anyRunning and whenResting can wait for them.
 * forever_ marks clocks that bounce between 0 and 1; these are left out of that wait. start is the
 * one path for a run, and finishNow settles a clock at its target, or at 0.5 when it runs forever.
 */
#include "ui/motion/anim.h"

#include <QSet>
#include <QTimer>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

namespace qj {

namespace {

bool gInstant = false;

// A function-local static, built on first use, so it exists before the first Anim registers.
QSet<Anim*>& live() {
  static QSet<Anim*> set;
  return set;
}

// Cubic Bézier easing through (0,0), (x1,y1), (x2,y2), (1,1), solved for x by bisection.
qreal bezier(qreal x1, qreal y1, qreal x2, qreal y2, qreal x) {
  const auto coord = [](qreal a, qreal b, qreal t) {
    const qreal u = 1 - t;
    return 3 * u * u * t * a + 3 * u * t * t * b + t * t * t;
  };
  qreal lo = 0, hi = 1, t = x;
  // Forty halvings narrow t to an interval of 2^-40. This relies on the x coordinate rising with
  // t, which holds for the control points used here.
  for (int i = 0; i < 40; ++i) {
    t = (lo + hi) / 2;
    if (coord(x1, x2, t) < x)
      lo = t;
    else
      hi = t;
  }
  return coord(y1, y2, t);
}

} // namespace

qreal ease(Curve c, qreal t) {
  // Written this way so NaN also yields 0.
  if (!(t > 0))
    return 0;
  if (t >= 1)
    return 1;
  switch (c) {
  case Curve::linear:
    return t;
  case Curve::easeOutCubic: {
    const qreal u = 1 - t;
    return 1 - u * u * u;
  }
  case Curve::easeInCubic:
    return t * t * t;
  case Curve::easeInOut:
    return bezier(0.42, 0, 0.58, 1, t);
  }
  return t;
}

Anim::Anim(int durationMs, QObject* parent, qreal initial)
    : QObject(parent), duration_(durationMs), value_(initial), target_(initial) {
  live().insert(this);
}

Anim::~Anim() { live().remove(this); }

bool Anim::running() const { return anim_ && anim_->state() == QAbstractAnimation::Running; }

void Anim::stop() {
  forever_ = false;
  if (anim_) {
    anim_->stop();
    anim_->deleteLater();
  }
}

void Anim::jumpTo(qreal v) {
  stop();
  value_ = target_ = v;
  if (onTick)
    onTick(value_);
}

void Anim::animateTo(qreal target, bool scaled) {
  // For example, duration 300 ms and a run from 0.6 to 0 takes round(300 × 0.6) = 180 ms.
  // Distances above 1 are capped at the full duration.
  const int ms = scaled ? int(std::round(duration_ * std::min<qreal>(1, std::abs(target - value_))))
                        : duration_;
  start(value_, target, ms);
}

void Anim::run(qreal from, qreal to) { start(from, to, duration_); }

void Anim::runForever() {
  forever_ = true;
  if (gInstant) {
    finishNow();
    return;
  }
  start(value_, value_ >= 1 ? 0 : 1, duration_);
  forever_ = true;
}

void Anim::finishNow() {
  if (anim_) {
    anim_->stop();
    anim_->deleteLater();
  }
  if (forever_) {
    forever_ = false;
    value_ = target_ = 0.5;
    if (onTick)
      onTick(value_);
    return;
  }
  value_ = target_;
  if (onTick)
    onTick(value_);
  if (onDone)
    onDone();
}

void Anim::start(qreal from, qreal to, int ms) {
  // stop() clears forever_, so it is saved and restored to keep a bouncing clock bouncing.
  const bool keepForever = forever_;
  stop();
  forever_ = keepForever;
  value_ = from;
  target_ = to;
  if (gInstant || ms <= 0) {
    finishNow();
    return;
  }
  auto* a = new QVariantAnimation(this);
  anim_ = a;
  a->setDuration(ms);
  a->setStartValue(from);
  a->setEndValue(to);
  connect(a, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
    value_ = v.toReal();
    if (onTick)
      onTick(value_);
  });
  // The value snaps to the exact target before a forever clock turns round or onDone runs.
  connect(a, &QVariantAnimation::finished, this, [this, a] {
    a->deleteLater();
    value_ = target_;
    if (forever_) {
      start(value_, value_ >= 1 ? 0 : 1, duration_);
      return;
    }
    if (onDone)
      onDone();
  });
  a->start();
}

void Anim::setInstant(bool on) {
  gInstant = on;
  if (!on)
    return;
  // Iterates a copy, because onDone may create or destroy clocks; the contains check skips any
  // destroyed meanwhile.
  const QSet<Anim*> running = live();
  for (Anim* a : running)
    if (live().contains(a) && a->running())
      a->finishNow();
}

bool Anim::instant() { return gInstant; }

bool Anim::anyRunning() {
  const QSet<Anim*>& all = live();
  return std::any_of(all.cbegin(), all.cend(),
                     [](const Anim* a) { return a->running() && !a->forever_; });
}

void Anim::whenResting(QObject* context, std::function<void()> run) {
  if (!anyRunning()) {
    run();
    return;
  }
  // The timer is a child of context, so if context dies first, run is never called.
  auto* check = new QTimer(context);
  check->setInterval(kRestCheckMs);
  QObject::connect(check, &QTimer::timeout, check, [check, run = std::move(run)] {
    if (anyRunning()) {
      return;
    }
    check->stop();
    check->deleteLater();
    run();
  });
  check->start();
}

} // namespace qj
