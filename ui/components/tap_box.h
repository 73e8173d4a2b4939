#pragma once
// A box that takes taps anywhere on it.

#include <QString>
#include <QWidget>

#include <functional>

namespace qj {

class PointerTracker;

// A box that takes taps anywhere on it (hand pointer) and repaints on hover.
class TapBox : public QWidget {
  Q_OBJECT
public:
  TapBox(const QString& name, std::function<void()> onTap, QWidget* parent = nullptr);
  bool hover() const;

protected:
  PointerTracker* pointer() const { return pointer_; }

private:
  PointerTracker* pointer_;
};

} // namespace qj
