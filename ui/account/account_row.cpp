/*
 * One row of the account page. It paints the icon, the label and an optional right-aligned value
 * itself, and places an optional trailing control at its right edge in resizeEvent instead of
 * using a layout. A PointerTracker reports hover to an Anim that fades the hover fill in and out,
 * and passes taps straight to the row's action. Rows without an action get no fill, no chevron and
 * an arrow cursor. setValue repaints only when the value changes.
 */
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

} // namespace

AccountRowWidget::AccountRowWidget(Params params, QWidget* parent)
    : QWidget(parent), p_(std::move(params)), pointer_(new PointerTracker(this)),
      hoverAnim_(new Anim(kHoverMs, this)) {
  setFixedHeight(kRowHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  if (p_.trailing) {
    // The row becomes the trailing widget's parent so that it shows inside the row and is
    // positioned by resizeEvent.
    p_.trailing->setParent(this);
  }
  // Each animation tick repaints the row, so the fill follows the animated value.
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
    // The control keeps its size hint, sits kRowPadX in from the right edge and is centred
    // vertically.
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

  // The right limit of the text. A trailing control takes its width plus a gap, otherwise an
  // acting row reserves the chevron. For example, a 400-wide row with an action puts the chevron
  // at 375–390 and leaves the text up to 371.
  qreal right = width() - kRowPadX;
  if (p_.trailing) {
    right -= p_.trailing->width() + kTrailingGap;
  } else if (p_.action) {
    paintIcon(p, QStringLiteral("chevron_right"),
              QRectF(right - kChevron, (height() - kChevron) / 2, kChevron, kChevron),
              withOpacity(k.muted, 0.8));
    right -= kChevron + kChevronGap;
  }
  // The label box is its measured width, capped at the space left before the right limit.
  drawText(p, QRectF(x, 0, std::min(labelW + 1, right - x), height()),
           Qt::AlignLeft | Qt::AlignVCenter, p_.label, label);
  if (p_.value) {
    const qreal left = x + labelW + kIconGap;
    // The value starts one gap after the label and is right-aligned against the limit. Its width
    // drops to 0 rather than going negative when the label fills the row.
    drawText(p, QRectF(left, 0, std::max<qreal>(right - left, 0), height()),
             Qt::AlignRight | Qt::AlignVCenter, *p_.value, txt(kValueSize, col(k.muted)));
  }
}

} // namespace qj
