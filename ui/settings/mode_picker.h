#pragma once
// The book opened at start: "个人" and "企业" on a small track; the chosen one is raised and
// slides across.

#include "core/books/enums.h"
#include "ui/components/segmented.h"

#include <functional>

namespace qj {

class ModePicker : public Segmented {
  Q_OBJECT
public:
  ModePicker(BookMode mode, std::function<void(BookMode)> onChoose, QWidget* parent = nullptr);
  BookMode mode() const;
  void setMode(BookMode mode);
  using Segmented::segmentRect;
  // Segment of `m` in widget coordinates.
  QRectF segmentRect(BookMode m) const;
};

} // namespace qj
