#include "ui/components/segmented.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/motion/anim.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

namespace qj {

namespace {

constexpr int kChangeMs = 240;
constexpr qreal kTrackPad = 3;
// Room around the track for the selected segment's shadow.
constexpr qreal kOuter = 4;
constexpr Argb kSlate = 0xFF26334F;

qreal segHeight(bool small) { return small ? 26 : 30; }
qreal segPadX(bool small) { return small ? 10 : 14; }
qreal textSize(bool small) { return small ? 12 : 13; }

} // namespace

Segmented::Segmented(const QStringList& labels, int selected, std::function<void(int)> onChanged,
                     bool small, QWidget* parent)
    : QWidget(parent), labels_(labels), selected_(selected), onChanged_(std::move(onChanged)),
      small_(small), anim_(new Anim(kChangeMs, this, 1)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  anim_->onTick = [this](qreal) { update(); };
}

void Segmented::setSelected(int index) {
  if (index == selected_)
    return;
  previous_ = selected_;
  selected_ = index;
  anim_->run(0, 1);
}

qreal Segmented::segmentWidth(int i) const {
  // Measured at the selected weight, so a segment keeps its width when chosen.
  const TextStyle s = txt(textSize(small_), QColor(), 0, 0, true, 600);
  return std::ceil(textWidth(s, labels_.value(i))) + 2 * segPadX(small_);
}

QRectF Segmented::segmentRect(int i) const {
  if (i < 0 || i >= labels_.size())
    return {};
  qreal x = kOuter + kTrackPad;
  for (int j = 0; j < i; ++j)
    x += segmentWidth(j);
  return QRectF(x, kOuter + kTrackPad, segmentWidth(i), segHeight(small_));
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
  return QSize(int(std::ceil(w + 2 * (kTrackPad + kOuter))),
               int(std::ceil(segHeight(small_) + 2 * (kTrackPad + kOuter))));
}

void Segmented::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF track = QRectF(rect()).adjusted(kOuter, kOuter, -kOuter, -kOuter);
  p.setPen(Qt::NoPen);
  p.setBrush(k.dark ? withOpacity(0xFFFFFFFF, 0.10) : withOpacity(kSlate, 0.06));
  p.drawRoundedRect(track, track.height() / 2, track.height() / 2);

  const qreal t = anim_->eased(Curve::easeOutCubic);
  const QColor fill = k.dark ? withOpacity(0xFFFFFFFF, 0.20) : QColor(Qt::white);
  for (int i = 0; i < labels_.size(); ++i) {
    const QRectF r = segmentRect(i);
    qreal on = 0;
    if (i == selected_)
      on = previous_ >= 0 ? t : 1;
    else if (i == previous_)
      on = 1 - t;
    if (on > 0) {
      const qreal radius = r.height() / 2;
      drawShadow(p, r, radius, withOpacity(col(k.shadow), 0.5 * on), 10, -4, QPointF(0, 3));
      p.setPen(Qt::NoPen);
      p.setBrush(withOpacity(fill, on));
      p.drawRoundedRect(r, radius, radius);
    }
    const bool chosen = i == selected_;
    drawText(p, r, Qt::AlignCenter, labels_[i],
             txt(textSize(small_), col(chosen ? k.ink : k.sub), 0, 0, true, chosen ? 600 : 400));
  }
}

void Segmented::mousePressEvent(QMouseEvent* e) {
  pressed_ = e->button() == Qt::LeftButton ? segmentAt(e->position()) : -1;
}

void Segmented::mouseReleaseEvent(QMouseEvent* e) {
  const int i = e->button() == Qt::LeftButton ? segmentAt(e->position()) : -1;
  const int was = pressed_;
  pressed_ = -1;
  if (i >= 0 && i == was && onChanged_) {
    auto action = onChanged_;
    action(i);
  }
}

} // namespace qj
