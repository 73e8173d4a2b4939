/*
 * Draws the fixed-size pill that says whether debits and credits agree: a faint green or red
 * rounded fill, a matching icon and the text in the same colour. setBalanced acts only on a real
 * change, then both re-requests geometry, since the two texts differ in width, and repaints.
 */
#include "ui/vouchers/balance_pill.h"

#include <QPainter>

#include "ui/icons.h"
#include "ui/style/style.h"

namespace qj {

namespace {
constexpr qreal kHeight = 28;
constexpr qreal kPadX = 11;
constexpr qreal kIcon = 14;
constexpr qreal kGap = 5;
constexpr qreal kTint = 0.08;
TextStyle pillText(const QColor& c) { return txt(12, c, 0, 0, true, 500); }
} // namespace

BalancePill::BalancePill(QWidget* parent) : QWidget(parent) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BalancePill::setBalanced(bool balanced) {
  if (balanced == balanced_) {
    return;
  }
  balanced_ = balanced;
  // The width in sizeHint depends on the text, and the policy is Fixed with minimumSizeHint equal
  // to sizeHint, so the layout must be told to ask again.
  updateGeometry();
  update();
}

QString BalancePill::text() const {
  return QStringLiteral("借贷 ") + (balanced_ ? QStringLiteral("平衡") : QStringLiteral("不平"));
}

QSize BalancePill::sizeHint() const {
  // Padding on both sides plus icon plus gap gives 11 * 2 + 14 + 5 = 41 before the text; the
  // colour plays no part in the width, so an empty QColor is passed.
  const qreal w = kPadX * 2 + kIcon + kGap + textWidth(pillText(QColor()), text());
  return QSize(int(std::ceil(w)), int(kHeight));
}

void BalancePill::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  const QColor c = col(balanced_ ? k.green : k.red);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(rect());
  p.setPen(Qt::NoPen);
  p.setBrush(withOpacity(c, kTint));
  // A radius of half the height turns both ends into full semicircles whatever the width.
  p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
  const QRectF icon(kPadX, (r.height() - kIcon) / 2, kIcon, kIcon);
  paintIcon(p, balanced_ ? QStringLiteral("balance") : QStringLiteral("error"), icon, c);
  const qreal x = icon.right() + kGap;
  drawText(p, QRectF(x, 0, r.width() - x, r.height()), Qt::AlignLeft | Qt::AlignVCenter, text(),
           pillText(c));
}

} // namespace qj
