/*
 * Paints a three-quarter circle with round caps; the caller supplies the turn for each frame.
 */
#include "ui/components/spinner.h"

#include <QPainter>
#include <QPen>

namespace qj {

void paintSpinner(QPainter& p, const QRectF& box, const QColor& color, qreal stroke, qreal turn) {
  p.save();
  QPen pen(color, stroke);
  pen.setCapStyle(Qt::RoundCap);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // Inset by half the stroke so the stroke stays inside box. Qt arc angles are in sixteenths of a
  // degree, and a growing turn gives negative start angles, which move clockwise.
  const QRectF r = box.adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
  // A three-quarter arc that turns.
  p.drawArc(r, int(-turn * 360 * 16), 270 * 16);
  p.restore();
}

} // namespace qj
