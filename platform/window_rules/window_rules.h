#pragma once
// The main window's rules that do not depend on the platform: where it opens and how large it
// is, which part of it drags or resizes, its frameless style, and the arguments handed to the
// application. No Qt and no windows.h: the Windows runner and the Qt window use the same rules.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qj {

struct WinPoint {
  int x = 0;
  int y = 0;
};

// Edges as Windows keeps them: right and bottom lie just outside.
struct WinRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  friend bool operator==(const WinRect&, const WinRect&) = default;
};

inline constexpr char kWindowTitleUtf8[] = "青简账税";
inline constexpr WinPoint kWindowOrigin{60, 40};
inline constexpr int kWindowWidth = 1380;
inline constexpr int kWindowHeight = 880;
// Kept free inside the work area, horizontally and vertically.
inline constexpr int kWorkAreaMarginX = 80;
inline constexpr int kWorkAreaMarginY = 60;

// Shared with the application's title bar: it is as high as the caption band and keeps its
// window buttons inside the button band at the right.
inline constexpr int kCaptionHeight = 40;
inline constexpr int kButtonBandWidth = 168;
inline constexpr int kResizeBorder = 6;

inline constexpr unsigned kDefaultDpi = 96;

// A logical length at a DPI, truncated (0 DPI counts as the default). Exact integer arithmetic,
// so 1380 at 104 DPI is 1495 and not 1494.999.
int scaled(int logical, unsigned dpi);

// Where the window is created: origin and size scaled by the DPI of the monitor at the origin.
WinRect openedRect(WinPoint origin, int width, int height, unsigned dpi);
// Where it is then placed: the scaled size, at most the work area less the margins, centred.
WinRect centredRect(const WinRect& workArea, int width, int height, unsigned dpi);

// Hit-test answers, numbered as Windows numbers them; `standard` asks for the system's own.
enum class HitZone : int {
  standard = -1,
  client = 1,
  caption = 2,
  left = 10,
  right = 11,
  top = 12,
  topLeft = 13,
  topRight = 14,
  bottom = 15,
  bottomLeft = 16,
  bottomRight = 17,
};

// The point in the window's coordinate space (screen coordinates on Windows). The caption band
// comes first, so its left and top ends drag rather than resize. Maximised: the system decides.
HitZone hitTest(const WinRect& window, WinPoint point, unsigned dpi, bool maximised);

// A maximised window reaches past the screen by its frame; the client area is the part inside
// the work area, so that the title bar stays whole and the view reaches every edge.
WinRect maximisedClientRect(const WinRect& proposed, const WinRect& workArea);

// Window style bits, numbered as Windows numbers them.
namespace style {
inline constexpr std::uint32_t maximizeBox = 0x00010000;
inline constexpr std::uint32_t minimizeBox = 0x00020000;
inline constexpr std::uint32_t thickFrame = 0x00040000;
inline constexpr std::uint32_t sysMenu = 0x00080000;
inline constexpr std::uint32_t caption = 0x00C00000;
inline constexpr std::uint32_t clipChildren = 0x02000000;
inline constexpr std::uint32_t visible = 0x10000000;
inline constexpr std::uint32_t popup = 0x80000000;
inline constexpr std::uint32_t overlappedWindow = 0x00CF0000;
} // namespace style

// The frameless style: caption and system menu off, popup with a resizable frame on; every other
// bit stays.
std::uint32_t framelessStyle(std::uint32_t current);

// SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW.
inline constexpr unsigned kPlacementFlags = 0x64;

// The longest text a command-line argument is measured to, in UTF-16 units.
inline constexpr std::size_t kMaxTextUnits = 32767;

// UTF-16 to UTF-8; empty when a surrogate is unpaired.
std::string utf16ToUtf8(std::u16string_view units);

// A 16-bit text up to its terminating 0 or kMaxTextUnits units, as UTF-8; empty for none, for an
// empty text and for text that is not valid UTF-16.
template <typename Unit> std::string ToUtf8(const Unit* text) {
  static_assert(sizeof(Unit) == 2, "UTF-16 units");
  if (!text) {
    return {};
  }
  std::u16string units;
  for (std::size_t i = 0; i < kMaxTextUnits && text[i] != 0; ++i) {
    units.push_back(static_cast<char16_t>(text[i]));
  }
  return utf16ToUtf8(units);
}

// The arguments after the program's name (argument 0), each as UTF-8; empty without a list.
template <typename Unit>
std::vector<std::string> CommandLineArguments(const Unit* const* argv, int argc) {
  std::vector<std::string> out;
  if (!argv) {
    return out;
  }
  for (int i = 1; i < argc; ++i) {
    out.push_back(ToUtf8(argv[i]));
  }
  return out;
}

} // namespace qj
