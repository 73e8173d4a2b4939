#include "ui/style/paint.h"

#include "core/base/theme.h"

#include <QPainter>
#include <QPixmapCache>
#include <array>
#include <cmath>
#include <vector>

namespace qj {

QPainterPath superellipse(const QRectF& r, qreal radius) {
  QPainterPath path;
  const qreal half = std::min(r.width(), r.height()) / 2;
  if (radius <= 0) {
    path.addRect(r);
    return path;
  }
  if (radius >= half) {
    path.addRoundedRect(r, half, half);
    return path;
  }
  // Each corner starts 1.25 r from the corner and bends with control points close to it, which
  // keeps the curvature continuous where the straight edge ends.
  const qreal e = std::min(radius * 1.25, half);
  const qreal c = e * 0.286;
  const qreal l = r.left(), t = r.top(), rt = r.right(), b = r.bottom();
  path.moveTo(l + e, t);
  path.lineTo(rt - e, t);
  path.cubicTo(rt - c, t, rt, t + c, rt, t + e);
  path.lineTo(rt, b - e);
  path.cubicTo(rt, b - c, rt - c, b, rt - e, b);
  path.lineTo(l + e, b);
  path.cubicTo(l + c, b, l, b - c, l, b - e);
  path.lineTo(l, t + e);
  path.cubicTo(l, t + c, l + c, t, l + e, t);
  path.closeSubpath();
  return path;
}

namespace {

// One box pass of radius `r` along rows (horizontal) or columns of a premultiplied ARGB image.
void boxPass(QImage& img, int r, bool horizontal) {
  if (r < 1)
    return;
  const int w = img.width(), h = img.height();
  const int lines = horizontal ? h : w;
  const int len = horizontal ? w : h;
  const int window = 2 * r + 1;
  // Pixels are reached through one pointer and a stride, not a scan line lookup each.
  auto* bits = reinterpret_cast<quint32*>(img.bits());
  const qsizetype row = img.bytesPerLine() / 4;
  const qsizetype step = horizontal ? 1 : row;
  std::vector<quint32> buf(len);
  // The rounded average of every sum a window can hold, looked up rather than divided for.
  std::vector<quint8> average(size_t(255 * window + 1));
  for (int sum = 0; sum <= 255 * window; ++sum)
    average[size_t(sum)] = quint8((sum + window / 2) / window);
  for (int line = 0; line < lines; ++line) {
    quint32* px = bits + (horizontal ? line * row : line);
    for (int i = 0; i < len; ++i)
      buf[i] = px[i * step];
    int sum[4] = {0, 0, 0, 0};
    auto add = [&](int i, int sign) {
      if (i < 0 || i >= len)
        return; // outside is transparent
      const quint32 v = buf[i];
      for (int ch = 0; ch < 4; ++ch)
        sum[ch] += sign * int((v >> (8 * ch)) & 0xFF);
    };
    for (int i = -r; i <= r; ++i)
      add(i, 1);
    for (int i = 0; i < len; ++i) {
      quint32 out = 0;
      for (int ch = 0; ch < 4; ++ch)
        out |= quint32(average[size_t(sum[ch])]) << (8 * ch);
      px[i * step] = out;
      add(i - r, -1);
      add(i + r + 1, 1);
    }
  }
}

// Box radii of three passes that together approximate a Gaussian of `sigma`.
std::array<int, 3> boxesFor(qreal sigma) {
  const qreal ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
  int wl = int(std::floor(ideal));
  if (wl % 2 == 0)
    --wl;
  const int wu = wl + 2;
  const qreal mIdeal = (12 * sigma * sigma - 3 * wl * wl - 12 * wl - 9) / (-4.0 * wl - 4);
  const int m = int(std::round(mIdeal));
  std::array<int, 3> radii{};
  for (int i = 0; i < 3; ++i)
    radii[i] = ((i < m ? wl : wu) - 1) / 2;
  return radii;
}

} // namespace

QImage blurImage(const QImage& src, qreal sigma) {
  if (!(sigma >= 0.05) || src.isNull())
    return src;
  // Work at a scale where sigma is about 3 pixels; the result is scaled back smoothly.
  const qreal scale = sigma > 3 ? 3 / sigma : 1.0;
  QImage img = src.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(1);
  const QSize full = img.size();
  // Room for the blur to spread into, so edges fade instead of being cut.
  const int pad = int(std::ceil(sigma * 3 * scale));
  const QSize small(std::max(1, int(std::round(full.width() * scale))),
                    std::max(1, int(std::round(full.height() * scale))));
  QImage work(small + QSize(2 * pad, 2 * pad), QImage::Format_ARGB32_Premultiplied);
  work.fill(Qt::transparent);
  {
    QPainter p(&work);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(pad, pad), small), img);
  }
  for (int r : boxesFor(sigma * scale)) {
    boxPass(work, r, true);
    boxPass(work, r, false);
  }
  QImage out(full, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  {
    QPainter p(&out);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(0, 0), full), work, QRect(QPoint(pad, pad), small));
  }
  out.setDevicePixelRatio(src.devicePixelRatio());
  return out;
}

