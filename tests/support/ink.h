#pragma once
// Where drawn text lies on a grab, as a person would see it: the pixels that stand out from
// the background around them.
#include <QImage>
#include <QRect>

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

} // namespace qj
