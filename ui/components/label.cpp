/*
 * A TextLine in the current muted colour that is also bound to the muted role.
 */
#include "ui/components/label.h"

namespace qj {

Label::Label(const QString& text, qreal size, QWidget* parent)
    : TextLine(text, txt(size, col(Skin::cur().muted), 1.3), &Skin::muted, parent) {}

} // namespace qj
