/*
 * Picks the hover overlay colour for a control from the skin's brightness and the control kind,
 * and blends two colours channel by channel, alpha included.
 */
#include "ui/style/tint.h"

#include "ui/style/style.h"

namespace qj {

QColor hoverTint(const Skin& k, Tint strength) {
  struct Alpha {
    qreal light, dark;
  };
  Alpha a{0.03, 0.04};
  switch (strength) {
  case Tint::row:
    break;
  case Tint::button:
    a = {0.05, 0.07};
    break;
  case Tint::icon:
    a = {0.06, 0.08};
    break;
  }
  // Example: an icon button in the dark scheme gets white at 8 % opacity; in the light scheme it
  // gets the ink at 6 %.
  return k.dark ? withOpacity(0xFFFFFFFF, a.dark) : withOpacity(k.ink, a.light);
}

QColor mixColor(const QColor& a, const QColor& b, qreal t) {
  return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                          float(a.greenF() + (b.greenF() - a.greenF()) * t),
                          float(a.blueF() + (b.blueF() - a.blueF()) * t),
                          float(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

} // namespace qj
