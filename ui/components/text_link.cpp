/*
 * A fixed-size widget that paints one line of text, left-aligned and vertically centred, in its
 * own style. A PointerTracker passes taps to its action.
 */
#include "ui/components/text_link.h"

#include "ui/components/pointer_tracker.h"

#include <QPainter>

#include <cmath>

namespace qj {

TextLink::TextLink(const QString& text, const TextStyle& style, std::function<void()> onTap,
                   QWidget* parent)
    : QWidget(parent), text_(text), style_(style), pointer_(new PointerTracker(this)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  pointer_->onTap = std::move(onTap);
}

QSize TextLink::sizeHint() const {
  // The width of the text and one line box, both rounded up so no pixel is cut off.
  return QSize(int(std::ceil(textWidth(style_, text_))), int(std::ceil(style_.lineBox())));
}

void TextLink::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  drawText(p, QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, text_, style_);
}

} // namespace qj
