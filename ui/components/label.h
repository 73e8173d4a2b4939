#pragma once
// Captions above fields and figures.
#include "ui/components/text_line.h"

namespace qj {

class Label : public TextLine {
  Q_OBJECT
public:
  explicit Label(const QString& text, qreal size = 11.5, QWidget* parent = nullptr);
};

} // namespace qj
