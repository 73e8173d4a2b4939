#include "ui/components/btn.h"

#include <QMouseEvent>
#include <QPainter>

#include "ui/icons.h"
#include "ui/motion/anim.h"
#include "ui/paint.h"
#include "ui/style.h"

namespace qj {

namespace {

constexpr int kFillMs = 180;
constexpr int kPressMs = 90;
constexpr qreal kPressScale = 0.97;
constexpr qreal kGap = 6;

struct Metrics {
  qreal height, padX, radius, textSize, iconSize;
};
Metrics metrics(bool small) {
  return small ? Metrics{30, 12, 12, 12, 14} : Metrics{36, 16, 16, 13.5, 16};
}

// Hover tint of outlined buttons: dark on light, light on dark.
QColor hoverTint(const Skin& k) {
  return k.dark ? withOpacity(0xFFFFFFFF, 0.07) : withOpacity(k.ink, 0.05);
}

} // namespace

Btn::Btn(Params params, QWidget* parent)
    : QWidget(parent), p_(std::move(params)), hoverAnim_(new Anim(kFillMs, this)),
      pressAnim_(new Anim(kPressMs, this)) {
  setAttribute(Qt::WA_Hover);
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  hoverAnim_->onTick = [this](qreal) { update(); };
  pressAnim_->onTick = [this](qreal) { update(); };
  applyCursor();
}

void Btn::setParams(Params params) {
  p_ = std::move(params);
  applyCursor();
  updateGeometry();
  update();
}

void Btn::applyCursor() { setCursor(p_.onTap ? Qt::PointingHandCursor : Qt::ArrowCursor); }

qreal Btn::faceScale() const { return 1 - (1 - kPressScale) * pressAnim_->value(); }

QSize Btn::sizeHint() const {
  const Metrics m = metrics(p_.small);
  qreal w = textWidth(txt(m.textSize, QColor(), 0, 0, true, 500), p_.label);
  if (!p_.icon.isEmpty())
    w += m.iconSize + (p_.label.isEmpty() ? 0 : kGap);
  return QSize(int(std::ceil(w + 2 * m.padX)), int(m.height));
}

void Btn::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  const Metrics m = metrics(p_.small);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect());
  const qreal s = faceScale();
  p.translate(r.center());
  p.scale(s, s);
  p.translate(-r.center());

  QColor textColor, iconColor;
  const QPainterPath face = superellipse(r, m.radius);
  if (p_.primary) {
    p.fillPath(face, col(p_.danger ? k.red : k.ink));
    textColor = iconColor = p_.danger ? QColor(Qt::white) : col(k.onInk());
  } else {
    if (hoverAnim_->value() > 0)
      p.fillPath(face, withOpacity(hoverTint(k), hoverAnim_->eased(Curve::easeOutCubic)));
    p.setPen(QPen(col(k.line), 1));
    p.drawPath(superellipse(r.adjusted(0.5, 0.5, -0.5, -0.5), m.radius - 0.5));
    textColor = col(p_.danger ? k.red : k.ink);
    iconColor = col(k.sub);
  }

  const TextStyle ts = txt(m.textSize, textColor, 0, 0, true, 500);
  const qreal tw = textWidth(ts, p_.label);
  const bool icon = !p_.icon.isEmpty();
  const qreal contentW = tw + (icon ? m.iconSize + (p_.label.isEmpty() ? 0 : kGap) : 0);
  qreal x = r.center().x() - contentW / 2;
  if (icon) {
    paintIcon(p, p_.icon, QRectF(x, r.center().y() - m.iconSize / 2, m.iconSize, m.iconSize),
              iconColor);
    x += m.iconSize + kGap;
  }
  if (!p_.label.isEmpty())
    drawText(p, QRectF(x, r.top(), r.right() - x, r.height()), Qt::AlignLeft | Qt::AlignVCenter,
             p_.label, ts);
}

void Btn::setHover(bool on) {
  if (hover_ == on)
    return;
  hover_ = on;
  hoverAnim_->animateTo(on ? 1 : 0, true);
}

void Btn::setPressed(bool on) {
  if (pressed_ == on)
    return;
  pressed_ = on;
  pressAnim_->animateTo(on ? 1 : 0, true);
}

void Btn::enterEvent(QEnterEvent*) { setHover(true); }

void Btn::leaveEvent(QEvent*) {
  setHover(false);
  setPressed(false);
}

void Btn::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton)
    return;
  setHover(true);
  setPressed(true);
}

// The pointer stays grabbed while a button is held, so leaving shows up as moves outside.
void Btn::mouseMoveEvent(QMouseEvent* e) {
  if (!rect().contains(e->position().toPoint())) {
    setHover(false);
    setPressed(false);
  }
}

void Btn::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton)
    return;
  const bool tap = pressed_ && rect().contains(e->position().toPoint());
  setPressed(false);
  if (tap && p_.onTap) {
    auto action = p_.onTap; // the action may rebuild the screen and delete this button
    action();
  }
}

void Btn::hideEvent(QHideEvent*) {
  setHover(false);
  setPressed(false);
}

} // namespace qj
