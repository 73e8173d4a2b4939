// Renders the program's packaged images into a folder: the tray icon "tray.ico" (several sizes)
// and the logo "logo_full.png"; given a second path, also the Windows program's icon (seven
// sizes). Run through scripts/draw-assets.
//
// Both show one emblem: three bamboo slips bound by a cord, white on a blue-to-teal field. The
// logo is shown cropped to a circle (21 to 54 pixels, on light and dark pages), so its field
// fills the whole square and the slips keep inside the inscribed circle.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtEndian>
#include <cmath>
#include <cstdio>

namespace {

const QColor kFieldFrom(0x4A, 0x7F, 0xE4);
const QColor kFieldTo(0x17, 0x9A, 0x86);
const QColor kCord(0x1D, 0x5F, 0x9E);

enum class EmblemShape {
  Square,  // fills the square: for pictures that are cropped to a circle
  Rounded, // a rounded square with a transparent rim: icons shown as they are
};

// The emblem inside `r` (a square).
void drawEmblem(QPainter& p, const QRectF& r, EmblemShape shape) {
  const qreal s = r.width();
  QPainterPath field;
  if (shape == EmblemShape::Square)
    field.addRect(r);
  else
    field.addRoundedRect(r, s * 0.24, s * 0.24);
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, kFieldFrom);
  g.setColorAt(1, kFieldTo);
  p.setPen(Qt::NoPen);
  p.fillPath(field, g);
  // A soft light from the top left, so the field does not read as a flat disc.
  QRadialGradient light(r.topLeft() + QPointF(s * 0.3, s * 0.2), s * 0.75);
  light.setColorAt(0, QColor(255, 255, 255, 56));
  light.setColorAt(1, QColor(255, 255, 255, 0));
  p.fillPath(field, light);

  // The slips: bold enough to stay three bars at 16 pixels, the middle one taller. Their edges
  // sit on whole pixels, so small icons stay sharp.
  const qreal w = std::max<qreal>(2, std::round(s * 0.135));
  const qreal gap = std::max<qreal>(1, std::round(s * 0.07));
  const qreal x0 = r.left() + std::round((s - 3 * w - 2 * gap) / 2);
  const qreal heights[3] = {0.44, 0.56, 0.44};
  p.setBrush(Qt::white);
  for (int i = 0; i < 3; ++i) {
    const qreal h = std::round(s * heights[i]);
    const QRectF slip(x0 + i * (w + gap), r.top() + std::round((s - h) / 2), w, h);
    p.drawRoundedRect(slip, w * 0.32, w * 0.32);
  }
  // The cord across them, a little below the middle.
  const qreal cordWidth = std::max<qreal>(1, std::round(s * 0.045));
  const qreal cy = r.top() + std::round(s * 0.57) + cordWidth / 2;
  const qreal overhang = std::max<qreal>(1, std::round(s * 0.045));
  p.setPen(QPen(kCord, cordWidth, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(x0 - overhang + cordWidth / 2, cy),
             QPointF(x0 + 3 * w + 2 * gap + overhang - cordWidth / 2, cy));
  p.setPen(Qt::NoPen);
}

QImage emblem(int size, EmblemShape shape) {
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal inset = shape == EmblemShape::Square || size <= 24 ? 0 : std::round(size * 0.03);
  drawEmblem(p, QRectF(inset, inset, size - 2 * inset, size - 2 * inset), shape);
  p.end();
  return img.convertToFormat(QImage::Format_ARGB32);
}

void put16(QByteArray& b, quint16 v) {
  v = qToLittleEndian(v);
  b.append(reinterpret_cast<const char*>(&v), 2);
}
void put32(QByteArray& b, quint32 v) {
  v = qToLittleEndian(v);
  b.append(reinterpret_cast<const char*>(&v), 4);
}

// One icon entry as a 32-bit DIB: header with double height, bottom-up BGRA rows, AND mask.
QByteArray dib(const QImage& img) {
  const int n = img.width();
  QByteArray b;
  put32(b, 40);
  put32(b, quint32(n));
  put32(b, quint32(2 * n));
  put16(b, 1);
  put16(b, 32);
  put32(b, 0);
  put32(b, 0);
  put32(b, 0);
  put32(b, 0);
  put32(b, 0);
  put32(b, 0);
  for (int y = n - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < n; ++x) {
      b.append(char(qBlue(row[x])));
      b.append(char(qGreen(row[x])));
      b.append(char(qRed(row[x])));
      b.append(char(qAlpha(row[x])));
    }
  }
  const int maskRow = ((n + 31) / 32) * 4;
  for (int y = n - 1; y >= 0; --y) {
    QByteArray row(maskRow, '\0');
    const auto* px = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < n; ++x) {
      if (qAlpha(px[x]) == 0) {
        row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
      }
    }
    b.append(row);
  }
  return b;
}

// The largest images as PNG, which Windows reads in icons: a quarter of the size of a DIB.
QByteArray png(const QImage& img) {
  QByteArray b;
  QBuffer buf(&b);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return b;
}

bool writeIco(const QString& path, const QList<int>& sizes) {
  QList<QByteArray> entries;
  for (int s : sizes) {
    const QImage img = emblem(s, EmblemShape::Rounded);
    entries << (s >= 256 ? png(img) : dib(img));
  }
  QByteArray out;
  put16(out, 0);
  put16(out, 1);
  put16(out, quint16(sizes.size()));
  quint32 offset = 6 + 16 * quint32(sizes.size());
  for (int i = 0; i < sizes.size(); ++i) {
    out.append(char(sizes[i] >= 256 ? 0 : sizes[i]));
    out.append(char(sizes[i] >= 256 ? 0 : sizes[i]));
    out.append(char(0));
    out.append(char(0));
    put16(out, 1);
    put16(out, 32);
    put32(out, quint32(entries[i].size()));
    put32(out, offset);
    offset += quint32(entries[i].size());
  }
  for (const QByteArray& e : entries) {
    out.append(e);
  }
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(out) == out.size();
}

bool writeLogo(const QString& path) { return emblem(512, EmblemShape::Square).save(path, "PNG"); }

} // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: draw_assets FOLDER [PROGRAM_ICON]\n");
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  const bool ok =
      writeIco(dir + QStringLiteral("/tray.ico"), {16, 18, 24, 32, 48, 64}) &&
      writeLogo(dir + QStringLiteral("/logo_full.png")) &&
      (argc < 3 || writeIco(QString::fromLocal8Bit(argv[2]), {16, 24, 32, 48, 64, 128, 256}));
  if (!ok) {
    std::fprintf(stderr, "draw_assets: could not write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
