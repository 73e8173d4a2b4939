#pragma once
// Painting helpers shared by the components: corner shapes, blur and cached shadows.
#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace qj {

// A rectangle with superellipse ("continuous") corners of about `radius`; fully rounded ends
// when the radius reaches half the shorter side.
QPainterPath superellipse(const QRectF& r, qreal radius);

// The page background of the active scheme over `r`: the canvas gradient from the top-left to
// the bottom-right corner.
void paintCanvas(QPainter& p, const QRectF& r);

// A shadow's blur radius as the sigma of the Gaussian it stands for.
inline qreal sigmaForBlur(qreal blurRadius) {
  return blurRadius > 0 ? blurRadius * 0.57735 + 0.5 : 0;
}

// Gaussian blur of strength `sigma` (three box passes; large strengths work on a reduced copy).
// Edges fade to transparent. Returns the image unchanged for sigma below 0.05.
QImage blurImage(const QImage& src, qreal sigma);

// Draws one shadow of a superellipse shape. The blurred mask is cached by size, corner, blur,
// spread, colour and pixel ratio, so repeated frames only draw a pixmap.
void drawShadow(QPainter& p, const QRectF& shape, qreal radius, const QColor& color,
                qreal blurRadius, qreal spread, QPointF offset);

// How far a shadow reaches beyond its shape on each side (for widgets that leave room for it).
qreal shadowReach(qreal blurRadius, qreal spread, qreal offset);

} // namespace qj
