/*
 * Paints the skin's canvas gradient diagonally over the whole widget, then lets an optional
 * onPaint callback draw on top. Resizes call the optional onResize.
 */
#include "ui/login/backdrop.h"

#include "ui/style/style.h"

#include <QPainter>

namespace qj {

// Marked opaque because the gradient covers every pixel.
Backdrop::Backdrop(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void Backdrop::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintCanvas(p, QRectF(rect()));
  if (onPaint) {
    onPaint(p, QRectF(rect()));
  }
}

void Backdrop::resizeEvent(QResizeEvent*) {
  if (onResize) {
    onResize();
  }
}

void paintCanvas(QPainter& p, const QRectF& r) {
  const SkinGradient g = Skin::cur().canvas();
  QLinearGradient lg(r.topLeft(), r.bottomRight());
  lg.setColorAt(0, col(g.from));
  lg.setColorAt(1, col(g.to));
  p.fillRect(r, lg);
}

} // namespace qj
