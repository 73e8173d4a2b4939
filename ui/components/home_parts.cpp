/*
 * Two small dashboard widgets. One is a rounded bar filled to a share of its width. The other is a
 * text link sized to one line of its text, which calls its callback when tapped through a pointer
 * tracker.
 */
#include "ui/components/home_parts.h"

#include <QPainter>
#include <cmath>

#include "ui/components/pointer_tracker.h"

namespace qj {

// Share is clamped to [0, 1], so a negative value or NaN becomes 0 and 1.7 becomes 1.
ShareBar::ShareBar(qreal share, const QColor& color, int height, QWidget* parent)
    : QWidget(parent), share_(share > 0 ? std::min<qreal>(share, 1) : 0), color_(color) {
  setFixedHeight(height);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ShareBar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QRectF track(rect());
  const qreal r = track.height() / 2;
  p.setBrush(col(Skin::cur().line));
  p.drawRoundedRect(track, r, r);
  if (share_ > 0) {
    // Never narrower than its own rounded ends.
    const qreal w = std::max(track.height(), track.width() * share_);
    // Example: a bar 200 wide and 6 high with share 0.01 fills 2, which is widened to 6.
    p.setBrush(color_);
    p.drawRoundedRect(QRectF(track.left(), track.top(), w, track.height()), r, r);
  }
}

TextLink::TextLink(const QString& text, const TextStyle& style, std::function<void()> onTap,
                   QWidget* parent)
    : QWidget(parent), text_(text), style_(style), pointer_(new PointerTracker(this)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  pointer_->onTap = std::move(onTap);
}

QSize TextLink::sizeHint() const {
  // The link is sized to one unwrapped line, and with its fixed policy it never wraps or
  // stretches.
  return QSize(int(std::ceil(textWidth(style_, text_))), int(std::ceil(style_.lineBox())));
}

void TextLink::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  drawText(p, QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, text_, style_);
}

} // namespace qj