void paintCanvas(QPainter& p, const QRectF& r) {
  const SkinGradient c = Skin::cur().canvas();
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, QColor::fromRgba(c.from));
  g.setColorAt(1, QColor::fromRgba(c.to));
  p.fillRect(r, g);
}

qreal shadowReach(qreal blurRadius, qreal spread, qreal offset) {
  return std::ceil(sigmaForBlur(blurRadius) * 3 + std::max<qreal>(0, spread) + std::abs(offset));
}

namespace {

// The blurred shape of a shadow as one picture, cached by size, corner, blur, colour and pixel
// ratio.
QPixmap wholeShadow(const QSizeF& body, qreal radius, qreal sigma, qreal margin,
                    const QColor& color, qreal dpr) {
  const QString key = QStringLiteral("qj-shadow:%1x%2:%3:%4:%5:%6")
                          .arg(body.width())
                          .arg(body.height())
                          .arg(radius)
                          .arg(sigma)
                          .arg(color.rgba())
                          .arg(dpr);
  QPixmap pm;
  if (!QPixmapCache::find(key, &pm)) {
    const QSizeF logical = body + QSizeF(2 * margin, 2 * margin);
    QImage mask((logical * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    mask.setDevicePixelRatio(dpr);
    mask.fill(Qt::transparent);
    {
      QPainter mp(&mask);
      mp.setRenderHint(QPainter::Antialiasing);
      mp.fillPath(superellipse(QRectF(QPointF(margin, margin), body), radius), color);
    }
    pm = QPixmap::fromImage(blurImage(mask, sigma * dpr));
    pm.setDevicePixelRatio(dpr);
    QPixmapCache::insert(key, pm);
  }
  return pm;
}

} // namespace

void drawShadow(QPainter& p, const QRectF& shape, qreal radius, const QColor& color,
                qreal blurRadius, qreal spread, QPointF offset) {
  const QRectF body = shape.adjusted(-spread, -spread, spread, spread);
  if (body.width() <= 0 || body.height() <= 0 || color.alpha() == 0)
    return;
  const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
  const qreal sigma = sigmaForBlur(blurRadius);
  const qreal margin = std::ceil(sigma * 3);
  const qreal r = std::max<qreal>(0, radius + spread);
  const QRectF outer = body.translated(offset).adjusted(-margin, -margin, margin, margin);

  // A shadow is the same all along each straight edge and even inside, so a large one is drawn
  // from the picture of a small one: its corners as they are, its edges stretched, its inside
  // filled. A corner reaches from the outer edge past the curve by as far as the blur spreads.
  const qreal corner = margin + std::ceil(r * 1.25) + margin;
  const QRectF device(outer.topLeft() * dpr, outer.size() * dpr);
  const bool whole =
      device.toRect() == device && body.width() > 2 * corner && body.height() > 2 * corner;
  if (!whole) {
    p.drawPixmap(outer.topLeft(), wholeShadow(body.size(), r, sigma, margin, color, dpr));
    return;
  }
  const qreal side = 2 * (corner - margin) + 2;
  const QPixmap small = wholeShadow(QSizeF(side, side), r, sigma, margin, color, dpr);
  const int c = int(std::round(corner * dpr));
  const int sw = small.width(), sh = small.height();
  const int w = int(device.width()), h = int(device.height());
  // In device pixels, so that the pieces meet without gaps or overlaps.
  p.save();
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  p.scale(1 / dpr, 1 / dpr);
  const QPoint at = device.topLeft().toPoint();
  const auto piece = [&](int x, int y, int pw, int ph, int sx, int sy, int sx2, int sy2) {
    if (pw > 0 && ph > 0)
      p.drawPixmap(QRect(at.x() + x, at.y() + y, pw, ph), small, QRect(sx, sy, sx2, sy2));
  };
  const int mw = w - 2 * c, mh = h - 2 * c;
  piece(0, 0, c, c, 0, 0, c, c); // corners
  piece(w - c, 0, c, c, sw - c, 0, c, c);
  piece(0, h - c, c, c, 0, sh - c, c, c);
  piece(w - c, h - c, c, c, sw - c, sh - c, c, c);
  piece(c, 0, mw, c, c, 0, 1, c); // edges
  piece(c, h - c, mw, c, c, sh - c, 1, c);
  piece(0, c, c, mh, 0, c, c, 1);
  piece(w - c, c, c, mh, sw - c, c, c, 1);
  piece(c, c, mw, mh, c, c, 1, 1); // inside
  p.restore();
}

} // namespace qj
