/*
 * Paints a 6-pixel rounded track with either a bar filled to a fraction or, when the fraction is
 * negative, a segment 30% of the track wide that sweeps across it. A 16 ms timer moves the segment
 * and runs only while the bar is indeterminate. The default fraction of −1 makes the timer start
 * in the constructor.
 */
#include "ui/update/progress_bar.h"

#include "core/base/theme.h"
#include "ui/style/style.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace qj {

namespace {
constexpr int kHeight = 6;
constexpr int kTickMs = 16;
constexpr qreal kSegment = 0.3; // of the track, while indeterminate
} // namespace

UpdateProgressBar::UpdateProgressBar(QWidget* parent) : QWidget(parent), tick_(new QTimer(this)) {
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  connect(tick_, &QTimer::timeout, this, [this] {
    // Advances 0.012 per tick and wraps at 1.3, so one sweep takes about 108 ticks, roughly 1.7 s.
    phase_ = std::fmod(phase_ + 0.012, 1.0 + kSegment);
    update();
  });
  tick_->start(kTickMs);
}

void UpdateProgressBar::setFraction(double fraction) {
  fraction_ = fraction;
  if (fraction_ < 0) {
    if (!tick_->isActive()) {
      tick_->start(kTickMs);
    }
  } else {
    tick_->stop();
  }
  update();
}

void UpdateProgressBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF track(0, 0, width(), kHeight);
  const qreal r = kHeight / 2.0;
  QPainterPath clip;
  clip.addRoundedRect(track, r, r);
  // Clipping to the rounded track trims the segment as it enters and leaves at the ends.
  p.setClipPath(clip);
  p.fillRect(track, col(Skin::cur().subtle));
  QRectF bar;
  if (fraction_ >= 0) {
    // Out-of-range fractions are clamped: 1.5 draws a full bar and 0 draws an empty one.
    bar = QRectF(0, 0, width() * std::clamp(fraction_, 0.0, 1.0), kHeight);
  } else {
    const qreal w = width() * kSegment;
    // The left edge is (phase − 0.3) × width: at phase 0 the segment lies just left of the track,
    // and at 1.3 it lies just past the right end.
    bar = QRectF((phase_ - kSegment) * width(), 0, w, kHeight);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(col(fixed::blue)); // the light palette's blue in either scheme
  p.drawRoundedRect(bar, r, r);
}

} // namespace qj
