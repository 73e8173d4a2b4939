#pragma once
// The tint that a control lays over its face while the pointer is on it: white in the dark
// scheme, ink in the light one, stronger the smaller the control.
#include <QColor>

#include "core/base/theme.h"

namespace qj {

enum class Tint {
  row,    // table rows: the faintest, over a whole width
  button, // outlined buttons
  icon,   // icon buttons
};

QColor hoverTint(const Skin& k, Tint strength);

} // namespace qj
