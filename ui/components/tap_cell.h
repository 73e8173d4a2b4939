#pragma once
// A painted part that takes taps and redraws while the pointer is on it: the day cells and
// account rows of the pickers.
#include <QWidget>
#include <functional>

namespace qj {

class PointerTracker;

class TapCell : public QWidget {
  Q_OBJECT
public:
  TapCell(const QString& name, std::function<void()> onTap, QWidget* parent = nullptr);
  bool hover() const;

private:
  PointerTracker* pointer_;
};

} // namespace qj
