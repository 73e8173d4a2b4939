/*
 * Draws a segmented control of text labels on a track, with a raised fill behind the chosen label.
 * In slide mode the Anim's value is a fractional segment index, and the raised shape moves between
 * neighbouring segments. Otherwise the Anim runs from 0 to 1 and cross-fades the raised fill from
 * the previous segment to the new one. A left press and release on the same segment reports that
 * index to `onChanged`.
 */
#include "ui/components/segmented.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/motion/anim.h"
#include "ui/style/paint.h"

namespace qj {

SegmentedLook SegmentedLook::small() {
  SegmentedLook look;
  look.height = 26;
  look.padX = 10;
  look.text = 12;
  return look;
}

Segmented::Segmented(const QStringList& labels, int selected, std::function<void(int)> onChanged,
                     bool small, QWidget* parent)
    : Segmented(labels, selected, std::move(onChanged),
                small ? SegmentedLook::small() : SegmentedLook{}, parent) {}

Segmented::Segmented(const QStringList& labels, int selected, std::function<void(int)> onChanged,
                     const SegmentedLook& look, QWidget* parent)
    : QWidget(parent), labels_(labels), selected_(selected), onChanged_(std::move(onChanged)),
      look_(look), anim_(new Anim(look.changeMs, this, look.slide ? selected : 1)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  anim_->onTick = [this](qreal) { update(); };
}

// previous_ keeps the segment that fades out. onChanged_ is not called here, only on a tap.
void Segmented::setSelected(int index) {
  if (index == selected_)
    return;
  previous_ = selected_;
  selected_ = index;
  if (look_.slide)
    anim_->animateTo(index, true);
  else
    anim_->run(0, 1);
}

qreal Segmented::segmentWidth(int i) const {
  // Measured at the chosen weight, so a segment keeps its width when chosen.
  const TextStyle s = txt(look_.text, QColor(), 0, 0, true, 600);
  // labels_.value gives an empty string for an index out of range, so the width is then just the
  // padding.
  return std::ceil(textWidth(s, labels_.value(i))) + 2 * look_.padX;
}

QRectF Segmented::segmentRect(int i) const {
  if (i < 0 || i >= labels_.size())
    return {};
  // Segments sit side by side from the track's inner edge, so the x of segment i sums the widths
  // before it. For example, outer 2, trackPad 2 and widths 40 and 50 put segment 2 at 94.
  qreal x = look_.outer + look_.trackPad;
  for (int j = 0; j < i; ++j)
    x += segmentWidth(j);
  return QRectF(x, look_.outer + look_.trackPad, segmentWidth(i), look_.height);
}

int Segmented::segmentAt(QPointF pos) const {
  for (int i = 0; i < labels_.size(); ++i)
    if (segmentRect(i).contains(pos))
      return i;
  return -1;
}

QSize Segmented::sizeHint() const {
  qreal w = 0;
  for (int i = 0; i < labels_.size(); ++i)
    w += segmentWidth(i);
  const qreal around = 2 * (look_.trackPad + look_.outer);
  return QSize(int(std::ceil(w + around)), int(std::ceil(look_.height + around)));
}

void Segmented::paintRaised(QPainter& p, const QRectF& r, qreal on) const {
  const Skin& k = Skin::cur();
  const QColor fill = k.dark ? look_.raisedDark : look_.raisedLight;
  const qreal radius = look_.segmentRadius > 0 ? look_.segmentRadius : r.height() / 2;
  drawShadow(p, r, radius, withOpacity(col(k.shadow), look_.shadowOpacity * on), look_.shadowBlur,
             look_.shadowSpread, QPointF(0, look_.shadowDy));
  // Only the capsule branch fades its fill with `on`; the superellipse fill is always opaque,
  // while the shadow fades in both branches.
  if (look_.segmentRadius > 0) {
    p.fillPath(superellipse(r, radius), fill);
    return;
  }
  p.setPen(Qt::NoPen);
  p.setBrush(withOpacity(fill, on));
  p.drawRoundedRect(r, radius, radius);
}

void Segmented::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal o = look_.outer;
  const QRectF track = QRectF(rect()).adjusted(o, o, -o, -o);
  const QColor trackFill = k.dark ? look_.trackDark : look_.trackLight;
  if (look_.trackRadius > 0) {
    p.fillPath(superellipse(track, look_.trackRadius), trackFill);
  } else {
    p.setPen(Qt::NoPen);
    p.setBrush(trackFill);
    p.drawRoundedRect(track, track.height() / 2, track.height() / 2);
  }

  const auto label = [&](int i) {
    const bool chosen = i == selected_;
    drawText(
        p, segmentRect(i), Qt::AlignCenter, labels_[i],
        txt(look_.text, col(chosen ? k.ink : k.*look_.restText), 0, 0, true, chosen ? 600 : 400));
  };

  if (look_.slide) {
    // The raised segment stands between two places and takes the width of where it goes.
    const qreal at = std::clamp<qreal>(anim_->value(), 0, std::max(0, int(labels_.size()) - 1));
    const int from = int(std::floor(at));
    const qreal t = ease(Curve::easeOutCubic, at - from);
    const QRectF a = segmentRect(from);
    // At the last index b equals a, so the shape rests there. With no labels a is empty and
    // nothing raised is drawn.
    const QRectF b = segmentRect(std::min(from + 1, int(labels_.size()) - 1));
    if (!a.isEmpty()) {
      paintRaised(p,
                  QRectF(a.x() + (b.x() - a.x()) * t, a.y(),
                         a.width() + (b.width() - a.width()) * t, look_.height),
                  1);
    }
    for (int i = 0; i < labels_.size(); ++i)
      label(i);
    return;
  }

  const qreal t = anim_->eased(Curve::easeOutCubic);
  for (int i = 0; i < labels_.size(); ++i) {
    qreal on = 0;
    // With no previous segment the chosen one shows fully raised. Otherwise it fades in by t while
    // the previous one fades out by 1 - t.
    if (i == selected_)
      on = previous_ >= 0 ? t : 1;
    else if (i == previous_)
      on = 1 - t;
    if (on > 0)
      paintRaised(p, segmentRect(i), on);
    label(i);
  }
}

void Segmented::mousePressEvent(QMouseEvent* e) {
  // Only a left press records a segment; any other button sets the record to -1.
  pressed_ = e->button() == Qt::LeftButton ? segmentAt(e->position()) : -1;
}

void Segmented::mouseReleaseEvent(QMouseEvent* e) {
  const int i = e->button() == Qt::LeftButton ? segmentAt(e->position()) : -1;
  const int was = pressed_;
  pressed_ = -1;
  // A tap counts only when the press and the release land on the same segment. The copy keeps the
  // callable alive even if the call destroys this widget.
  if (i >= 0 && i == was && onChanged_) {
    auto action = onChanged_;
    action(i);
  }
}

} // namespace qj
