/*
 * Paints a fixed-height pill of text in the skin's sub colour on its subtle fill. The size hint
 * and the painting use one text style, so the measured width matches the drawn text.
 */
#include "ui/components/soft_chip.h"

#include "ui/style/paint.h"
#include "ui/style/style.h"

#include <QPainter>

#include <cmath>

namespace qj {

namespace {
TextStyle chipText() { return txt(11, QColor(), 1.2); }
// The height is fixed and does not follow the text; only the width comes from the measured label.
constexpr qreal kChipPadX = 10, kChipHeight = 24;
} // namespace

SoftChip::SoftChip(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {}

QSize SoftChip::sizeHint() const {
  return {qCeil(textWidth(chipText(), text_) + 2 * kChipPadX), int(kChipHeight)};
}

void SoftChip::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(col(k.subtle));
  // A radius of half the height gives fully round ends at any height.
  p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
  drawText(p, QRectF(rect()), Qt::AlignCenter, text_, chipText().withColor(col(k.sub)));
}

} // namespace qj
