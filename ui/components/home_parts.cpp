#include "ui/components/home_parts.h"

#include <QPainter>
#include <cmath>

#include "ui/components/pointer_tracker.h"

namespace qj {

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
  return QSize(int(std::ceil(textWidth(style_, text_))), int(std::ceil(style_.lineBox())));
}

void TextLink::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  drawText(p, QRectF(rect()), Qt::AlignLeft | Qt::AlignVCenter, text_, style_);
}

WrappedText::WrappedText(const QString& text, const TextStyle& style, Argb Skin::*role,
                         QWidget* parent)
    : QWidget(parent), text_(text), style_(style), role_(role) {
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int WrappedText::heightForWidth(int width) const {
  const auto lines = int(wrapText(style_, text_, std::max(1, width)).size());
  return int(std::ceil(style_.blockHeight(std::max(1, lines))));
}

QSize WrappedText::sizeHint() const {
  // A modest width: the columns around it, not the text, decide how wide it is.
  constexpr qreal kHintWidth = 240;
  const qreal w = std::min(kHintWidth, textWidth(style_, text_));
  return QSize(int(std::ceil(w)), heightForWidth(int(std::ceil(w))));
}

QSize WrappedText::minimumSizeHint() const {
  return QSize(0, int(std::ceil(style_.blockHeight(1))));
}

void WrappedText::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  const qreal room = style_.inkOverflow();
  const TextStyle s = style_.withColor(role_ ? col(Skin::cur().*role_) : style_.color);
  drawText(p, QRectF(rect()).adjusted(0, room, 0, -room), Qt::AlignLeft | Qt::AlignTop,
           wrapText(s, text_, std::max(1, width())).join(u'\n'), s);
}

} // namespace qj
