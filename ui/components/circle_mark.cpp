/*
 * Paints a circle outline in a Skin colour read at paint time, with a check icon inside when
 * ticked; it ignores the mouse, so clicks reach whatever lies beneath.
 */
#include "ui/components/circle_mark.h"

#include "ui/icons.h"
#include "ui/style/style.h"

#include <QPainter>

namespace qj {

CircleMark::CircleMark(bool ticked, int size, Argb Skin::*role, QWidget* parent)
    : QWidget(parent), ticked_(ticked), role_(role) {
  setFixedSize(size, size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CircleMark::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor c = col(Skin::cur().*role_);
  // Inset by 1 so the 1.4-wide pen is not clipped at the widget's edges.
  const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
  p.setPen(QPen(c, 1.4));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(r);
  if (ticked_)
    paintIcon(p, QStringLiteral("check"), r.adjusted(3, 3, -3, -3), c);
}

} // namespace qj
