/*
 * Turns a list of values into a smooth line of cubic segments and draws a growing share of it,
 * with a gradient area beneath and a dot at its end. SparkPainter holds the values, the colour and
 * the drawn share t. Sparkline owns one painter and an animation that, on first show, eases t from
 * 0 to 1 and repaints only when the painter reports a change. Every paint rebuilds the segments
 * from the values and the current size, so a resize needs no cached geometry.
 */
#include "ui/components/sparkline.h"

#include <QPainter>
#include <algorithm>
#include <vector>

#include "ui/motion/anim.h"
#include "ui/style/style.h"

namespace qj {

namespace {
constexpr qreal kLineWidth = 1.8;
constexpr qreal kDotRadius = 3;
// Opacity of the area gradient at the top of the canvas; it fades to 0 at the bottom.
constexpr qreal kAreaTop = 0.22;
} // namespace

namespace {

// One cubic Bézier segment: the start, two control points and the end.
struct Cubic {
  QPointF p0, c1, c2, p3;
  QPainterPath path() const {
    QPainterPath path(p0);
    path.cubicTo(c1, c2, p3);
    return path;
  }
  // The part from the start to parameter u (de Casteljau).
  Cubic head(qreal u) const {
    // The curve is split by repeated linear mixing, and the returned curve ends at the point at u;
    // with u 0.5, its controls are the midpoints a and ab.
    const auto mix = [u](QPointF a, QPointF b) { return a + (b - a) * u; };
    const QPointF a = mix(p0, c1), b = mix(c1, c2), c = mix(c2, p3);
    const QPointF ab = mix(a, b), bc = mix(b, c);
    return {p0, a, ab, mix(ab, bc)};
  }
};

// The segments of the line: from each point to the next, both control points at the horizontal
// middle, the first at the start's height and the second at the end's.
std::vector<Cubic> segments(const QList<qint64>& values, const QSizeF& size, QPointF* first) {
  std::vector<Cubic> out;
  const qsizetype n = values.size();
  if (n == 0)
    return out;
  // Points are scaled between the smallest and largest value. When all values are equal the range
  // becomes 1, so the division stays defined and every point lands at the bottom of the band.
  const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
  const qreal min = qreal(*lo);
  const qreal range = *hi == *lo ? 1.0 : qreal(*hi) - qreal(*lo);
  const qreal W = size.width(), H = size.height();
  const auto point = [&](qsizetype i) {
    // A single value sits at x 0. Otherwise the points spread evenly, with the first at 0 and the
    // last at W.
    const qreal x = n == 1 ? 0 : qreal(i) * W / qreal(n - 1);
    // Values fill the middle 78% of the height, with 11% kept above and below, and y grows
    // downward. For H 40, the minimum maps to 35.6 and the maximum to 4.4.
    const qreal y = H - ((qreal(values[i]) - min) / range) * 0.78 * H - 0.11 * H;
    return QPointF(x, y);
  };
  QPointF prev = point(0);
  *first = prev;
  for (qsizetype i = 1; i < n; ++i) {
    const QPointF next = point(i);
    const qreal mid = (prev.x() + next.x()) / 2;
    // Both controls lie between the two heights, so y moves monotonically along a segment and the
    // line never overshoots a point.
    out.push_back({prev, QPointF(mid, prev.y()), QPointF(mid, next.y()), next});
    prev = next;
  }
  return out;
}

} // namespace

QPainterPath SparkPainter::linePath(const QList<qint64>& values, const QSizeF& size) {
  QPointF first;
  const std::vector<Cubic> segs = segments(values, size, &first);
  QPainterPath path;
  // With no values the path stays empty; with one value it holds only a move to that point.
  if (values.isEmpty())
    return path;
  path.moveTo(first);
  for (const Cubic& c : segs)
    path.cubicTo(c.c1, c.c2, c.p3);
  return path;
}

QPainterPath SparkPainter::drawnPath(const QSizeF& size) const {
  QPointF first;
  const std::vector<Cubic> segs = segments(values, size, &first);
  std::vector<qreal> lengths;
  qreal total = 0;
  for (const Cubic& c : segs) {
    // Lengths are kept per segment so that the drawn share can be walked segment by segment.
    lengths.push_back(c.path().length());
    total += lengths.back();
  }
  // t is clamped to 0..1. A NaN t, or a total length of 0 such as from a single value, leaves left
  // not above 0 and returns an empty path.
  qreal left = total * std::clamp<qreal>(t, 0, 1);
  QPainterPath path;
  if (!(left > 0))
    return path;
  path.moveTo(first);
  for (size_t i = 0; i < segs.size() && left > 0; ++i) {
    // Whole segments are appended while the remaining length covers them. With lengths 30 and 50
    // and t 0.5, left is 40, so the first segment goes in whole and 10 of the second is cut out
    // with head.
    if (left >= lengths[i]) {
      path.cubicTo(segs[i].c1, segs[i].c2, segs[i].p3);
      left -= lengths[i];
      continue;
    }
    // On a path of one curve the share of its length comes back as the curve's parameter.
    const Cubic part = segs[i].head(segs[i].path().percentAtLength(left));
    path.cubicTo(part.c1, part.c2, part.p3);
    break;
  }
  return path;
}

std::optional<QPointF> SparkPainter::endPoint(const QSizeF& size) const {
  const QPainterPath drawn = drawnPath(size);
  if (drawn.isEmpty())
    return std::nullopt;
  // The end of the drawn part is where paint puts the dot.
  return drawn.currentPosition();
}

void SparkPainter::paint(QPainter& p, const QSizeF& size) const {
  const QPainterPath drawn = drawnPath(size);
  if (drawn.isEmpty())
    return;
  const QPointF end = drawn.currentPosition();
  const qreal H = size.height();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // The area drops from the drawn end to the bottom edge and runs back to x 0, so it stops under
  // the line's current end rather than at the full width.
  QPainterPath area = drawn;
  area.lineTo(end.x(), H);
  area.lineTo(0, H);
  area.closeSubpath();
  // The gradient spans the whole canvas height, not only the area's own top.
  QLinearGradient fade(0, 0, 0, H);
  fade.setColorAt(0, withOpacity(color, kAreaTop));
  fade.setColorAt(1, withOpacity(color, 0));
  p.fillPath(area, fade);

  p.setPen(QPen(color, kLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawPath(drawn);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  // The dot grows with t and reaches its full radius only when the line is complete.
  const qreal r = kDotRadius * std::clamp<qreal>(t, 0, 1);
  p.drawEllipse(end, r, r);
  p.restore();
}

bool SparkPainter::shouldRepaint(const SparkPainter& old) const {
  // List data pointers are compared rather than contents, so an equal list held in another buffer
  // still counts as a change.
  return values.constData() != old.values.constData() || color != old.color || t != old.t;
}

Sparkline::Sparkline(const QList<qint64>& values, const QColor& color, qreal height,
                     QWidget* parent)
    : QWidget(parent), height_(height), anim_(new Anim(kEntranceMs, this)) {
  // t starts at 0, so nothing is drawn until the entrance animation runs.
  painter_ = {values, color, 0};
  setFixedHeight(int(std::ceil(height)));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // Each tick builds a copy of the painter with the eased t, and repaints only when that copy
  // differs from the current one.
  anim_->onTick = [this](qreal) {
    SparkPainter next = painter_;
    next.t = anim_->eased(Curve::easeOutCubic);
    const bool changed = next.shouldRepaint(painter_);
    painter_ = next;
    if (changed)
      update();
  };
}

// 120 is only the preferred width; the expanding policy lets layouts widen the widget.
QSize Sparkline::sizeHint() const { return QSize(120, int(std::ceil(height_))); }

// The entrance runs only on the first show; later shows keep t as it is.
void Sparkline::showEvent(QShowEvent*) {
  if (started_)
    return;
  started_ = true;
  anim_->run(0, 1);
}

void Sparkline::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The last point sits on the canvas's right edge; the widget keeps room for its dot there, as
  // a widget cannot paint past its own edge.
  painter_.paint(p, QSizeF(std::max<qreal>(0, width() - kDotRadius), height_));
}

} // namespace qj
