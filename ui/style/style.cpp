#include "ui/style/style.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>
#include <QWidget>

#include "ui/style/app_style.h"

namespace qj {

namespace {

constexpr const char* kFamily = "MiSans";
constexpr const char* kInstalledFamily = "Noto Sans CJK SC";
// Sizes are logical pixels; Qt fonts take points at 96 dots per inch.
constexpr qreal kPointsPerPixel = 72.0 / 96.0;
// Glyphs that reach highest and lowest: accented capitals, descenders, brackets, CJK punctuation.
constexpr const char* kInkSample = "ÁÉÖÇÅgjpqy|()[]{}（）【】「」，。青简账税";

AppTheme& installed() {
  static AppTheme t = appTheme(false);
  return t;
}

} // namespace

QColor withOpacity(const QColor& c, qreal f) {
  QColor r = c;
  r.setAlphaF(float(std::clamp<qreal>(c.alphaF() * f, 0, 1)));
  return r;
}

void ensureFontSubstitution() {
  static const bool done = [] {
    QFont::insertSubstitution(kFamily, kInstalledFamily);
    return true;
  }();
  (void)done;
}

qreal TextStyle::size() const { return font.pointSizeF() / kPointsPerPixel; }

qreal TextStyle::lineBox() const {
  if (height > 0)
    return height * size();
  return QFontMetricsF(font).height();
}

qreal TextStyle::baseline() const {
  const QFontMetricsF fm(font);
  const qreal natural = fm.ascent() + fm.descent();
  if (height <= 0 || natural <= 0)
    return fm.ascent();
  return lineBox() * fm.ascent() / natural;
}

qreal TextStyle::inkOverflow() const {
  // The reach of the font's tallest and deepest glyphs in use, measured once per font.
  // Keyed by the font itself: its hash is cheap, its text key is not, and this runs at every
  // paint of every line of text.
  static QHash<QFont, QPair<qreal, qreal>> cache;
  auto it = cache.constFind(font);
  if (it == cache.constEnd()) {
    const QRectF ink = QFontMetricsF(font).tightBoundingRect(QString::fromUtf8(kInkSample));
    it = cache.insert(font, {-ink.top(), ink.bottom()});
  }
  const qreal base = baseline();
  return std::max<qreal>({0, it->first - base, it->second - (lineBox() - base)});
}

qreal TextStyle::blockHeight(int lines) const {
  return std::max(1, lines) * lineBox() + 2 * inkOverflow();
}

TextStyle TextStyle::withWeight(int weight) const {
  TextStyle s = *this;
  s.font.setWeight(QFont::Weight(weight));
  return s;
}

TextStyle TextStyle::withColor(const QColor& c) const {
  TextStyle s = *this;
  s.color = c;
  return s;
}

TextStyle txt(qreal size, const QColor& color, qreal height, qreal letterSpacing, bool tabular,
              int weight) {
  ensureFontSubstitution();
  TextStyle s;
  s.font.setFamily(kFamily);
  s.font.setPointSizeF(size * kPointsPerPixel);
  s.font.setWeight(QFont::Weight(weight));
  s.font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
  s.font.setUnderline(false);
  s.font.setStrikeOut(false);
  s.font.setOverline(false);
  s.color = color.isValid() ? color : col(Skin::cur().ink);
  s.height = height;
  s.tabular = tabular;
  return s;
}

TextStyle appFallbackTextStyle() { return txt(13, QColor(), 1.4); }

void applyTextStyle(QWidget* w, const TextStyle& s) {
  w->setFont(s.font.resolve(w->font()));
  QPalette pal = w->palette();
  for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    pal.setColor(role, s.color);
  w->setPalette(pal);
}

qreal textWidth(const TextStyle& s, const QString& text) {
  const QFontMetricsF fm(s.font);
  qreal w = 0;
  for (const QString& line : text.split(QLatin1Char('\n')))
    w = std::max(w, fm.horizontalAdvance(line));
  return w;
}

void drawText(QPainter& p, const QRectF& r, int flags, const QString& text, const TextStyle& s) {
  const QStringList lines = text.split(QLatin1Char('\n'));
  const qreal box = s.lineBox();
  const qreal total = box * lines.size();
  qreal y = r.top();
  if (flags & Qt::AlignBottom)
    y = r.bottom() - total;
  else if (flags & Qt::AlignVCenter)
    y = r.top() + (r.height() - total) / 2;
  p.save();
  p.setFont(s.font);
  p.setPen(s.color);
  const QFontMetricsF fm(s.font);
  const qreal baseline = s.baseline();
  for (const QString& line : lines) {
    // Drawn at its baseline rather than into a rectangle, which would crop the glyphs to it.
    QString shown = line;
    qreal w = fm.horizontalAdvance(line);
    if (w > r.width() + 0.5) {
      shown = fm.elidedText(line, Qt::ElideRight, r.width());
      w = fm.horizontalAdvance(shown);
    }
    qreal x = r.left();
    if (flags & Qt::AlignRight)
      x = r.right() - w;
    else if (flags & Qt::AlignHCenter)
      x = r.left() + (r.width() - w) / 2;
    p.drawText(QPointF(x, y + baseline), shown);
    y += box;
  }
  p.restore();
}

namespace {

struct WrapKey {
  QString text;
  QFont font;
  qreal width;
  bool operator==(const WrapKey&) const = default;
};

size_t qHash(const WrapKey& k, size_t seed = 0) {
  return qHashMulti(seed, k.text, k.font, k.width);
}

QStringList layOutLines(const TextStyle& s, const QString& text, qreal width) {
  QStringList out;
  for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
    QTextLayout layout(paragraph, s.font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(std::max<qreal>(1, width));
      // The spaces at a break stay at the end of the line before it; they show on neither.
      QString piece = paragraph.mid(line.textStart(), line.textLength());
      while (!piece.isEmpty() && piece.back().isSpace())
        piece.chop(1);
      out << piece;
      ++lines;
    }
    layout.endLayout();
    if (lines == 0)
      out << QString();
  }
  return out;
}

} // namespace

