#pragma once
// Text styles and the toolkit theme of the application, both read from Skin::cur().
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

#include "core/base/theme.h"

class QPainter;
class QRectF;
class QWidget;

namespace qj {

inline QColor col(Argb argb) { return QColor::fromRgba(argb); }
// "colour at N % opacity": scales the colour's own opacity by `f`.
QColor withOpacity(const QColor& c, qreal f);
inline QColor withOpacity(Argb argb, qreal f) { return withOpacity(col(argb), f); }

// Asks for "MiSans", which the machine may not have; maps it to the installed CJK face.
void ensureFontSubstitution();

// One text style: the font (only the attributes set here are marked as set, so the rest comes
// from the surrounding font through QFont::resolve), the colour, the line height as a factor of
// the size (0: the font's own) and the tabular-figures wish. Qt 6.4 cannot switch OpenType
// features, so tabular figures fall back to the font's own digits.
struct TextStyle {
  QFont font;
  QColor color;
  qreal height = 0;
  bool tabular = true;

  qreal size() const;
  // Height of one line box: the distance from one line to the next. It sets spacing only; glyphs
  // that reach past it are drawn in full.
  qreal lineBox() const;
  // Distance from the top of a line box to the baseline. A line height other than the font's own
  // shares the difference out above and below in the proportion of ascent to descent.
  qreal baseline() const;
  // How far glyph ink (accents, descenders, brackets) can reach past a line box, above or below;
  // 0 when every glyph fits.
  qreal inkOverflow() const;
  // Height of `lines` line boxes with room for that ink above and below.
  qreal blockHeight(int lines) const;
  TextStyle withWeight(int weight) const;
  TextStyle withColor(const QColor& c) const;
};

// `color` invalid: the ink of the active palette at the time of the call.
TextStyle txt(qreal size, const QColor& color = QColor(), qreal height = 0, qreal letterSpacing = 0,
              bool tabular = true, int weight = 400);
// The default text style of every screen.
TextStyle appFallbackTextStyle();

// Sets font and text colours of a standard widget (QLabel, QLineEdit ...) from a style.
void applyTextStyle(QWidget* w, const TextStyle& s);
// Draws `text` in one line box per line, the boxes aligned in `r` as `flags` say; a line wider
// than `r` is elided. Nothing is clipped: ink that reaches past the boxes is drawn.
void drawText(QPainter& p, const QRectF& r, int flags, const QString& text, const TextStyle& s);
// Width of `text` in one line.
qreal textWidth(const TextStyle& s, const QString& text);
// Breaks `text` into lines no wider than `width` (at word boundaries, between CJK characters, and
// inside a word only when it does not fit alone); explicit line breaks are kept.
QStringList wrapText(const TextStyle& s, const QString& text, qreal width);

// The toolkit theme: the palette plus the values the application style draws with.
struct AppTheme {
  bool dark = false;
  QPalette palette;
  QPalette dialogPalette; // dialogs draw their own card: transparent window
  QFont font;
  QColor pageBackground;
  QColor toolTipFill;
  QColor toolTipText;
  QFont toolTipFont;
  qreal toolTipRadius = 8;
  int toolTipDelayMs = 420;
  QColor cursor;
  QColor selection;
  int scrollBarExtent = 6;
  qreal scrollBarRadius = 99;
  QColor scrollThumb;
};

// The seed of the generated colour scheme.
inline constexpr Argb kSeed = 0xFF5B8DE8;

// Brightness follows `dark`; every colour comes from Skin::cur(). The palette's roles are
// generated from kSeed: its hue with the saturation and lightness of each role fixed per
// brightness (see seedTone), except the surface roles, which take Skin::cur().surface.
AppTheme appTheme(bool dark);
// A colour of the seed's hue with the given saturation and lightness (0..1, HSL).
QColor seedTone(qreal saturation, qreal lightness);
// Installs the theme on the running application (palette, font, tooltips, application style).
void applyAppTheme(const AppTheme& theme);
// The theme installed last (appTheme(false) before the first install).
const AppTheme& currentAppTheme();

} // namespace qj
