/*
 * Wraps text to the widget's width and keeps at most maxLines lines, merging the overflow into the
 * last line so drawing cuts it with an ellipsis. heightForWidth and paintEvent both go through
 * lines(), so the reserved height matches the painted lines.
 */
#include "ui/components/clamp_text.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qj {

ClampText::ClampText(const QString& text, const TextStyle& style, Argb Skin::*role, int maxLines,
                     Qt::Alignment align, QWidget* parent)
    : QWidget(parent), text_(text), style_(style), role_(role), maxLines_(std::max(1, maxLines)),
      align_(align) {
  QSizePolicy sp(QSizePolicy::Ignored, QSizePolicy::Preferred);
  sp.setHeightForWidth(true);
  setSizePolicy(sp);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QStringList ClampText::lines(qreal width) const {
  QStringList all = wrapText(style_, text_, std::max<qreal>(width, 1));
  if (all.size() <= maxLines_)
    return all;
  QStringList kept = all.mid(0, maxLines_);
  // The last kept line takes the rest, so drawText cuts it with an ellipsis.
  kept.last() = all.mid(maxLines_ - 1).join(QString());
  return kept;
}

int ClampText::heightForWidth(int w) const {
  const QMargins m = contentsMargins();
  // Empty text still reserves one line's height.
  return qCeil(style_.blockHeight(
             int(std::max<qsizetype>(1, lines(w - m.left() - m.right()).size())))) +
         m.top() + m.bottom();
}

QSize ClampText::sizeHint() const {
  return {qCeil(textWidth(style_, text_)), qCeil(style_.blockHeight(1))};
}

void ClampText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A null role keeps the style's own colour instead of following the current Skin.
  const TextStyle s = role_ ? style_.withColor(col(Skin::cur().*role_)) : style_;
  const QStringList ls = lines(width());
  // The block of lines is centred vertically in the widget, shifted by the style's ink overflow.
  const qreal top = (height() - s.blockHeight(int(ls.size()))) / 2 + s.inkOverflow();
  for (int i = 0; i < ls.size(); ++i) {
    drawText(p, QRectF(0, top + i * s.lineBox(), width(), s.lineBox()),
             int(align_) | Qt::AlignVCenter, ls[i], s);
  }
}

} // namespace qj
