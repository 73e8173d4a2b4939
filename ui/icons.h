#pragma once
// The application's icons: vector art on a 24-unit grid, tinted at paint time.
// Screens ask for an icon by what it shows ("search", "add", "download" ...); iconNames() lists
// every name. Icons used in the navigation also come filled for the selected state.
#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

namespace qj {

// Draws the icon into `box` in `color`. An unknown name draws nothing.
void paintIcon(QPainter& p, const QString& name, const QRectF& box, const QColor& color,
               bool filled = false);
QPixmap iconPixmap(const QString& name, int size, const QColor& color, qreal dpr = 1.0,
                   bool filled = false);
bool hasIcon(const QString& name);
// True when the icon has its own filled form.
bool hasFilledIcon(const QString& name);
QStringList iconNames();

} // namespace qj
