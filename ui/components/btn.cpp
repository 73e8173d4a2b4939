/*
 * Draws a button whose face scales about its centre while pressed. The face is filled for primary
 * buttons and tinted on hover otherwise, with an optional icon and label centred as one block. A
 * PointerTracker reports hover, press and taps, and hover and press each drive their own Anim
 * whose ticks repaint. applyAction hands the tap callback to the tracker and picks the cursor, so
 * setParams runs it again whenever the callback may change. sizeHint and paintEvent measure the
 * label at the same size and weight, so the hinted width fits what is painted.
 */
#include "ui/components/btn.h"

#include <QPainter>

#include "ui/components/pointer_tracker.h"
#include "ui/icons.h"
#include "ui/motion/anim.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"
#include "ui/style/tint.h"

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

} // namespace

Btn::Btn(Params params, QWidget* parent)
    : QWidget(parent), p_(std::move(params)), pointer_(new PointerTracker(this)),
      hoverAnim_(new Anim(kFillMs, this)), pressAnim_(new Anim(kPressMs, this)) {
  setFocusPolicy(Qt::NoFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  hoverAnim_->onTick = [this](qreal) { update(); };
  pressAnim_->onTick = [this](qreal) { update(); };
  // Hover tint and press scale show with or without an action.
  pointer_->onHover = [this](bool on) { hoverAnim_->animateTo(on ? 1 : 0, true); };
  pointer_->onPressed = [this](bool on) { pressAnim_->animateTo(on ? 1 : 0, true); };
  applyAction();
}

void Btn::setParams(Params params) {
  p_ = std::move(params);
  applyAction();
  updateGeometry();
  update();
}

void Btn::applyAction() {
  pointer_->onTap = p_.onTap;
  setCursor(p_.onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool Btn::hover() const { return pointer_->hover(); }
bool Btn::pressed() const { return pointer_->pressed(); }

// Linear in the press animation's value: at 0.5 it gives 1 - 0.03 × 0.5 = 0.985.
qreal Btn::faceScale() const { return 1 - (1 - kPressScale) * pressAnim_->value(); }

QSize Btn::sizeHint() const {
  const Metrics m = metrics(p_.small);
  qreal w = textWidth(txt(m.textSize, QColor(), 0, 0, true, 500), p_.label);
  if (!p_.icon.isEmpty())
    w += m.iconSize + (p_.label.isEmpty() ? 0 : kGap);
  // For example, a small button with a 40-wide label and an icon measures 40 + 14 + 6 = 60, plus 2
  // × 12 padding, giving 84 wide by 30 high.
  return QSize(int(std::ceil(w + 2 * m.padX)), int(m.height));
}

void Btn::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  const Metrics m = metrics(p_.small);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect());
  const qreal s = faceScale();
  // Translating to the centre, scaling and translating back shrinks the face about its centre
  // rather than toward its top-left corner.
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
      p.fillPath(face,
                 withOpacity(hoverTint(k, Tint::button), hoverAnim_->eased(Curve::easeOutCubic)));
    // Plain secondary buttons get a hairline outline inset by half a pixel so the 1-px stroke
    // falls inside the widget; text buttons show only the hover tint.
    if (!p_.text) {
      p.setPen(QPen(col(k.line), 1));
      p.drawPath(superellipse(r.adjusted(0.5, 0.5, -0.5, -0.5), m.radius - 0.5));
    }
    textColor = col(p_.danger ? k.red : k.ink);
    iconColor = col(k.sub);
  }

  const TextStyle ts = txt(m.textSize, textColor, 0, 0, true, 500);
  const qreal tw = textWidth(ts, p_.label);
  const bool icon = !p_.icon.isEmpty();
  const qreal contentW = tw + (icon ? m.iconSize + (p_.label.isEmpty() ? 0 : kGap) : 0);
  // The icon, gap and label are centred as one block; the label's rect then runs to the right
  // edge, left-aligned inside it.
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

} // namespace qj
