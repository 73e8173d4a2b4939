/*
 * Draws a share of the width as a filled bar on a rounded track in the skin's line colour. The
 * constructor clamps the share and fixes the height, and each paint reads the current skin again.
 */
#include "ui/components/share_bar.h"

#include "ui/style/style.h"

#include <QPainter>

#include <algorithm>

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
  // With height 8 and width 200, a share of 0.01 would give a 2 px fill, so it is widened to 8 and
  // shows as a round dot.
  if (share_ > 0) {
    // Never narrower than its own rounded ends.
    const qreal w = std::max(track.height(), track.width() * share_);
    p.setBrush(color_);
    p.drawRoundedRect(QRectF(track.left(), track.top(), w, track.height()), r, r);
  }
}

} // namespace qj
