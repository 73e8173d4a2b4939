/*
 * Paints three form parts. The first is text wrapped to its width, whose height follows that
 * width. The second is an error line that animates its height between an empty gap and the height
 * of its wrapped message. The third is a full-width submit button that cross-fades its label into
 * a turning spinner while busy. ErrorLine measures its message with WrapText::heightFor, so both
 * use the same wrapping and line box.
 */
#include "ui/components/form_parts.h"

#include "ui/components/glass.h"
#include "ui/components/pointer_tracker.h"
#include "ui/icons.h"
#include "ui/motion/anim.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qj {

namespace {

constexpr qreal kErrorIcon = 13;
constexpr qreal kErrorGap = 6;
constexpr qreal kErrorText = 11.5;
constexpr int kErrorMs = 200;

constexpr int kSubmitHeight = 46;
constexpr qreal kSubmitRadius = 16;
constexpr qreal kSubmitText = 13.5;
constexpr qreal kSpinnerSide = 17;
constexpr qreal kSpinnerStroke = 2;
constexpr int kSubmitFadeMs = 180;
constexpr int kSpinTurnMs = 900;

// The current skin's red is read on each call, so a skin change is picked up.
TextStyle errorStyle() { return txt(kErrorText, col(Skin::cur().red), 1.4); }

} // namespace

WrapText::WrapText(const QString& text, const TextStyle& style, Argb Skin::*role, Room room,
                   QWidget* parent)
    : QWidget(parent), text_(text), style_(style), role_(role), room_(room) {
  QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
  sp.setHeightForWidth(true);
  setSizePolicy(sp);
}

void WrapText::setText(const QString& text) {
  if (text == text_) {
    return;
  }
  text_ = text;
  // The height for a width depends on the text, so the layout must ask again.
  updateGeometry();
  update();
}

qreal WrapText::heightFor(const QString& text, const TextStyle& style, qreal width) {
  return wrapText(style, text, width).size() * style.lineBox();
}

int WrapText::heightForWidth(int w) const {
  if (room_ == Room::ink) {
    // Width and line count are held at one or more, so empty text still reserves one line's block
    // height.
    const auto lines = int(wrapText(style_, text_, std::max(1, w)).size());
    return int(std::ceil(style_.blockHeight(std::max(1, lines))));
  }
  return int(std::ceil(heightFor(text_, style_, w)));
}

QSize WrapText::sizeHint() const {
  if (room_ == Room::ink) {
    constexpr qreal kHintWidth = 240;
    // Long text hints at most 240 wide: text measuring 600 asks for 240 and for the height of its
    // lines wrapped at that width, instead of one long line.
    const int w = int(std::ceil(std::min(kHintWidth, textWidth(style_, text_))));
    return QSize(w, heightForWidth(w));
  }
  const int w = int(std::ceil(textWidth(style_, text_)));
  return QSize(w, heightForWidth(w));
}

QSize WrapText::minimumSizeHint() const {
  return QSize(0, int(std::ceil(room_ == Room::ink ? style_.blockHeight(1) : style_.lineBox())));
}

void WrapText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  // A null role keeps the style's own colour; otherwise the colour comes from the current skin at
  // each paint.
  const TextStyle s = style_.withColor(role_ ? col(Skin::cur().*role_) : style_.color);
  if (room_ == Room::ink) {
    const qreal room = s.inkOverflow();
    drawText(p, QRectF(rect()).adjusted(0, room, 0, -room), Qt::AlignLeft | Qt::AlignTop,
             wrapText(s, text_, std::max(1, width())).join(u'\n'), s);
    return;
  }
  const QStringList ls = wrapText(s, text_, width());
  drawText(p, QRectF(0, 0, width(), ls.size() * s.lineBox()), Qt::AlignLeft | Qt::AlignTop,
           ls.join(QLatin1Char('\n')), s);
}

