/*
 * A widget for text in one style, whose colour is either fixed or looked up in the current skin at
 * paint time. Setters repaint, and the ones that can change the size also ask the layout to
 * measure again. The helper functions build lines with tabular figures, and one of them lets the
 * pointer pass through.
 */
#include "ui/components/text_line.h"

#include <QPainter>

namespace qj {

TextLine::TextLine(const QString& text, const TextStyle& style, Argb Skin::*role, QWidget* parent)
    : QWidget(parent), text_(text), style_(style), role_(role) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TextLine::setText(const QString& text) {
  // The same text returns early, which skips a layout pass and a repaint.
  if (text == text_)
    return;
  text_ = text;
  updateGeometry();
  update();
}

void TextLine::setStyle(const TextStyle& style, Argb Skin::*role) {
  style_ = style;
  role_ = role;
  updateGeometry();
  update();
}

// Alignment changes only the drawing, not the size, so no geometry update is needed.
void TextLine::setAlignment(Qt::Alignment a) {
  align_ = a;
  update();
}

QColor TextLine::color() const { return role_ ? col(Skin::cur().*role_) : style_.color; }

QSize TextLine::sizeHint() const {
  // Each newline adds one line to the height, so a text with one newline measures two lines high.
  const int lines = int(text_.count(QLatin1Char('\n'))) + 1;
  return QSize(int(std::ceil(textWidth(style_, text_))), int(std::ceil(style_.blockHeight(lines))));
}

// A width of 0 lets layouts narrow the line below its text width, while the height stays that of
// all its lines.
QSize TextLine::minimumSizeHint() const { return QSize(0, sizeHint().height()); }

void TextLine::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  // The line boxes sit inside the room kept for ink that reaches past them.
  const qreal room = style_.inkOverflow();
  drawText(p, QRectF(rect()).adjusted(0, room, 0, -room), int(align_), text_,
           style_.withColor(color()));
}

TextLine* textLine(const QString& text, qreal size, Argb Skin::*role, int weight, qreal height) {
  // Without a role the style gets an invalid QColor, and color() returns that same colour.
  const QColor c = role ? col(Skin::cur().*role) : QColor();
  return new TextLine(text, txt(size, c, height, 0, true, weight), role);
}

TextLine* passiveTextLine(const QString& text, qreal size, Argb Skin::*role, int weight,
                          qreal height) {
  TextLine* t = textLine(text, size, role, weight, height);
  t->setAttribute(Qt::WA_TransparentForMouseEvents);
  return t;
}

} // namespace qj
