/*
 * Holds the geometry and text rules shared by the Windows runner and the Qt window: DPI scaling,
 * the opened and centred rectangles, the frameless hit test, the maximised client area, the
 * frameless style and UTF-16 to UTF-8 conversion. Every length goes through scaled(), so both
 * sides agree on the caption band, button band and resize border at any DPI.
 */
#include "platform/window_rules/window_rules.h"

#include <algorithm>

namespace qj {

// At 144 DPI, 40 logical is 40 * 144 / 96 = 60; the 64-bit product keeps large lengths from
// overflowing before the division, and 0 DPI leaves lengths unscaled.
int scaled(int logical, unsigned dpi) {
  if (dpi == 0) {
    dpi = kDefaultDpi;
  }
  // Integer division truncates toward zero, as a cast of the product would.
  return static_cast<int>(static_cast<std::int64_t>(logical) * dpi / kDefaultDpi);
}

// Origin and size are scaled separately, then the size is added: origin {60, 40} with 1380 x 880
// at 120 DPI gives {75, 50, 1800, 1150}.
WinRect openedRect(WinPoint origin, int width, int height, unsigned dpi) {
  const int x = scaled(origin.x, dpi);
  const int y = scaled(origin.y, dpi);
  return {x, y, x + scaled(width, dpi), y + scaled(height, dpi)};
}

WinRect centredRect(const WinRect& workArea, int width, int height, unsigned dpi) {
  // The margins cap the size: a 1280 x 720 work area at 96 DPI gives w = min(1200, 1380) = 1200
  // and h = min(660, 880) = 660, placed 40 and 30 in from the work area's left and top.
  const int w = std::min(workArea.width() - kWorkAreaMarginX, scaled(width, dpi));
  const int h = std::min(workArea.height() - kWorkAreaMarginY, scaled(height, dpi));
  const int left = workArea.left + (workArea.width() - w) / 2;
  const int top = workArea.top + (workArea.height() - h) / 2;
  return {left, top, left + w, top + h};
}

HitZone hitTest(const WinRect& r, WinPoint p, unsigned dpi, bool maximised) {
  if (maximised) {
    return HitZone::standard;
  }
  // The button band at the top right is not caption: it falls through to the border tests and
  // otherwise to client, so the title bar's buttons get their clicks.
  if (p.y >= r.top && p.y < r.top + scaled(kCaptionHeight, dpi) &&
      p.x < r.right - scaled(kButtonBandWidth, dpi)) {
    return HitZone::caption;
  }
  // Corners are tested before edges, so a point within b of two edges resizes both ways; only one
  // side of each edge is compared, so points outside the rectangle also count as near it.
  const int b = scaled(kResizeBorder, dpi);
  const bool nearLeft = p.x < r.left + b;
  const bool nearRight = p.x >= r.right - b;
  const bool nearTop = p.y < r.top + b;
  const bool nearBottom = p.y >= r.bottom - b;
  if (nearTop && nearLeft) {
    return HitZone::topLeft;
  }
  if (nearTop && nearRight) {
    return HitZone::topRight;
  }
  if (nearBottom && nearLeft) {
    return HitZone::bottomLeft;
  }
  if (nearBottom && nearRight) {
    return HitZone::bottomRight;
  }
  if (nearLeft) {
    return HitZone::left;
  }
  if (nearRight) {
    return HitZone::right;
  }
  if (nearTop) {
    return HitZone::top;
  }
  if (nearBottom) {
    return HitZone::bottom;
  }
  return HitZone::client;
}

WinRect maximisedClientRect(const WinRect& proposed, const WinRect& workArea) {
  // A maximised proposal {-8, -8, 1928, 1048} in the work area {0, 0, 1920, 1040} gives {0, 0,
  // 1920, 1040}.
  const WinRect inside{std::max(proposed.left, workArea.left), std::max(proposed.top, workArea.top),
                       std::min(proposed.right, workArea.right),
                       std::min(proposed.bottom, workArea.bottom)};
  // Off the work area altogether (not a maximised place): the proposal stands.
  return inside.width() > 0 && inside.height() > 0 ? inside : proposed;
}

std::uint32_t framelessStyle(std::uint32_t current) {
  // Clearing comes first and the added bits include neither caption nor sysMenu, so the result
  // never has them: WS_OVERLAPPEDWINDOW (0x00CF0000) becomes 0x92070000.
  current &= ~(style::caption | style::sysMenu);
  return current | style::popup | style::visible | style::clipChildren | style::thickFrame |
         style::minimizeBox | style::maximizeBox;
}

std::string utf16ToUtf8(std::u16string_view units) {
  std::string out;
  // At most three bytes per unit: a unit below 0x10000 takes up to three, and a surrogate pair's
  // two units take four.
  out.reserve(units.size() * 3);
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    // A lone low surrogate, or a high one not followed by a low one, makes the whole result empty
    // rather than a partial text.
    if (c >= 0xD800 && c <= 0xDFFF) {
      const bool high = c <= 0xDBFF;
      if (!high || i + 1 >= units.size() || units[i + 1] < 0xDC00 || units[i + 1] > 0xDFFF) {
        return {};
      }
      // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    }
    // One byte below 0x80, two below 0x800, three below 0x10000, four above; U+00E9 becomes C3 A9.
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

} // namespace qj
