#pragma once
// One rate chip of the invoice editor: outlined, or filled in ink when it is the chosen rate.
// The change of look is animated.
#include <QWidget>
#include <functional>

namespace qj {

class Anim;
class PointerTracker;

class RateChip : public QWidget {
  Q_OBJECT
public:
  RateChip(const QString& label, double rate, bool selected, std::function<void()> onTap,
           QWidget* parent = nullptr);

  QString label() const { return label_; }
  double rate() const { return rate_; }
  bool isSelected() const { return selected_; }
  void setSelected(bool on);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  QString label_;
  double rate_;
  bool selected_ = false;
  PointerTracker* pointer_;
  Anim* anim_;
};

} // namespace qj
