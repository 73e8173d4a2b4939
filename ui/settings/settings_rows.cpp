/*
 * Builds the settings page's rows and the small widgets placed in them. settingRow and runRow each
 * make a title TextLine and hand it, with the caller's subtitle and control, to titledRow, which
 * puts the two texts in a column beside the control. PathText is a read-only, frameless
 * QPlainTextEdit. Its fixed height is recomputed from its wrapped line count whenever the text or
 * the width changes. pathRow stacks a caption over a PathText, and AccountTile paints a gradient
 * tile with one centred character.
 */
#include "ui/settings/settings_rows.h"

#include "ui/components/bare_column.h"
#include "ui/components/text_line.h"
#include "ui/components/wrap_text.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QTextBlock>
#include <QVBoxLayout>

namespace qj {

namespace {

// Point sizes, gaps and paddings used by the builders below; the kTile colours are gradient stops.
constexpr qreal kSettingTitle = 12, kSettingSub = 9.5;
constexpr int kSettingGap = 2;
constexpr qreal kRunTitle = 12.5, kRunSub = 10;
constexpr int kRunPadY = 10;
constexpr qreal kCaption = 9.5, kPath = 10;
constexpr int kPathGap = 3, kPathLines = 2;
constexpr int kTile = 34;
constexpr qreal kTileRadius = 11, kTileText = 14;
// The tile's diagonal, top left to bottom right.
constexpr Argb kTileOrange = 0xFFF6A25E, kTilePink = 0xFFE86096, kTilePurple = 0xFF9660DC,
               kTileBlue = 0xFF5B8DE8;

// padY is the top and bottom margin of the row, so settingRow passes 0 and runRow passes 10. The
// text column gets stretch 1, so it takes the free width while the control keeps its own size,
// centred vertically.
QWidget* titledRow(TextLine* title, QWidget* subtitle, int gap, QWidget* control, int padY) {
  auto* row = new QWidget;
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, padY, 0, padY);
  line->setSpacing(12);
  auto* texts = new QVBoxLayout;
  texts->setContentsMargins(0, 0, 0, 0);
  texts->setSpacing(gap);
  texts->addWidget(title);
  texts->addWidget(subtitle);
  // The column sets the width; the subtitle keeps its own height rule (one line, or wrapped).
  QSizePolicy sp = subtitle->sizePolicy();
  // Only the horizontal policy is replaced. The vertical policy copied from the subtitle is
  // written back unchanged, so a wrapping subtitle can still ask for more height.
  sp.setHorizontalPolicy(QSizePolicy::Ignored);
  subtitle->setSizePolicy(sp);
  line->addLayout(texts, 1);
  line->addWidget(control, 0, Qt::AlignVCenter);
  return row;
}

} // namespace

TextLine* settingSubtitle(const QString& text) {
  return new TextLine(text, txt(kSettingSub), &Skin::muted);
}

WrapText* runSubtitle(const QString& text) {
  return new WrapText(text, txt(kRunSub), &Skin::muted);
}

QWidget* settingRow(const QString& title, TextLine* subtitle, QWidget* control) {
  auto* t = new TextLine(title, txt(kSettingTitle, QColor(), 0, 0, true, 500), &Skin::ink);
  return titledRow(t, subtitle, kSettingGap, control, 0);
}

// Differs from settingRow only in the larger, heavier title and the kRunPadY margin above and
// below; both use the same title-to-subtitle gap.
QWidget* runRow(const QString& title, WrapText* subtitle, QWidget* control) {
  auto* t = new TextLine(title, txt(kRunTitle, QColor(), 0, 0, true, 600), &Skin::ink);
  return titledRow(t, subtitle, kSettingGap, control, kRunPadY);
}

// Configured as text that can be selected but not edited. It has no frame, scroll bars, focus or
// context menu, and both the widget and its viewport are transparent so the row behind shows
// through.
PathText::PathText(const QString& path, QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A long path with no spaces can break mid-word instead of running past the right edge.
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  setContextMenuPolicy(Qt::NoContextMenu);
  setFocusPolicy(Qt::NoFocus);
  viewport()->setAutoFillBackground(false);
  viewport()->setCursor(Qt::IBeamCursor);
  setAutoFillBackground(false);
  setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
  // With no document margin, the height from fitLines (line spacing × lines + 2) matches the text
  // exactly.
  document()->setDocumentMargin(0);
  applyTextStyle(this, txt(kPath, col(Skin::cur().sub)));
  // The width follows the layout, and the height is set only by fitLines.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  setPath(path);
}

void PathText::setPath(const QString& path) {
  // An unchanged path returns early, leaving the selection and the height as they are. For an
  // empty path at construction, the first fit then comes from resizeEvent.
  if (path == toPlainText()) {
    return;
  }
  setPlainText(path);
  fitLines();
}

void PathText::resizeEvent(QResizeEvent* e) {
  QPlainTextEdit::resizeEvent(e);
  // A new width can change how many lines the path wraps to, so the height is refitted after the
  // base class has laid out the new width.
  fitLines();
}

void PathText::fitLines() {
  // The plain-text layout counts its height in lines.
  const QTextBlock block = document()->firstBlock();
  // A path wrapping to 3 lines counts as min(3, 2) = 2. With a line spacing of 15 that gives
  // ceil(30) + 2 = 32 px. A block not yet laid out counts as one line.
  const int lines = block.layout() && block.layout()->lineCount() > 0
                        ? std::min(block.layout()->lineCount(), kPathLines)
                        : 1;
  const int h = int(std::ceil(fontMetrics().lineSpacing() * lines)) + 2;
  // setFixedHeight causes another resize and another fitLines. This check ends that cycle once the
  // height matches.
  if (height() != h || minimumHeight() != h) {
    setFixedHeight(h);
  }
}

QWidget* pathRow(const QString& caption, PathText* path) {
  auto* box = new QWidget;
  auto* column = bareColumn(box, kPathGap);
  column->addWidget(new TextLine(caption, txt(kCaption), &Skin::muted));
  column->addWidget(path);
  return box;
}

AccountTile::AccountTile(const QString& character, QWidget* parent)
    : QWidget(parent), character_(character) {
  // The tile is always a kTile square, and the gradient below spans it corner to corner.
  setFixedSize(kTile, kTile);
}

void AccountTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(QPointF(0, 0), QPointF(kTile, kTile));
  g.setColorAt(0, col(kTileOrange));
  g.setColorAt(0.38, col(kTilePink));
  g.setColorAt(0.72, col(kTilePurple));
  g.setColorAt(1, col(kTileBlue));
  p.fillPath(superellipse(QRectF(rect()), kTileRadius), g);
  // An empty character leaves only the gradient shape.
  if (!character_.isEmpty()) {
    drawText(p, QRectF(rect()), Qt::AlignCenter, character_,
             txt(kTileText, QColor(Qt::white), 0, 0, true, 600));
  }
}

} // namespace qj
