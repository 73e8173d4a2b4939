/*
 * Paints a fixed-size rounded key cap with a centred muted label and lets mouse events pass
 * through. Its size is the label width and line box plus padding.
 */
#include "ui/components/kbd.h"

#include <QPainter>

#include "ui/style/style.h"

namespace qj {

namespace {
constexpr qreal kPadX = 6, kPadY = 2, kRadius = 5;
TextStyle capText() { return txt(10, col(Skin::cur().muted), 1.2); }
} // namespace

Kbd::Kbd(const QString& label, QWidget* parent) : QWidget(parent), label_(label) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize Kbd::sizeHint() const {
  const TextStyle s = capText();
  // Two extra pixels on each axis leave room for the 1-pixel border.
  return QSize(int(std::ceil(textWidth(s, label_) + 2 * kPadX)) + 2,
               int(std::ceil(s.lineBox() + 2 * kPadY)) + 2);
}

void Kbd::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The half-pixel inset puts the 1-pixel pen on whole pixels, so the border is not smeared across
  // two.
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  p.setPen(QPen(col(k.line), 1));
  p.setBrush(col(k.subtle));
  p.drawRoundedRect(r, kRadius, kRadius);
  drawText(p, r, Qt::AlignCenter, label_, capText());
}

} // namespace qj
