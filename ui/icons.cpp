/*
 * Draws named line icons laid out on a 24-unit grid and caches them as pixmaps. Each name maps to
 * a builder that adds paths to an Art, which sorts them into stroke, fill and cut paths depending
 * on whether the filled form was asked for. build runs the builder, paintArt fills, strokes and
 * then clears the cut paths at the target scale, and iconPixmap rasterises the result into a
 * pixmap cached by name, size, colour, pixel ratio and form. paintIcon centres such a pixmap in a
 * box. An unknown name builds an empty Art and so gives a transparent pixmap.
 */
#include "ui/icons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QtMath>
#include <functional>
#include <map>

namespace qj {

namespace {

// Builder coordinates run from 0 to 24; the scale is pixel size times device pixel ratio over 24,
// so 18 px at ratio 2 gives 1.5.
constexpr qreal kGrid = 24;
// Scaled together with the paths: at scale 1.5 the pen is 2.7 pixels wide.
constexpr qreal kStroke = 1.8; // in grid units

// The parts of one icon. `body` parts are outlined, or filled in the filled form; `detail`
// parts are outlined, or cut out of the fill in the filled form; `solid` is always filled and
// `hole` always cut.
struct Art {
  // Set before the builder runs; body and detail read it at the moment each path is added.
  bool filled = false;
  // Set by any body call, whichever form is built, which lets hasFilledIcon ask the outline form.
  bool hasFilledForm = false;
  // stroke is drawn with the pen, fill is painted solid, and cut is erased with the pen after
  // both.
  QPainterPath stroke, fill, cut;

