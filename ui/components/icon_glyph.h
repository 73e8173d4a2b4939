#pragma once
// An icon tinted by a palette role at paint time, or by a fixed colour. It only marks: taps go
// to whatever holds it.

#include "core/base/theme.h"

#include <QColor>
#include <QWidget>

namespace qj {

class IconGlyph : public QWidget {
  Q_OBJECT
public:
  IconGlyph(const QString& icon, int size, Argb Skin::*role, QWidget* parent = nullptr);
  IconGlyph(const QString& icon, int size, const QColor& fixed, QWidget* parent = nullptr);
  QString icon() const { return icon_; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString icon_;
  Argb Skin::*role_ = nullptr;
  QColor fixed_;
};

} // namespace qj
