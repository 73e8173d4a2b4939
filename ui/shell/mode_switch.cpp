/*
 * Paints a two-half book switch and takes taps on it. The track is inset by kShadowRoom to leave
 * room for the thumb's shadow. Two bare child widgets cover the halves, and their PointerTrackers
 * call onSwitch only with the book not currently shown. A tap does not change the book itself: the
 * owner must call setBook, which moves the thumb clock and the label clock toward 0 for company or
 * 1 for personal.
 */
#include "ui/shell/mode_switch.h"

#include "ui/components/pointer_tracker.h"
#include "ui/motion/anim.h"
#include "ui/shell/frame_style.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

#include <QPainter>

namespace qj {

namespace {
constexpr int kThumbMs = 260;
constexpr int kLabelMs = 200;
constexpr qreal kRadius = 14, kThumbInset = 3, kThumbRadius = 11;
constexpr Argb kTrackDark = 0x14FFFFFF;
constexpr Argb kThumbDark = 0xFF2B3550, kThumbLight = 0xFFFFFFFF;
constexpr qreal kShadowBlur = 10, kShadowDy = 2;
constexpr qreal kLabelSize = 12.5;

// 0 stands for company and 1 for personal, for both clocks and for thumbPosition.
qreal target(BookMode b) { return b == BookMode::personal ? 1 : 0; }

} // namespace

ModeSwitch::ModeSwitch(BookMode book, std::function<void(BookMode)> onSwitch, QWidget* parent)
    : QWidget(parent), book_(book), thumb_(new Anim(kThumbMs, this, target(book))),
      label_(new Anim(kLabelMs, this, target(book))), company_(new QWidget(this)),
      personal_(new QWidget(this)) {
  // The widget is 40 px for the track plus 6 px of shadow room above and below, 52 px in all.
  setFixedHeight(kHeight + 2 * kShadowRoom);
  thumb_->onTick = [this](qreal) { update(); };
  label_->onTick = [this](qreal) { update(); };
  company_->setObjectName(QStringLiteral("shell.switchBook.company"));
  personal_->setObjectName(QStringLiteral("shell.switchBook.personal"));
  for (QWidget* half : {company_, personal_}) {
    const BookMode mine = half == company_ ? BookMode::company : BookMode::personal;
    half->setCursor(Qt::PointingHandCursor);
    auto* tracker = new PointerTracker(half);
    tracker->onTap = [this, mine, onSwitch] {
      // Tapping the current half does nothing, and an empty onSwitch is skipped.
      if (mine != book_ && onSwitch) {
        onSwitch(mine);
      }
    };
  }
}

QRectF ModeSwitch::track() const {
  return QRectF(rect()).adjusted(kShadowRoom, kShadowRoom, -kShadowRoom, -kShadowRoom);
}

qreal ModeSwitch::thumbPosition() const { return thumb_->eased(Curve::easeOutCubic); }

QRectF ModeSwitch::thumbRect() const {
  const QRectF t = track();
  // For a track 200 px wide, the thumb is 97 px wide. Its x runs from left+3 at 0 to left+100 at
  // 1, so at either end it sits 3 px from the edges of the track.
  const qreal w = t.width() / 2 - kThumbInset;
  const qreal x = t.left() + kThumbInset + (t.width() / 2 - kThumbInset) * thumbPosition();
  return QRectF(x, t.top() + kThumbInset, w, t.height() - 2 * kThumbInset);
}

QWidget* ModeSwitch::button(BookMode book) const {
  return book == BookMode::personal ? personal_ : company_;
}

void ModeSwitch::setBook(BookMode book) {
  // Setting the same book again does not restart the motion.
  if (book == book_) {
    return;
  }
  book_ = book;
  thumb_->animateTo(target(book), true);
  label_->animateTo(target(book), true);
}

void ModeSwitch::resizeEvent(QResizeEvent*) {
  const QRect t = track().toRect();
  company_->setGeometry(t.left(), t.top(), t.width() / 2, t.height());
  // The right half takes width - width/2, so an odd width leaves no gap: 201 splits into 100 and
  // 101.
  personal_->setGeometry(t.left() + t.width() / 2, t.top(), t.width() - t.width() / 2, t.height());
}

void ModeSwitch::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF t = track();
  p.setPen(Qt::NoPen);
  p.setBrush(col(k.dark ? kTrackDark : frame::kTintLight));
  p.drawRoundedRect(t, kRadius, kRadius);
  const QRectF thumb = thumbRect();
  // The shadow is drawn before the thumb so it lies beneath it.
  drawShadow(p, thumb, kThumbRadius, col(k.shadow), kShadowBlur, -1, QPointF(0, kShadowDy));
  p.setBrush(col(k.dark ? kThumbDark : kThumbLight));
  p.drawRoundedRect(thumb, kThumbRadius, kThumbRadius);
  // The label style follows the book with its own, shorter clock.
  const qreal l = label_->eased(Curve::easeOutCubic);
  const auto label = [&](const QString& text, const QRectF& half, qreal on) {
    const QColor c = frame::mixColor(col(k.muted), col(k.ink), on);
    // The label turns bold once its blend passes the midpoint.
    drawText(p, half, Qt::AlignCenter, text, txt(kLabelSize, c, 0, 0, true, on >= 0.5 ? 600 : 400));
  };
  const QRectF left(t.left(), t.top(), t.width() / 2, t.height());
  const QRectF right(t.left() + t.width() / 2, t.top(), t.width() / 2, t.height());
  // The company label is fully "on" at 0, so it uses 1 - l.
  label(QStringLiteral("企业"), left, 1 - l);
  label(QStringLiteral("个人"), right, l);
}

} // namespace qj
