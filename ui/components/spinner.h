#pragma once
// The busy mark of buttons and boxes that wait.

#include <QColor>
#include <QRectF>

class QPainter;

namespace qj {

// A circular progress mark in `box`: a three-quarter arc turned by `turn` (0..1).
void paintSpinner(QPainter& p, const QRectF& box, const QColor& color, qreal stroke, qreal turn);

} // namespace qj
