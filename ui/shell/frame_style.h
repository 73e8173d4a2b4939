#pragma once
// Colours shared by the parts of the frame, and the blend its animated fills use.

#include "core/base/theme.h"

#include <QColor>

namespace qj::frame {

inline constexpr Argb kTintLight = 0x0A26334F;   // faint slate: tracks, hovers, the user row
inline constexpr Argb kRaisedLight = 0xE6FFFFFF; // white at 90 %: the chosen tile and row
inline constexpr Argb kRaisedDark = 0x1FFFFFFF;

// From `a` at t = 0 to `b` at t = 1, opacity included.
inline QColor mixColor(const QColor& a, const QColor& b, qreal t) {
  const auto m = [t](float x, float y) { return x + (y - x) * float(t); };
  return QColor::fromRgbF(m(a.redF(), b.redF()), m(a.greenF(), b.greenF()), m(a.blueF(), b.blueF()),
                          m(a.alphaF(), b.alphaF()));
}

} // namespace qj::frame
