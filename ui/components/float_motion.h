#pragma once
// Bobs its child gently up and down without end.
#include <QWidget>

namespace qj {

class Anim;

class Float : public QWidget {
  Q_OBJECT
public:
  static constexpr qreal kAmplitude = 4;
  static constexpr int kPeriodMs = 5200; // one way

  // The wrapper is 2 × amplitude taller than its child, which moves inside that room.
  explicit Float(QWidget* child, qreal amplitude = kAmplitude, int periodMs = kPeriodMs,
                 QWidget* parent = nullptr);

  // Vertical offset of the child from its place (negative: above).
  qreal offset() const;
  QWidget* child() const { return child_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void resizeEvent(QResizeEvent*) override;

private:
  void place();

  QWidget* child_;
  qreal amplitude_;
  Anim* anim_;
};

} // namespace qj
