#pragma once
// The size a wrapper asks for on behalf of its one child.
#include <QWidget>

namespace qj {

// The child's size hint, or its fixed or minimum size when it gives none.
inline QSize childHint(const QWidget* child) {
  return child->sizeHint().expandedTo(child->minimumSize()).expandedTo(QSize(0, 0));
}
inline QSize childMinimumHint(const QWidget* child) {
  return child->minimumSizeHint().expandedTo(child->minimumSize()).expandedTo(QSize(0, 0));
}

} // namespace qj
