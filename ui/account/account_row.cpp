#include "ui/account/account_row.h"

#include "ui/components/pointer_tracker.h"
#include "ui/icons.h"
#include "ui/motion/anim.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

#include <QPainter>

namespace qj {

namespace {

constexpr int kRowHeight = 46;
constexpr int kRowPadX = 10;
constexpr qreal kRowRadius = 12;
constexpr qreal kIcon = 16, kIconGap = 12;
constexpr qreal kLabelSize = 13, kValueSize = 12;
constexpr qreal kTrailingGap = 8;
constexpr qreal kChevron = 15, kChevronGap = 4;
constexpr int kHoverMs = 120;
constexpr Argb kHoverDark = 0x0FFFFFFF, kHoverLight = 0x061A2233;

constexpr int kSwitchW = 38, kSwitchH = 22;
constexpr qreal kSwitchPad = 2.5, kKnob = 17;
constexpr int kSwitchMs = 220;
constexpr Argb kTrackOn = 0xFF5B8DE8, kTrackOffDark = 0x22FFFFFF, kTrackOffLight = 0x1426334F;
constexpr qreal kKnobShadowOpacity = 0.18, kKnobShadowBlur = 4, kKnobShadowDy = 1;

QColor mix(const QColor& a, const QColor& b, qreal t) {
  return QColor::fromRgbF(
      a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
      a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

} // namespace

AccountSwitch::AccountSwitch(bool on, std::function<void(bool)> onChange, QWidget* parent)
    : QWidget(parent), on_(on), pointer_(new PointerTracker(this)),
      slide_(new Anim(kSwitchMs, this, on ? 1 : 0)) {
  setFixedSize(kSwitchW, kSwitchH);
  slide_->onTick = [this](qreal) { update(); };
  if (onChange) {
    setCursor(Qt::PointingHandCursor);
    pointer_->onTap = [this, onChange] { onChange(!on_); };
  } else {
    // It only shows: a tap goes on to the row below it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
}

void AccountSwitch::setOn(bool on) {
  if (on == on_) {
    return;
  }
  on_ = on;
  slide_->animateTo(on ? 1 : 0, true);
}

qreal AccountSwitch::position() const { return slide_->eased(Curve::easeOutCubic); }

QSize AccountSwitch::sizeHint() const { return QSize(kSwitchW, kSwitchH); }

void AccountSwitch::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal t = position();
  const QRectF track(0, 0, kSwitchW, kSwitchH);
  p.setPen(Qt::NoPen);
  p.setBrush(mix(col(k.dark ? kTrackOffDark : kTrackOffLight), col(kTrackOn), t));
  p.drawRoundedRect(track, kSwitchH / 2.0, kSwitchH / 2.0);
  const qreal travel = kSwitchW - 2 * kSwitchPad - kKnob;
  const QRectF knob(kSwitchPad + travel * t, kSwitchPad, kKnob, kKnob);
  drawShadow(p, knob, kKnob / 2, QColor(0, 0, 0, int(255 * kKnobShadowOpacity)), kKnobShadowBlur, 0,
             QPointF(0, kKnobShadowDy));
  p.setBrush(Qt::white);
  p.drawEllipse(knob);
}

AccountRowWidget::AccountRowWidget(Params params, QWidget* parent)
    : QWidget(parent), p_(std::move(params)), pointer_(new PointerTracker(this)),
      hoverAnim_(new Anim(kHoverMs, this)) {
  setFixedHeight(kRowHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (p_.trailing) {
    p_.trailing->setParent(this);
  }
  hoverAnim_->onTick = [this](qreal) { update(); };
  pointer_->onHover = [this](bool on) { hoverAnim_->animateTo(on ? 1 : 0, true); };
  pointer_->onTap = p_.action;
  setCursor(p_.action ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void AccountRowWidget::setValue(std::optional<QString> v) {
  if (v != p_.value) {
    p_.value = std::move(v);
    update();
  }
}

bool AccountRowWidget::hover() const { return pointer_->hover(); }

QSize AccountRowWidget::sizeHint() const { return QSize(400, kRowHeight); }
QSize AccountRowWidget::minimumSizeHint() const { return QSize(200, kRowHeight); }

void AccountRowWidget::resizeEvent(QResizeEvent*) {
  if (p_.trailing) {
    const QSize s = p_.trailing->sizeHint();
    p_.trailing->setGeometry(width() - kRowPadX - s.width(), (height() - s.height()) / 2, s.width(),
                             s.height());
  }
}

void AccountRowWidget::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Only rows that act show the hover fill.
  const qreal h = p_.action ? hoverAnim_->eased(Curve::easeOutCubic) : 0;
  if (h > 0) {
    p.fillPath(superellipse(QRectF(rect()), kRowRadius),
               withOpacity(k.dark ? kHoverDark : kHoverLight, h));
  }
  const QColor iconColor = col(p_.danger ? k.red : k.muted);
  qreal x = kRowPadX;
  paintIcon(p, p_.icon, QRectF(x, (height() - kIcon) / 2, kIcon, kIcon), iconColor);
  x += kIcon + kIconGap;
  const TextStyle label = txt(kLabelSize, col(p_.danger ? k.red : k.ink), 0, 0, true, 500);
  const qreal labelW = textWidth(label, p_.label);

  qreal right = width() - kRowPadX;
  if (p_.trailing) {
    right -= p_.trailing->width() + kTrailingGap;
  } else if (p_.action) {
    paintIcon(p, QStringLiteral("chevron_right"),
              QRectF(right - kChevron, (height() - kChevron) / 2, kChevron, kChevron),
              withOpacity(k.muted, 0.8));
    right -= kChevron + kChevronGap;
  }
  drawText(p, QRectF(x, 0, std::min(labelW + 1, right - x), height()),
           Qt::AlignLeft | Qt::AlignVCenter, p_.label, label);
  if (p_.value) {
    const qreal left = x + labelW + kIconGap;
    drawText(p, QRectF(left, 0, std::max<qreal>(right - left, 0), height()),
             Qt::AlignRight | Qt::AlignVCenter, *p_.value, txt(kValueSize, col(k.muted)));
  }
}

} // namespace qj
