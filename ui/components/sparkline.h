#pragma once
// A smoothed trend line with a fading area and an end dot, drawn in on first show.
#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QWidget>
#include <optional>

class QPainter;

namespace qj {

class Anim;

// Paints one frame of the sparkline; `t` is the drawn share of the line (0..1).
struct SparkPainter {
  QList<qint64> values;
  QColor color;
  qreal t = 1;

  // The whole line through every point, smooth and level at each point.
  static QPainterPath linePath(const QList<qint64>& values, const QSizeF& size);
  // The part of the line drawn at `t`: from its start to the share t of its length; empty when
  // that length is not above 0.
  QPainterPath drawnPath(const QSizeF& size) const;
  // The point where the drawn part ends, or none when nothing is drawn.
  std::optional<QPointF> endPoint(const QSizeF& size) const;
  void paint(QPainter& p, const QSizeF& size) const;
  // Another list object, another colour or another t.
  bool shouldRepaint(const SparkPainter& old) const;
};

class Sparkline : public QWidget {
  Q_OBJECT
public:
  inline static constexpr int kEntranceMs = 1100;

  Sparkline(const QList<qint64>& values, const QColor& color, qreal height,
            QWidget* parent = nullptr);
  const SparkPainter& painter() const { return painter_; }
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;
  void showEvent(QShowEvent*) override;

private:
  SparkPainter painter_;
  qreal height_;
  bool started_ = false;
  Anim* anim_;
};

} // namespace qj
