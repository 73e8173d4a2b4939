#pragma once
// A circular progress ring with a child in its centre, drawn in on first show.
#include <QColor>
#include <QWidget>

class QPainter;

namespace qj {

class Anim;

// Paints one frame of the ring at `value` (fraction of a full turn).
struct RingPainter {
  qreal value = 0;
  qreal stroke = 1;
  QColor color;
  QColor track;

  void paint(QPainter& p, qreal side) const;
  // Only the drawn value and the colour count; stroke and track wait for one of those.
  bool shouldRepaint(const RingPainter& old) const;
};

class Ring : public QWidget {
  Q_OBJECT
public:
  inline static constexpr int kEntranceMs = 900;

  Ring(qreal value, qreal size, qreal stroke, const QColor& color, QWidget* child = nullptr,
       QWidget* parent = nullptr);

  // The target, clamped to 0..1.
  qreal value() const { return target_; }
  // A shown ring animates from the value drawn to the new one.
  void setValue(qreal value);
  qreal drawnValue() const { return painter_.value; }
  const RingPainter& painter() const { return painter_; }
  QWidget* child() const { return child_; }

protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent*) override;

private:
  void tick();

  RingPainter painter_;
  qreal from_ = 0;
  qreal target_;
  qreal size_;
  bool started_ = false;
  QWidget* child_;
  Anim* anim_;
};

} // namespace qj
