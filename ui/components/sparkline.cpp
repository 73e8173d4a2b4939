#include "ui/components/sparkline.h"

#include <QPainter>
#include <algorithm>

#include "ui/motion/anim.h"
#include "ui/style.h"

namespace qj {

namespace {
constexpr qreal kLineWidth = 1.8;
constexpr qreal kDotRadius = 3;
constexpr qreal kAreaTop = 0.22;
} // namespace

QPainterPath SparkPainter::linePath(const QList<qint64>& values, const QSizeF& size) {
  QPainterPath path;
  const qsizetype n = values.size();
  if (n == 0)
    return path;
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  const qreal min = qreal(*lo);
  const qreal range = *hi == *lo ? 1.0 : qreal(*hi) - qreal(*lo);
  const qreal W = size.width(), H = size.height();
  const auto point = [&](qsizetype i) {
    const qreal x = n == 1 ? 0 : qreal(i) * W / qreal(n - 1);
    const qreal y = H - ((qreal(values[i]) - min) / range) * 0.78 * H - 0.11 * H;
    return QPointF(x, y);
  };
  QPointF prev = point(0);
  path.moveTo(prev);
  for (qsizetype i = 1; i < n; ++i) {
    const QPointF next = point(i);
    const qreal mid = (prev.x() + next.x()) / 2;
    path.cubicTo(QPointF(mid, prev.y()), QPointF(mid, next.y()), next);
    prev = next;
  }
  return path;
}

std::optional<QPointF> SparkPainter::endPoint(const QSizeF& size) const {
  const QPainterPath line = linePath(values, size);
  const qreal t1 = std::clamp<qreal>(t, 0, 1);
  if (!(line.length() * t1 > 0))
    return std::nullopt;
  return line.pointAtPercent(t1);
}

void SparkPainter::paint(QPainter& p, const QSizeF& size) const {
  const QPainterPath line = linePath(values, size);
  const std::optional<QPointF> end = endPoint(size);
  if (!end)
    return;
  const qreal W = size.width(), H = size.height();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // The line runs left to right, so the part up to a length is the part left of its end point.
  const QRectF upToEnd(-kLineWidth * 4, -H, end->x() + kLineWidth * 4, 3 * H);
  p.save();
  p.setClipRect(QRectF(-1, -H, end->x() + 1, 3 * H));
  QPainterPath area = line;
  area.lineTo(W, H);
  area.lineTo(0, H);
  area.closeSubpath();
  QLinearGradient fade(0, 0, 0, H);
  fade.setColorAt(0, withOpacity(color, kAreaTop));
  fade.setColorAt(1, withOpacity(color, 0));
  p.fillPath(area, fade);
  p.restore();

  p.setClipRect(upToEnd);
  p.setPen(QPen(color, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(line);
  p.setClipping(false);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  const qreal r = kDotRadius * std::clamp<qreal>(t, 0, 1);
  p.drawEllipse(*end, r, r);
  p.restore();
}

bool SparkPainter::shouldRepaint(const SparkPainter& old) const {
  return values.constData() != old.values.constData() || color != old.color || t != old.t;
}

Sparkline::Sparkline(const QList<qint64>& values, const QColor& color, qreal height,
                     QWidget* parent)
    : QWidget(parent), height_(height), anim_(new Anim(kEntranceMs, this)) {
  painter_ = {values, color, 0};
  setFixedHeight(int(std::ceil(height)));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  anim_->onTick = [this](qreal) {
    SparkPainter next = painter_;
    next.t = anim_->eased(Curve::easeOutCubic);
    const bool changed = next.shouldRepaint(painter_);
    painter_ = next;
    if (changed)
      update();
  };
}

QSize Sparkline::sizeHint() const { return QSize(120, int(std::ceil(height_))); }

void Sparkline::showEvent(QShowEvent*) {
  if (started_)
    return;
  started_ = true;
  anim_->run(0, 1);
}

void Sparkline::paintEvent(QPaintEvent*) {
  QPainter p(this);
  painter_.paint(p, QSizeF(width(), height_));
}

} // namespace qj