ErrorLine::ErrorLine(qreal emptyHeight, QWidget* parent)
    : QWidget(parent), emptyHeight_(emptyHeight), from_(emptyHeight), to_(emptyHeight),
      anim_(new Anim(kErrorMs, this, 1)) {
  setObjectName(QStringLiteral("errorLine"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Each frame asks the layout for a new size, and sizeHint supplies the interpolated height.
  anim_->onTick = [this](qreal) { updateGeometry(); };
}

qreal ErrorLine::targetHeight() const {
  if (!error_) {
    return emptyHeight_;
  }
  const TextStyle s = errorStyle();
  // This is the same text width paintEvent wraps to, held at one or more; the height never drops
  // below the icon.
  const qreal textW = std::max<qreal>(width() - kErrorIcon - kErrorGap, 1);
  return std::max(kErrorIcon, WrapText::heightFor(*error_, s, textW));
}

void ErrorLine::retarget() {
  const qreal target = targetHeight();
  if (std::abs(target - to_) < 0.5) {
    return;
  }
  // Starting from the height shown now keeps a new error from jumping mid-animation: going from 0
  // to 20, at eased 0.5 the next run restarts from 10. At construction from_ equals to_, so the
  // first run starts at the empty height.
  from_ = from_ + (to_ - from_) * anim_->eased(Curve::easeOutCubic);
  to_ = target;
  anim_->run(0, 1);
  updateGeometry();
}

void ErrorLine::setError(const std::optional<QString>& error) {
  if (error == error_) {
    return;
  }
  error_ = error;
  retarget();
  update();
}

void ErrorLine::resizeEvent(QResizeEvent*) {
  // The wrapped height depends on the width: follow it without animating.
  if (!anim_->running()) {
    to_ = from_ = targetHeight();
    updateGeometry();
  }
}

QSize ErrorLine::sizeHint() const {
  // Width 200 is only a hint; the fixed vertical policy makes the layout take this interpolated
  // height.
  const qreal h = from_ + (to_ - from_) * anim_->eased(Curve::easeOutCubic);
  return QSize(200, int(std::ceil(h)));
}

void ErrorLine::paintEvent(QPaintEvent*) {
  if (!error_) {
    return;
  }
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor red = col(Skin::cur().red);
  const TextStyle s = errorStyle();
  // The icon sits on the first line.
  const qreal iconTop = (std::min(s.lineBox(), qreal(height())) - kErrorIcon) / 2;
  // While the line is still opening, the first line box is capped at the current height, and the
  // icon's top is held at 0 or below.
  paintIcon(p, QStringLiteral("error_outline"),
            QRectF(0, std::max<qreal>(iconTop, 0), kErrorIcon, kErrorIcon), red);
  const qreal x = kErrorIcon + kErrorGap;
  const QStringList ls = wrapText(s, *error_, width() - x);
  drawText(p, QRectF(x, 0, width() - x, ls.size() * s.lineBox()), Qt::AlignLeft | Qt::AlignTop,
           ls.join(QLatin1Char('\n')), s);
}

SubmitButton::SubmitButton(const QString& label, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), label_(label), pointer_(new PointerTracker(this)),
      fade_(new Anim(kSubmitFadeMs, this)), spin_(new Anim(kSpinTurnMs, this)) {
  setFixedHeight(kSubmitHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::NoFocus);
  pointer_->onTap = std::move(onTap);
  fade_->onTick = [this](qreal) { update(); };
  spin_->onTick = [this](qreal) { update(); };
}

void SubmitButton::setBusy(bool busy) {
  if (busy == busy_) {
    return;
  }
  busy_ = busy;
  fade_->animateTo(busy ? 1 : 0, true);
  // The clock only drives the frames; the angle follows the time.
  if (busy) {
    spinTime_.start();
    spin_->runForever();
  } else {
    // spinTime_ stays valid after stop, so the fade ticks keep repainting a spinner that still
    // turns while it fades out.
    spin_->stop();
  }
  update();
}

void paintSpinner(QPainter& p, const QRectF& box, const QColor& color, qreal stroke, qreal turn) {
  p.save();
  QPen pen(color, stroke);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // The box is inset by half the stroke so the pen stays inside it. Angles are in sixteenths of a
  // degree, and a start of −turn × 360° moves the arc clockwise as turn grows; for example, turn
  // 0.25 starts at −1440.
  const QRectF r = box.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
  // A three-quarter arc that turns.
  p.drawArc(r, int(-turn * 360 * 16), 270 * 16);
  p.restore();
}

void SubmitButton::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(col(k.ink));
  p.drawRoundedRect(QRectF(rect()), kSubmitRadius, kSubmitRadius);
  const qreal f = fade_->eased(Curve::easeInOut);
  const QColor on = col(k.bgTop);
  // Cross-fade: the label is drawn at opacity 1 − f and the spinner at f, and each is skipped when
  // fully transparent.
  if (f < 1) {
    p.setOpacity(1 - f);
    drawText(p, QRectF(rect()), Qt::AlignCenter, label_, txt(kSubmitText, on, 0, 0, true, 600));
  }
  if (f > 0) {
    p.setOpacity(f);
    const QRectF box(width() / 2.0 - kSpinnerSide / 2, height() / 2.0 - kSpinnerSide / 2,
                     kSpinnerSide, kSpinnerSide);
    // Turn is the elapsed time modulo one 900 ms revolution, so 1350 ms gives 0.5; before the
    // first busy state it is 0.
    const qreal turn =
        spinTime_.isValid() ? (spinTime_.elapsed() % kSpinTurnMs) / qreal(kSpinTurnMs) : 0;
    paintSpinner(p, box, on, kSpinnerStroke, turn);
  }
}

} // namespace qj
