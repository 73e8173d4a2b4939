/*
 * Draws one string in a single style, wrapped at the widget's width, and reports the height that
 * wrapping needs through height-for-width. In lines mode the height is the number of lines times
 * the line box. In ink mode it is a block height with room for ink, at least one line tall, and
 * its width hint is capped at 240.
 */
#include "ui/components/wrap_text.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qj {

WrapText::WrapText(const QString& text, const TextStyle& style, Argb Skin::*role, Room room,
                   QWidget* parent)
    : QWidget(parent), text_(text), style_(style), role_(role), room_(room) {
  QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
  sp.setHeightForWidth(true);
  setSizePolicy(sp);
}

void WrapText::setText(const QString& text) {
  // Unchanged text skips both the relayout and the repaint.
  if (text == text_) {
    return;
  }
  text_ = text;
  updateGeometry();
  update();
}

qreal WrapText::heightFor(const QString& text, const TextStyle& style, qreal width) {
  return wrapText(style, text, width).size() * style.lineBox();
}

int WrapText::heightForWidth(int w) const {
  if (room_ == Room::ink) {
    // The width is clamped to at least 1, so wrapping never sees a zero width, and the line count
    // is raised to at least 1, so empty text still keeps one line of height.
    const auto lines = int(wrapText(style_, text_, std::max(1, w)).size());
    return int(std::ceil(style_.blockHeight(std::max(1, lines))));
  }
  return int(std::ceil(heightFor(text_, style_, w)));
}

QSize WrapText::sizeHint() const {
  if (room_ == Room::ink) {
    constexpr qreal kHintWidth = 240;
    // The hint takes the text's natural width but no more than 240, so a long rule leaves its
    // width to the columns around it.
    const int w = int(std::ceil(std::min(kHintWidth, textWidth(style_, text_))));
    return QSize(w, heightForWidth(w));
  }
  const int w = int(std::ceil(textWidth(style_, text_)));
  return QSize(w, heightForWidth(w));
}

QSize WrapText::minimumSizeHint() const {
  return QSize(0, int(std::ceil(room_ == Room::ink ? style_.blockHeight(1) : style_.lineBox())));
}

void WrapText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  // A null role keeps the style's own colour. Otherwise the colour is read from the current skin
  // on each paint.
  const TextStyle s = style_.withColor(role_ ? col(Skin::cur().*role_) : style_.color);
  if (room_ == Room::ink) {
    // The drawing rectangle is shrunk by the ink overflow at the top and bottom, which is the same
    // room blockHeight adds.
    const qreal room = s.inkOverflow();
    drawText(p, QRectF(rect()).adjusted(0, room, 0, -room), Qt::AlignLeft | Qt::AlignTop,
             wrapText(s, text_, std::max(1, width())).join(u'\n'), s);
    return;
  }
  // Lines mode wraps at the raw width and draws into a rectangle exactly as tall as the line count
  // times the line box.
  const QStringList ls = wrapText(s, text_, width());
  drawText(p, QRectF(0, 0, width(), ls.size() * s.lineBox()), Qt::AlignLeft | Qt::AlignTop,
           ls.join(QLatin1Char('\n')), s);
}

} // namespace qj
