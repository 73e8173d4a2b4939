#pragma once
// The two colour schemes as plain ARGB values, and the one that is active.
#include <QtGlobal>

namespace qj {

using Argb = quint32; // #AARRGGBB, opacity first

// The page background: a linear gradient from the top-left to the bottom-right corner,
// clamped at both ends.
struct SkinGradient {
  Argb from;
  Argb to;
};

struct Skin {
  bool dark;
  Argb bgTop;
  Argb bgBottom;
  Argb surface;
  Argb subtle;
  Argb ink;
  Argb sub;
  Argb muted;
  Argb line;
  Argb glass;
  Argb glassStrong;
  Argb glassBorder;
  Argb shadow;
  Argb blue;
  Argb pink;
  Argb orange;
  Argb purple;
  Argb red;
  Argb green;
  Argb amber;

  SkinGradient canvas() const { return {bgTop, bgBottom}; }
  // Text and icons on an `ink` fill: `ink` is near white in the dark scheme, so white would
  // vanish there; the dark scheme uses its page colour instead.
  Argb onInk() const { return dark ? bgTop : 0xFFFFFFFFu; }

  static const Skin& lightSkin();
  static const Skin& darkSkin();
  // The active scheme; light until something switches it.
  static const Skin& cur();
  // Called by the store whenever its dark flag changes.
  static void setDark(bool dark);
};

// Colours that some marks keep in both schemes: the light scheme's accents.
namespace fixed {
inline constexpr Argb pink = 0xFFE86096;
inline constexpr Argb blue = 0xFF5B8DE8;
inline constexpr Argb purple = 0xFF9660DC;
inline constexpr Argb orange = 0xFFF6A25E;
} // namespace fixed

} // namespace qj