QStringList wrapText(const TextStyle& s, const QString& text, qreal width) {
  // A page that is made anew lays out the same texts at the same widths again, and a layout
  // asks each text's height many times; the breaks depend on nothing else.
  static QHash<WrapKey, QStringList> cache;
  constexpr qsizetype kKept = 2048;
  WrapKey key{text, s.font, width};
  if (auto it = cache.constFind(key); it != cache.constEnd())
    return *it;
  if (cache.size() >= kKept)
    cache.clear();
  QStringList lines = layOutLines(s, text, width);
  cache.insert(std::move(key), lines);
  return lines;
}

QColor seedTone(qreal saturation, qreal lightness) {
  const QColor seed = col(kSeed);
  return QColor::fromHslF(seed.hslHueF(), float(saturation), float(lightness));
}

AppTheme appTheme(bool dark) {
  ensureFontSubstitution();
  const Skin& k = Skin::cur();
  AppTheme t;
  t.dark = dark;

  // Generated scheme: accents keep the seed's hue and a strong saturation; neutrals keep the
  // hue at a low saturation. Light brightness puts accents at 45 % lightness and neutrals
  // near the ends of the scale; dark brightness mirrors the lightness.
  const auto L = [dark](qreal light) { return dark ? 1.0 - light : light; };
  const QColor primary = seedTone(0.75, dark ? 0.78 : 0.45);
  const QColor onSurface = seedTone(0.12, L(0.10));
  const QColor onSurfaceVariant = seedTone(0.10, L(0.32));
  const QColor outline = seedTone(0.08, L(0.55));
  const QColor surfaceVariant = seedTone(0.20, L(0.92));
  const QColor surface = col(k.surface);

  QPalette pal;
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    pal.setColor(group, QPalette::Window, col(k.bgTop));
    pal.setColor(group, QPalette::WindowText, onSurface);
    pal.setColor(group, QPalette::Base, surface);
    pal.setColor(group, QPalette::AlternateBase, surfaceVariant);
    pal.setColor(group, QPalette::Button, surface);
    pal.setColor(group, QPalette::ButtonText, onSurface);
    pal.setColor(group, QPalette::Text, onSurface);
    pal.setColor(group, QPalette::BrightText, seedTone(0.0, dark ? 0.0 : 1.0));
    pal.setColor(group, QPalette::PlaceholderText, onSurfaceVariant);
    pal.setColor(group, QPalette::Light, seedTone(0.12, L(0.97)));
    pal.setColor(group, QPalette::Midlight, surfaceVariant);
    pal.setColor(group, QPalette::Mid, outline);
    pal.setColor(group, QPalette::Dark, onSurfaceVariant);
    pal.setColor(group, QPalette::Shadow, seedTone(0.10, 0.0));
    pal.setColor(group, QPalette::Link, primary);
    pal.setColor(group, QPalette::LinkVisited, seedTone(0.55, dark ? 0.70 : 0.38));
  }
  pal.setColor(QPalette::Disabled, QPalette::Text, outline);
  pal.setColor(QPalette::Disabled, QPalette::WindowText, outline);
  pal.setColor(QPalette::Disabled, QPalette::ButtonText, outline);

  t.cursor = col(k.blue);
  t.selection = withOpacity(col(k.blue), 0.22);
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::Highlight, t.selection);
    pal.setColor(group, QPalette::HighlightedText, onSurface);
  }

  t.toolTipFill = col(dark ? 0xFF2A344C : 0xFF26334F);
  t.toolTipText = Qt::white;
  t.toolTipFont = txt(11, Qt::white).font;
  for (auto group : {QPalette::Active, QPalette::Inactive}) {
    pal.setColor(group, QPalette::ToolTipBase, t.toolTipFill);
    pal.setColor(group, QPalette::ToolTipText, t.toolTipText);
  }
  t.palette = pal;

  t.dialogPalette = pal;
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    t.dialogPalette.setColor(group, QPalette::Window, Qt::transparent);

  t.font = QFont(kFamily);
  t.pageBackground = col(k.bgTop);
  t.scrollThumb = withOpacity(col(k.muted), 0.35);
  return t;
}

void applyAppTheme(const AppTheme& theme) {
  installed() = theme;
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app)
    return;
  if (!qobject_cast<AppStyle*>(QApplication::style()))
    QApplication::setStyle(new AppStyle);
  // Every screen sits in the fallback text style: its colour becomes the palette's text colour.
  const TextStyle fallback = appFallbackTextStyle();
  QPalette pal = theme.palette;
  QPalette dialogPal = theme.dialogPalette;
  for (QPalette* p : {&pal, &dialogPal})
    for (auto group : {QPalette::Active, QPalette::Inactive})
      for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p->setColor(group, role, fallback.color);
  QApplication::setPalette(pal);
  QApplication::setPalette(dialogPal, "QDialog");
  QApplication::setFont(fallback.font);
  QToolTip::setPalette(theme.palette);
  QToolTip::setFont(theme.toolTipFont);
}

const AppTheme& currentAppTheme() { return installed(); }

} // namespace qj
