/*
 * Paints a pill filled with the label colour at 10% opacity, with the text in that colour at full
 * strength. The size hint adds fixed padding to the measured text width and to one line box.
 */
#include "ui/components/tag.h"

#include <QPainter>

#include "ui/style/style.h"

namespace qj {

namespace {
constexpr qreal kPadX = 8, kPadY = 3;
constexpr qreal kTint = 0.10;
TextStyle tagText(const QColor& c) { return txt(11, c, 1.2, 0, true, 500); }
} // namespace

Tag::Tag(const QString& text, const QColor& color, QWidget* parent)
    : QWidget(parent), text_(text), color_(color) {
  // A fixed policy keeps the pill at its size hint, so the text is never squeezed.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize Tag::sizeHint() const {
  const TextStyle s = tagText(color_);
  return QSize(int(std::ceil(textWidth(s, text_) + 2 * kPadX)),
               int(std::ceil(s.lineBox() + 2 * kPadY)));
}

void Tag::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(rect());
  // A radius of half the height gives fully round ends at any size.
  const qreal radius = r.height() / 2;
  p.setPen(Qt::NoPen);
  p.setBrush(withOpacity(color_, kTint));
  p.drawRoundedRect(r, radius, radius);
  drawText(p, r, Qt::AlignCenter, text_, tagText(color_));
}

} // namespace qj
