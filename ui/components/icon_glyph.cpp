/*
 * A fixed-size icon that lets mouse events pass to its parent. One constructor binds a palette
 * member that is read at each paint, the other binds a fixed colour.
 */
#include "ui/components/icon_glyph.h"

#include "ui/icons.h"
#include "ui/style/style.h"

#include <QPainter>

namespace qj {

IconGlyph::IconGlyph(const QString& icon, int size, Argb Skin::*role, QWidget* parent)
    : QWidget(parent), icon_(icon), role_(role) {
  setFixedSize(size, size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

IconGlyph::IconGlyph(const QString& icon, int size, const QColor& fixed, QWidget* parent)
    : QWidget(parent), icon_(icon), fixed_(fixed) {
  setFixedSize(size, size);
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconGlyph::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // When role_ is set it wins. The colour constructor leaves role_ null, so fixed_ is used.
  paintIcon(p, icon_, QRectF(rect()), role_ ? col(Skin::cur().*role_) : fixed_);
}

} // namespace qj
