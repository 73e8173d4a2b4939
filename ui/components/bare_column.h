#pragma once
// A column with no margins of its own on `host`: the parent decides the insets.

#include <QVBoxLayout>

namespace qj {

inline QVBoxLayout* bareColumn(QWidget* host, int spacing = 0) {
  auto* column = new QVBoxLayout(host);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  return column;
}

} // namespace qj
