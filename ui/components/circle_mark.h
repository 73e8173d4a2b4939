#pragma once
// A round check mark.

#include "core/base/theme.h"

#include <QWidget>

namespace qj {

// A circle outline in a Skin colour, with a tick inside when `ticked`.
class CircleMark : public QWidget {
  Q_OBJECT
public:
  CircleMark(bool ticked, int size, Argb Skin::*role, QWidget* parent = nullptr);
  bool ticked() const { return ticked_; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  bool ticked_;
  Argb Skin::*role_;
};

} // namespace qj