  void body(const QPainterPath& p) {
    hasFilledForm = true;
    stroke.addPath(p);
    if (filled)
      fill.addPath(p);
  }
  // In the filled form a detail line is erased from the fill rather than drawn, so it shows as a
  // gap as wide as the pen.
  void detail(const QPainterPath& p) { (filled ? cut : stroke).addPath(p); }
  void line(const QPainterPath& p) { stroke.addPath(p); }
  void solid(const QPainterPath& p) {
    stroke.addPath(p);
    fill.addPath(p);
  }
  // Cut paths are erased with the pen, so a line added as a hole becomes a stroke-wide gap.
  void hole(const QPainterPath& p) { cut.addPath(p); }
};

QPainterPath rr(qreal x, qreal y, qreal w, qreal h, qreal r) {
  QPainterPath p;
  p.addRoundedRect(QRectF(x, y, w, h), r, r);
  return p;
}
QPainterPath circle(qreal cx, qreal cy, qreal r) {
  QPainterPath p;
  p.addEllipse(QPointF(cx, cy), r, r);
  return p;
}
// The first point starts the path and each later point adds a straight line; closed joins the last
// point back to the first.
QPainterPath poly(std::initializer_list<QPointF> pts, bool closed = false) {
  QPainterPath p;
  bool first = true;
  for (const QPointF& pt : pts) {
    if (first)
      p.moveTo(pt);
    else
      p.lineTo(pt);
    first = false;
  }
  if (closed)
    p.closeSubpath();
  return p;
}
QPainterPath seg(qreal x1, qreal y1, qreal x2, qreal y2) { return poly({{x1, y1}, {x2, y2}}); }
// A circle of radius 0.35, so with the round 1.8-unit pen it reads as a point about 2.5 units
// across.
QPainterPath dot(qreal cx, qreal cy) { return circle(cx, cy, 0.35); }
// An arc in degrees, 0 at three o'clock, positive turning counter-clockwise.
QPainterPath arc(qreal cx, qreal cy, qreal r, qreal start, qreal span) {
  QPainterPath p;
  const QRectF box(cx - r, cy - r, 2 * r, 2 * r);
  // Moves to the arc's start first; otherwise arcTo would add a straight line from the path's
  // current point at the origin.
  p.arcMoveTo(box, start);
  p.arcTo(box, start, span);
  return p;
}
// Two strokes of an arrowhead at `tip` pointing along the angle (degrees, as above).
QPainterPath head(QPointF tip, qreal angle, qreal size = 3.5) {
  const qreal a = qDegreesToRadians(angle);
  // The sine is negated because screen y grows downward, so 90 degrees points up.
  const QPointF dir(std::cos(a), -std::sin(a));
  const QPointF n(-dir.y(), dir.x());
  // Both wings lie size back along the direction and size to either side. Angle 90, tip (8, 5),
  // size 3.5: direction (0, -1), normal (1, 0), wings (11.5, 8.5) and (4.5, 8.5), an upward arrow.
  return poly({tip - dir * size + n * size, tip, tip - dir * size - n * size});
}
// Arc with an arrowhead at its end.
QPainterPath arrowArc(qreal cx, qreal cy, qreal r, qreal start, qreal span) {
  QPainterPath p = arc(cx, cy, r, start, span);
  const qreal end = qDegreesToRadians(start + span);
  // The point on the circle at the arc's end angle, with y negated as in arc.
  const QPointF tip(cx + r * std::cos(end), cy - r * std::sin(end));
  // Direction of travel along the arc at its end.
  const qreal travel = start + span + (span < 0 ? -90 : 90);
  // The travel angle is the tangent at the end: 90 degrees beyond the end when turning
  // counter-clockwise, 90 short when clockwise. For refresh, start 60 and span -300 end at -240
  // and travel toward -330, which is 30 degrees.
  p.addPath(head(tip, travel, 3));
  return p;
}
// Three overlapping circles plus a rectangle that closes the flat bottom, united into one region.
QPainterPath cloud() {
  QPainterPath p = circle(8, 14.5, 4);
  p = p.united(circle(12.5, 10.5, 5.5));
  p = p.united(circle(17, 14.5, 4));
  QPainterPath base;
  base.addRect(QRectF(8, 13, 9, 5.5));
  // Simplifying merges the overlaps into a single outline, so no inner circle edges get stroked.
  return p.united(base).simplified();
}
QPainterPath folder() {
  QPainterPath p;
  p.moveTo(3, 6.5);
  p.quadTo(3, 5, 4.5, 5);
  p.lineTo(9, 5);
  p.lineTo(11, 7);
  p.lineTo(19.5, 7);
  p.quadTo(21, 7, 21, 8.5);
  p.lineTo(21, 18.5);
  p.quadTo(21, 20, 19.5, 20);
  p.lineTo(4.5, 20);
  p.quadTo(3, 20, 3, 18.5);
  p.closeSubpath();
  return p;
}
// A closed page with its top-right corner cut from (14, 3) to (19, 8); callers draw the fold line
// separately.
QPainterPath documentShape() { return poly({{6, 3}, {14, 3}, {19, 8}, {19, 21}, {6, 21}}, true); }
QPainterPath sliderRows(bool vertical) {
  QPainterPath p;
  // The knob position along each of the three lanes, which run at 7, 12 and 17.
  const qreal knobs[3] = {9, 15, 8};
  for (int i = 0; i < 3; ++i) {
    const qreal lane = 7 + i * 5, k = knobs[i];
    const auto pt = [vertical](qreal along, qreal across) {
      // In the vertical form the lane becomes x and the position is mirrored as 24 - along, so
      // knob 9 on lane 7 lands at (7, 15).
      return vertical ? QPointF(across, 24 - along) : QPointF(along, across);
    };
    // The track stops 2.2 either side of the knob, its radius, so the line never runs through the
    // knob circle.
    p.addPath(poly({pt(4, lane), pt(k - 2.2, lane)}));
    p.addPath(poly({pt(k + 2.2, lane), pt(20, lane)}));
    const QPointF c = pt(k, lane);
    p.addPath(circle(c.x(), c.y(), 2.2));
  }
  return p;
}

using Builder = std::function<void(Art&)>;

const std::map<QString, Builder>& registry() {
  // A function-local static built on first use; the std::map keeps the names sorted by QString
  // order, which is the order iconNames returns.
  static const std::map<QString, Builder> icons = {
      // Navigation
      {"dashboard",
       [](Art& a) {
         a.body(rr(3.5, 3.5, 7, 7, 2));
         a.body(rr(13.5, 3.5, 7, 7, 2));
         a.body(rr(3.5, 13.5, 7, 7, 2));
         a.body(rr(13.5, 13.5, 7, 7, 2));
       }},
      {"receipt",
       [](Art& a) {
         // A closed page outline with a zigzag bottom edge; as a body it is filled in the filled
         // form, while the text lines become cuts.
         a.body(poly({{5, 3},
                      {19, 3},
                      {19, 21},
                      {16.7, 19.5},
                      {14.3, 21},
                      {12, 19.5},
                      {9.7, 21},
                      {7.3, 19.5},
                      {5, 21}},
                     true));
         a.detail(seg(8.5, 8, 15.5, 8));
         a.detail(seg(8.5, 12, 15.5, 12));
         a.detail(seg(8.5, 16, 12.5, 16));
       }},
      {"book",
       [](Art& a) {
         QPainterPath l;
         l.moveTo(12, 6.5);
         // Two closed halves meeting along x = 12; the spine is a detail, so the filled form shows
         // a gap between the pages.
         l.cubicTo(9.5, 4.8, 6.2, 4.4, 3, 5);
         l.lineTo(3, 19);
         l.cubicTo(6.2, 18.4, 9.5, 18.8, 12, 20.3);
         l.closeSubpath();
         QPainterPath r;
         r.moveTo(12, 6.5);
         r.cubicTo(14.5, 4.8, 17.8, 4.4, 21, 5);
         r.lineTo(21, 19);
         r.cubicTo(17.8, 18.4, 14.5, 18.8, 12, 20.3);
         r.closeSubpath();
         a.body(l);
         a.body(r);
         a.detail(seg(12, 6.5, 12, 20.3));
       }},
      {"document",
       [](Art& a) {
         a.body(documentShape());
         a.detail(poly({{14, 3}, {14, 8}, {19, 8}}));
         a.detail(seg(9, 13, 16, 13));
         a.detail(seg(9, 17, 14, 17));
       }},
      {"bar_chart",
       [](Art& a) {
         a.body(rr(4, 12, 4, 8, 1));
         a.body(rr(10, 5, 4, 15, 1));
         a.body(rr(16, 9, 4, 11, 1));
       }},
      {"calculator",
       [](Art& a) {
         a.body(rr(5, 3, 14, 18, 2.5));
         a.detail(rr(8, 6, 8, 3.5, 1));
         // Radius-0.5 circles are covered by the round pen and show as dots, or as holes in the
         // filled form.
         for (qreal y : {13.0, 17.0})
           for (qreal x : {8.8, 12.0, 15.2})
             a.detail(circle(x, y, 0.5));
       }},
      {"calendar_check",
       [](Art& a) {
         a.body(rr(3.5, 5, 17, 15.5, 2.5));
         // The binding rings are plain lines, so they stay outlined in both forms and stand above
         // the body's top edge at y = 5.
         a.line(seg(8, 3, 8, 6.5));
         a.line(seg(16, 3, 16, 6.5));
         a.detail(seg(3.5, 10, 20.5, 10));
         a.detail(poly({{8.7, 15}, {11, 17.3}, {15.5, 12.8}}));
       }},
      {"sliders", [](Art& a) { a.line(sliderRows(false)); }},
      {"swap_vert",
       [](Art& a) {
         a.line(seg(8, 19, 8, 5));
         a.line(head({8, 5}, 90));
         a.line(seg(16, 5, 16, 19));
         a.line(head({16, 19}, -90));
       }},
      // Window buttons
      {"minus", [](Art& a) { a.line(seg(6, 12, 18, 12)); }},
      {"square", [](Art& a) { a.line(rr(6, 6, 12, 12, 1.5)); }},
      {"close",
       [](Art& a) {
         a.line(seg(6.5, 6.5, 17.5, 17.5));
         a.line(seg(17.5, 6.5, 6.5, 17.5));
       }},
      // General
      {"search",
       [](Art& a) {
         a.line(circle(11, 11, 6.5));
         a.line(seg(15.8, 15.8, 20, 20));
       }},
      {"sun",
       [](Art& a) {
         a.line(circle(12, 12, 4));
         // Eight rays every 45 degrees from radius 7 to 9.3; i = 2 gives 90 degrees, a ray from
         // (12, 19) to (12, 21.3), because sine points down on screen.
         for (int i = 0; i < 8; ++i) {
           const qreal t = qDegreesToRadians(45.0 * i);
           a.line(seg(12 + 7 * std::cos(t), 12 + 7 * std::sin(t), 12 + 9.3 * std::cos(t),
                      12 + 9.3 * std::sin(t)));
         }
       }},
      {"moon", [](Art& a) { a.line(circle(11.5, 12.5, 8).subtracted(circle(16.5, 7.5, 6.5))); }},
      {"save",
       [](Art& a) {
         a.line(poly({{5, 3.5},
                      {16, 3.5},
                      {20.5, 8},
                      {20.5, 19},
                      {19, 20.5},
                      {5, 20.5},
                      {3.5, 19},
                      {3.5, 5}},
                     true));
         a.line(poly({{7.5, 3.5}, {7.5, 8}, {14.5, 8}, {14.5, 3.5}}));
         a.line(rr(7, 13, 10, 7.5, 1));
       }},
      {"sparkle",
       [](Art& a) {
         QPainterPath s;
         s.moveTo(11, 4);
         s.quadTo(12, 11, 19, 12);
         s.quadTo(12, 13, 11, 20);
         s.quadTo(10, 13, 3, 12);
         s.quadTo(10, 11, 11, 4);
         s.closeSubpath();
         a.line(s);
         a.line(seg(19, 2.5, 19, 6.5));
         a.line(seg(17, 4.5, 21, 4.5));
       }},
      {"add",
       [](Art& a) {
         a.line(seg(12, 5, 12, 19));
         a.line(seg(5, 12, 19, 12));
       }},
      {"calendar",
       [](Art& a) {
         a.line(rr(3.5, 5, 17, 15.5, 2.5));
         a.line(seg(8, 3, 8, 6.5));
         a.line(seg(16, 3, 16, 6.5));
         a.line(seg(3.5, 10, 20.5, 10));
         a.solid(circle(8.5, 14.5, 0.6));
         a.solid(circle(12, 14.5, 0.6));
         a.solid(circle(15.5, 14.5, 0.6));
       }},
      {"inbox",
       [](Art& a) {
         a.line(poly({{3, 13}, {6, 5}, {18, 5}, {21, 13}, {21, 19}, {3, 19}}, true));
         a.line(poly({{3, 13}, {8, 13}, {9.5, 15.5}, {14.5, 15.5}, {16, 13}, {21, 13}}));
       }},
      {"balance",
       [](Art& a) {
         a.line(seg(12, 4, 12, 20));
         a.line(seg(7.5, 20, 16.5, 20));
         a.line(seg(4.5, 7, 19.5, 7));
         for (qreal x : {4.5, 19.5}) {
           a.line(poly({{x - 2.5, 13}, {x, 7}, {x + 2.5, 13}}));
           QPainterPath pan;
           pan.moveTo(x - 2.8, 13);
           pan.quadTo(x, 16.5, x + 2.8, 13);
           pan.closeSubpath();
           a.line(pan);
         }
       }},
      {"error",
       [](Art& a) {
         // The disc is filled in both forms and the exclamation mark is erased from it, leaving
         // transparent pixels.
         a.solid(circle(12, 12, 9));
         a.hole(seg(12, 7.5, 12, 13));
         a.hole(dot(12, 16.3));
       }},
      {"error_outline",
       [](Art& a) {
         a.line(circle(12, 12, 9));
         a.line(seg(12, 7.5, 12, 13));
         a.solid(circle(12, 16.3, 0.5));
       }},
      {"remove_circle",
       [](Art& a) {
         a.line(circle(12, 12, 9));
         a.line(seg(8, 12, 16, 12));
       }},
      {"download",
       [](Art& a) {
         a.line(seg(12, 4, 12, 15));
         a.line(head({12, 15}, -90, 4.2));
         a.line(poly({{4, 16}, {4, 20}, {20, 20}, {20, 16}}));
       }},
      {"upload",
       [](Art& a) {
         a.line(seg(12, 15, 12, 4));
         a.line(head({12, 4}, 90, 4.2));
         a.line(poly({{4, 16}, {4, 20}, {20, 20}, {20, 16}}));
       }},
      {"file_upload",
       [](Art& a) {
         a.line(documentShape());
         a.line(poly({{14, 3}, {14, 8}, {19, 8}}));
         a.line(seg(12.5, 18, 12.5, 11.5));
         a.line(head({12.5, 11.5}, 90, 2.8));
       }},
      {"note_edit",
       [](Art& a) {
         a.line(poly({{15, 3.5},
                      {5.5, 3.5},
                      {4, 5},
                      {4, 19},
                      {5.5, 20.5},
                      {15, 20.5},
                      {16.5, 19},
                      {16.5, 15}}));
         a.line(seg(7.5, 8, 13, 8));
         a.line(seg(7.5, 12, 11, 12));
         a.line(poly({{19, 6.5}, {21, 8.5}, {14, 15.5}, {11.5, 16}, {12, 13.5}}, true));
       }},
      {"list_add",
       [](Art& a) {
         a.line(seg(4, 6, 15, 6));
         a.line(seg(4, 11, 15, 11));
         a.line(seg(4, 16, 10, 16));
         a.line(seg(17, 13, 17, 21));
         a.line(seg(13, 17, 21, 17));
       }},
      {"badge_check",
       [](Art& a) {
         QPainterPath s;
         // Twenty-four points every 15 degrees, starting at the top and alternating radius 9.2 and
         // 7.6, give a scalloped seal; i = 0 sits at (12, 2.8).
         for (int i = 0; i < 24; ++i) {
           const qreal t = qDegreesToRadians(15.0 * i - 90);
           const qreal r = i % 2 ? 7.6 : 9.2;
           const QPointF pt(12 + r * std::cos(t), 12 + r * std::sin(t));
           if (i == 0)
             s.moveTo(pt);
           else
             s.lineTo(pt);
         }
         s.closeSubpath();
         a.line(s);
         a.line(poly({{8.5, 12.2}, {11, 14.6}, {15.5, 9.8}}));
       }},
      {"clipboard_check",
       [](Art& a) {
         a.line(poly({{9, 4.5},
                      {6.5, 4.5},
                      {5, 6},
                      {5, 19.5},
                      {6.5, 21},
                      {17.5, 21},
                      {19, 19.5},
                      {19, 6},
                      {17.5, 4.5},
                      {15, 4.5}}));
         a.line(rr(9, 3, 6, 3.5, 1));
         a.line(poly({{9, 14}, {11, 16}, {15, 12}}));
       }},
      {"id_card",
       [](Art& a) {
         a.line(rr(3, 5, 18, 14, 2));
         a.line(circle(8.5, 10.5, 2));
         QPainterPath s;
         s.moveTo(5.5, 16);
         s.quadTo(8.5, 12.5, 11.5, 16);
         a.line(s);
         a.line(seg(14, 10, 18, 10));
         a.line(seg(14, 14, 17, 14));
       }},
      {"chevron_right",
       [](Art& a) {
         a.line(poly({{9.5, 6}, {15.5, 12}, {9.5, 18}}));
       }},
      {"check",
       [](Art& a) {
         a.line(poly({{5, 12.5}, {10, 17.5}, {19, 7}}));
       }},
      {"info",
       [](Art& a) {
         a.line(circle(12, 12, 9));
         a.line(seg(12, 11, 12, 16.5));
         a.solid(circle(12, 7.8, 0.5));
       }},
      {"gavel",
       [](Art& a) {
         a.line(poly({{10, 3}, {17, 10}, {14, 13}, {7, 6}}, true));
         a.line(seg(15.5, 11.5, 20.5, 16.5));
         a.line(seg(4, 20.5, 12, 20.5));
       }},
      {"tips",
       [](Art& a) {
         QPainterPath b;
         b.moveTo(9.3, 17);
         b.lineTo(9.3, 15.2);
         b.cubicTo(7, 13.8, 5.8, 11.9, 5.8, 9.6);
         b.cubicTo(5.8, 6.1, 8.6, 3.4, 12, 3.4);
         b.cubicTo(15.4, 3.4, 18.2, 6.1, 18.2, 9.6);
         b.cubicTo(18.2, 11.9, 17, 13.8, 14.7, 15.2);
         b.lineTo(14.7, 17);
         b.closeSubpath();
         a.line(b);
         a.line(seg(9.5, 20.3, 14.5, 20.3));
       }},
      {"magic_wand",
       [](Art& a) {
         a.line(seg(4, 20, 15, 9));
         a.line(seg(13, 7, 17, 11));
         a.line(seg(18, 2.5, 18, 7.5));
         a.line(seg(15.5, 5, 20.5, 5));
         a.line(seg(8, 4, 8, 7));
         a.line(seg(6.5, 5.5, 9.5, 5.5));
         a.solid(circle(19.5, 13, 0.7));
       }},
      {"refresh", [](Art& a) { a.line(arrowArc(12, 12, 7.5, 60, -300)); }},
      {"update",
       [](Art& a) {
         a.line(arrowArc(12, 12, 8, 60, -300));
         a.line(poly({{12, 8}, {12, 12}, {14.8, 14}}));
       }},
      {"restore",
       [](Art& a) {
         a.line(arrowArc(13, 12, 8, 200, 300));
         a.line(poly({{13, 8}, {13, 12}, {15.8, 14}}));
       }},
      {"savings",
       [](Art& a) {
         QPainterPath body;
         body.addEllipse(QRectF(3.5, 7, 15, 11));
         a.line(body);
         a.line(seg(7.5, 17, 7.5, 20));
         a.line(seg(14.5, 17, 14.5, 20));
         a.line(rr(18.5, 10.5, 2.5, 3.2, 1));
         a.line(seg(9.5, 9.8, 13, 9.8));
         a.solid(circle(15, 11.5, 0.6));
       }},
      {"trend_up",
       [](Art& a) {
         a.line(poly({{3, 17}, {9, 11}, {13, 15}, {21, 7}}));
         a.line(poly({{15.5, 7}, {21, 7}, {21, 12.5}}));
       }},
      {"back",
       [](Art& a) {
         a.line(seg(19, 12, 5, 12));
         a.line(head({5, 12}, 180, 6));
       }},
      {"badge",
       [](Art& a) {
         a.line(rr(3, 7, 18, 13, 2));
         a.line(rr(10, 4, 4, 5, 1));
         a.line(circle(8.5, 13.5, 1.8));
         a.line(seg(13, 12.5, 18, 12.5));
         a.line(seg(13, 16, 16.5, 16));
       }},
      {"at",
       [](Art& a) {
         a.line(circle(12, 12, 3.5));
         QPainterPath s;
         s.moveTo(15.5, 9);
         s.lineTo(15.5, 13.5);
         s.quadTo(15.5, 16, 18, 16);
         s.quadTo(20.5, 16, 20.5, 12);
         // The current point (20.5, 12) is already the arc's start at angle 0 on this box, so
         // arcTo adds no visible connector before sweeping 300 degrees.
         s.arcTo(QRectF(3.5, 3.5, 17, 17), 0, 300);
         a.line(s);
       }},
      {"building",
       [](Art& a) {
         a.line(rr(5, 3, 10, 18, 1));
         a.line(poly({{15, 9}, {19, 9}, {19, 21}}));
         a.line(seg(3, 21, 21, 21));
         for (qreal y : {7.0, 11.0, 15.0}) {
           // Segments 0.6 long that the round caps turn into small window dots.
           a.line(seg(8, y, 8.6, y));
           a.line(seg(11.4, y, 12, y));
         }
       }},
      {"layers",
       [](Art& a) {
         a.line(poly({{12, 3}, {21, 8}, {12, 13}, {3, 8}}, true));
         a.line(poly({{3, 12}, {12, 17}, {21, 12}}));
         a.line(poly({{3, 16}, {12, 21}, {21, 16}}));
       }},
      {"bolt",
       [](Art& a) {
         a.line(
             poly({{13, 2.5}, {5, 13.5}, {11.5, 13.5}, {10.5, 21.5}, {19, 10}, {12.5, 10}}, true));
       }},
      {"folder_open",
       [](Art& a) {
         QPainterPath back;
         back.moveTo(3, 19);
         back.lineTo(3, 6.5);
         back.quadTo(3, 5, 4.5, 5);
         back.lineTo(9, 5);
         back.lineTo(11, 7);
         back.lineTo(17.5, 7);
         back.quadTo(19, 7, 19, 8.5);
         back.lineTo(19, 10.5);
         a.line(back);
         // The back panel is left open at the front, and the front flap is a closed slanted
         // quadrilateral drawn over it.
         a.line(poly({{3, 19}, {6, 10.5}, {21.5, 10.5}, {18.5, 19}}, true));
       }},
      {"folder_zip",
       [](Art& a) {
         a.line(folder());
         // Zipper dashes down x = 14 above a small rounded pull.
         a.line(seg(14, 7, 14, 9));
         a.line(seg(14, 11, 14, 12.5));
         a.line(rr(12.8, 13, 2.4, 3, 0.6));
       }},
      {"archive",
       [](Art& a) {
         a.line(rr(3, 4, 18, 5, 1));
         a.line(poly({{5, 9}, {5, 20}, {19, 20}, {19, 9}}));
         a.line(seg(10, 13, 14, 13));
       }},
      {"box",
       [](Art& a) {
         a.line(poly({{12, 3}, {20, 7.5}, {20, 16.5}, {12, 21}, {4, 16.5}, {4, 7.5}}, true));
         a.line(poly({{4, 7.5}, {12, 12}, {20, 7.5}}));
         a.line(seg(12, 12, 12, 21));
       }},
      {"cloud_check",
       [](Art& a) {
         a.line(cloud());
         a.line(poly({{9.5, 14}, {11.5, 16}, {15, 12.5}}));
       }},
      {"backup",
       [](Art& a) {
         a.line(cloud());
         a.line(seg(12.5, 17, 12.5, 11.5));
         a.line(head({12.5, 11.5}, 90, 2.6));
       }},
      {"logout",
       [](Art& a) {
         a.line(poly({{13, 4}, {5, 4}, {5, 20}, {13, 20}}));
         a.line(seg(10, 12, 21, 12));
         a.line(head({21, 12}, 0, 4));
       }},
      {"tune", [](Art& a) { a.line(sliderRows(true)); }},
      {"open_in_new",
       [](Art& a) {
         a.line(poly({{11, 5}, {5, 5}, {5, 19}, {19, 19}, {19, 13}}));
         a.line(poly({{13, 5}, {19, 5}, {19, 11}}));
         a.line(seg(19, 5, 10.5, 13.5));
       }},
  };
  return icons;
}

// An unknown name leaves the Art empty, so painting it draws nothing.
Art build(const QString& name, bool filled) {
  Art art;
  art.filled = filled;
  const auto& reg = registry();
  if (auto it = reg.find(name); it != reg.end())
    it->second(art);
  return art;
}

// Fill comes first and the stroke over it, then the cut paths are erased last, so a hole removes
// both fill and stroke.
void paintArt(QPainter& p, const Art& art, const QColor& color, qreal scale) {
  QPen pen(color, kStroke * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // The transform scales only the paths; the pen width is already in device pixels.
  const QTransform t = QTransform::fromScale(scale, scale);
  if (!art.fill.isEmpty())
    p.fillPath(t.map(art.fill), color);
  p.drawPath(t.map(art.stroke));
  if (!art.cut.isEmpty()) {
    // Clear mode sets every pixel the pen covers to transparent, whatever the pen colour.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    p.setPen(QPen(Qt::black, kStroke * scale, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(t.map(art.cut));
  }
}

} // namespace

// Looks the name up without building the icon.
bool hasIcon(const QString& name) { return registry().count(name) > 0; }

// Builds the outline form; any body call marks the icon as having a filled form.
bool hasFilledIcon(const QString& name) { return build(name, false).hasFilledForm; }

QStringList iconNames() {
  QStringList names;
  for (const auto& [name, _] : registry())
    names << name;
  return names;
}

QPixmap iconPixmap(const QString& name, int size, const QColor& color, qreal dpr, bool filled) {
  // The key holds every input that changes the pixels, so a change of colour or ratio gets its own
  // pixmap.
  const QString key = QStringLiteral("qj-icon:%1:%2:%3:%4:%5")
                          .arg(name)
                          .arg(size)
                          .arg(color.rgba())
                          .arg(dpr)
                          .arg(filled);
  QPixmap pm;
  // A cache hit skips building and painting; an evicted entry is simply drawn again.
  if (QPixmapCache::find(key, &pm))
    return pm;
  // Sized in device pixels: 16 at ratio 1.5 gives a 24 x 24 image, shown as 16 logical pixels once
  // the ratio is set below.
  QImage img(QSize(size, size) * dpr, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    paintArt(p, build(name, filled), color, size * dpr / kGrid);
  }
  pm = QPixmap::fromImage(img);
  pm.setDevicePixelRatio(dpr);
  QPixmapCache::insert(key, pm);
  return pm;
}

void paintIcon(QPainter& p, const QString& name, const QRectF& box, const QColor& color,
               bool filled) {
  // Unknown names and empty boxes draw nothing.
  if (!hasIcon(name) || box.isEmpty())
    return;
  // Uses the target device's pixel ratio so the pixmap is drawn at full resolution; without a
  // device it is 1.
  const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  // The icon is a square fitting the shorter side: a 30 x 20.4 box gives size 20, placed 10 units
  // left of and above the box centre.
  const int size = int(std::round(std::min(box.width(), box.height())));
  const QPointF at(box.center().x() - size / 2.0, box.center().y() - size / 2.0);
  p.drawPixmap(at, iconPixmap(name, size, color, dpr, filled));
}

} // namespace qj
