/*
 * Fills its whole rectangle with the current skin's line colour. One constructor fixes both sides,
 * and the other fixes only the width and leaves the height to the layout.
 */
#include "ui/components/v_rule.h"

#include "ui/style/style.h"

#include <QPainter>

namespace qj {

VRule::VRule(int width, int height, QWidget* parent) : QWidget(parent) {
  setFixedSize(width, height);
}

VRule::VRule(int width, QWidget* parent) : QWidget(parent) { setFixedWidth(width); }

void VRule::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), col(Skin::cur().line));
}

} // namespace qj
