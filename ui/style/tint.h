#pragma once
// The tint that a control lays over its face while the pointer is on it: white in the dark
// scheme, ink in the light one, stronger the smaller the control; and the colour between two.
#include <QColor>

#include "core/base/theme.h"

namespace qj {

enum class Tint {
  row,    // table rows: the faintest, over a whole width
  button, // outlined buttons
  icon,   // icon buttons
};

QColor hoverTint(const Skin& k, Tint strength);

// The colour a share `t` of the way from `a` to `b`, alpha included (0: `a`, 1: `b`).
QColor mixColor(const QColor& a, const QColor& b, qreal t);

} // namespace qj
