#pragma once
// Where drawn text lies on a grab, and how much of it was drawn, as a person would see it: the
// pixels that stand out from the background around them.
#include "ui/style/style.h"

#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QWidget>

#include <cstdlib>

namespace qj {

// The rightmost column of `box` (in `shot`'s pixels) holding a pixel that differs from the
// pixel at the box's top-left corner by more than `threshold` (summed over red, green, blue);
// -1 when there is none.
inline int inkRight(const QImage& shot, const QRect& box, int threshold = 120) {
  const QColor bg = shot.pixelColor(box.topLeft());
  for (int x = box.right(); x >= box.left(); --x)
    for (int y = box.top(); y <= box.bottom(); ++y) {
      const QColor c = shot.pixelColor(x, y);
      if (std::abs(c.red() - bg.red()) + std::abs(c.green() - bg.green()) +
              std::abs(c.blue() - bg.blue()) >
          threshold)
        return x;
    }
  return -1;
}

// Total coverage of what was drawn on a transparent image: the same glyphs give the same sum
// wherever they stand.
inline qint64 ink(const QImage& img) {
  qint64 sum = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      sum += qAlpha(img.pixel(x, y));
  return sum;
}

// The coverage of what `w` draws, its children included.
inline qint64 ink(QWidget& w) {
  QImage img(w.size(), QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
  return ink(img);
}

// The coverage of the glyphs of each line of `text` drawn at a baseline, with nothing around
// them to cut them.
inline qint64 plainInk(const TextStyle& s, const QString& text) {
  qint64 sum = 0;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    QImage img(600, 200, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setFont(s.font);
    p.setPen(Qt::black);
    p.drawText(QPointF(10, 100), line);
    p.end();
    sum += ink(img);
  }
  return sum;
}

} // namespace qj
