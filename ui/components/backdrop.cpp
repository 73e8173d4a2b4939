/*
 * Paints the shared canvas over the whole widget, then lets the owner paint on top and react to
 * resizes through optional callbacks.
 */
#include "ui/components/backdrop.h"

#include "ui/style/paint.h"

#include <QPainter>

namespace qj {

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

} // namespace qj
