/*
 * Shows a picture code clipped to a rounded white box of fixed size, or a spinner until setPicture
 * is first called; a tap runs the given callback. The spin animation runs forever only to drive
 * repaints, and setPicture stops it.
 */
#include "ui/login/captcha_box.h"

#include "ui/components/pointer_tracker.h"
#include "ui/components/spinner.h"
#include "ui/motion/anim.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

#include <QPainter>
#include <QTime>

namespace qj {

namespace {
constexpr int kWidth = 132, kHeight = 42;
constexpr qreal kRadius = 10;
constexpr qreal kSpinner = 14, kSpinnerStroke = 2;
constexpr int kSpinTurnMs = 900;
} // namespace

CaptchaBox::CaptchaBox(std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), pointer_(new PointerTracker(this)), spin_(new Anim(kSpinTurnMs, this)) {
  setFixedSize(kWidth, kHeight);
  setCursor(Qt::PointingHandCursor);
  setToolTip(QStringLiteral("看不清？点击换一张"));
  pointer_->onTap = std::move(onTap);
  spin_->onTick = [this](qreal) { update(); };
  spin_->runForever();
}

void CaptchaBox::setPicture(const QByteArray& bytes) {
  // This is set even when decoding fails, so bad bytes leave an empty white box instead of the
  // spinner.
  havePicture_ = true;
  image_ = QImage::fromData(bytes);
  spin_->stop();
  update();
}

void CaptchaBox::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  const QPainterPath shape = superellipse(r, kRadius);
  p.fillPath(shape, Qt::white);
  if (!havePicture_) {
    // The spinner's angle comes from the wall clock, not from the animation's value: 450 ms into
    // the 900-ms turn it is half way round.
    const qreal turn =
        (QTime::currentTime().msecsSinceStartOfDay() % kSpinTurnMs) / qreal(kSpinTurnMs);
    paintSpinner(
        p, QRectF(width() / 2.0 - kSpinner / 2, height() / 2.0 - kSpinner / 2, kSpinner, kSpinner),
        col(k.muted), kSpinnerStroke, turn);
  } else if (!image_.isNull()) {
    p.save();
    p.setClipPath(shape);
    // The picture is scaled to fit, kept in proportion and centred: a 100×40 picture in the 131×41
    // rect becomes 102.5×41.
    const QSizeF s = QSizeF(image_.size()).scaled(r.size(), Qt::KeepAspectRatio);
    p.drawImage(QRectF(r.center() - QPointF(s.width() / 2, s.height() / 2), s), image_);
    p.restore();
  }
  // The border is drawn last so it lies over the picture's edge.
  p.setPen(QPen(col(k.line), 1));
  p.setBrush(Qt::NoBrush);
  p.drawPath(shape);
}

} // namespace qj
