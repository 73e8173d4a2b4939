#include "ui/settings/mode_picker.h"

#include "ui/motion/anim.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

#include <QMouseEvent>
#include <QPainter>

namespace qj {

namespace {

constexpr int kTrackHeight = 34;
constexpr qreal kTrackPad = 2, kTrackRadius = 11;
constexpr Argb kTrackDark = 0x14FFFFFF, kTrackLight = 0x0A26334F;
constexpr qreal kSegmentHeight = 30, kSegmentPadX = 12, kSegmentRadius = 9;
constexpr Argb kChosenDark = 0xFF2B3550;
constexpr qreal kShadowOpacity = 0.35, kShadowBlur = 8, kShadowDy = 2, kShadowSpread = -3;
constexpr qreal kLabelSize = 11.5;
constexpr int kSlideMs = 180;

const QString kLabels[2] = {QStringLiteral("个人"), QStringLiteral("企业")};

int indexOf(BookMode m) { return m == BookMode::personal ? 0 : 1; }

TextStyle labelStyle(bool chosen) {
  const Skin& k = Skin::cur();
  return txt(kLabelSize, col(chosen ? k.ink : k.muted), 0, 0, true, chosen ? 600 : 400);
}

} // namespace

ModePicker::ModePicker(BookMode mode, std::function<void(BookMode)> onChoose, QWidget* parent)
    : QWidget(parent), mode_(mode), onChoose_(std::move(onChoose)),
      slide_(new Anim(kSlideMs, this, indexOf(mode))) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  slide_->onTick = [this](qreal) { update(); };
}

void ModePicker::setMode(BookMode mode) {
  if (mode == mode_) {
    return;
  }
  mode_ = mode;
  slide_->animateTo(indexOf(mode), true);
}

qreal ModePicker::segmentWidth(int i) const {
  // Both labels measured in the heavier weight, so a choice does not change the width.
  return std::ceil(textWidth(labelStyle(true), kLabels[i])) + 2 * kSegmentPadX;
}

QRectF ModePicker::segmentRect(BookMode m) const {
  const int i = indexOf(m);
  const qreal x = kTrackPad + (i == 0 ? 0 : segmentWidth(0));
  return QRectF(x, kTrackPad, segmentWidth(i), kSegmentHeight);
}

QSize ModePicker::sizeHint() const {
  return QSize(int(std::ceil(segmentWidth(0) + segmentWidth(1) + 2 * kTrackPad)), kTrackHeight);
}

int ModePicker::indexAt(QPointF pos) const {
  for (const BookMode m : {BookMode::personal, BookMode::company}) {
    if (segmentRect(m).contains(pos)) {
      return indexOf(m);
    }
  }
  return -1;
}

void ModePicker::mousePressEvent(QMouseEvent* e) {
  pressed_ = e->button() == Qt::LeftButton ? indexAt(e->position()) : -1;
  e->accept();
}

void ModePicker::mouseReleaseEvent(QMouseEvent* e) {
  const int at = indexAt(e->position());
  const bool tap = e->button() == Qt::LeftButton && at >= 0 && at == pressed_;
  pressed_ = -1;
  e->accept();
  if (tap && onChoose_) {
    onChoose_(at == 0 ? BookMode::personal : BookMode::company);
  }
}

void ModePicker::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(superellipse(QRectF(rect()), kTrackRadius), col(k.dark ? kTrackDark : kTrackLight));

  // The raised segment slides between the two places and takes the width of where it goes.
  const qreal t = slide_->eased(Curve::easeOutCubic);
  const QRectF a = segmentRect(BookMode::personal);
  const QRectF b = segmentRect(BookMode::company);
  const QRectF chosen(a.x() + (b.x() - a.x()) * t, a.y(), a.width() + (b.width() - a.width()) * t,
                      kSegmentHeight);
  drawShadow(p, chosen, kSegmentRadius, withOpacity(k.shadow, kShadowOpacity), kShadowBlur,
             kShadowSpread, QPointF(0, kShadowDy));
  p.fillPath(superellipse(chosen, kSegmentRadius), k.dark ? col(kChosenDark) : QColor(Qt::white));

  for (const BookMode m : {BookMode::personal, BookMode::company}) {
    drawText(p, segmentRect(m), Qt::AlignCenter, kLabels[indexOf(m)], labelStyle(m == mode_));
  }
}

} // namespace qj
