/*
 * Paints a full-width bar of the given thickness at the widget's top, in the current skin's line
 * colour.
 */
#include "ui/components/thin_divider.h"

#include <QPainter>

#include "ui/style/style.h"

namespace qj {

ThinDivider::ThinDivider(qreal thickness, QWidget* parent)
    : QWidget(parent), thickness_(thickness) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The height is the thickness rounded up and never below 1, so 0.5 gives 1, while the fill keeps
  // the exact thickness.
  setFixedHeight(std::max(1, int(std::ceil(thickness_))));
}

QSize ThinDivider::sizeHint() const { return QSize(0, height()); }

void ThinDivider::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(QRectF(0, 0, width(), thickness_), col(Skin::cur().line));
}

} // namespace qj
