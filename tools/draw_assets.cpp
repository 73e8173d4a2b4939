// Renders the program's packaged images into a folder: the tray icon "tray.ico" (several sizes)
// and the logo "logo_full.png"; given a second path, also the Windows program's icon (seven
// sizes). Run through scripts/draw-assets.

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtEndian>
#include <cstdio>

namespace {

const QColor kBlue(0x5B, 0x8D, 0xE8);
const QColor kTeal(0x2E, 0x9E, 0x6B);
const QColor kInk(0x1F, 0x29, 0x37);
const QColor kMuted(0x6B, 0x72, 0x80);

// The mark: a rounded square with three bamboo slips bound by a cord, the middle one taller.
void drawMark(QPainter& p, const QRectF& r) {
  const qreal s = r.width();
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, kBlue.lighter(112));
  g.setColorAt(1, kTeal);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawRoundedRect(r, s * 0.24, s * 0.24);

  p.setBrush(Qt::white);
  const qreal w = s * 0.15;
  const qreal gap = s * 0.07;
  const qreal x0 = r.center().x() - 1.5 * w - gap;
  const qreal heights[3] = {0.50, 0.62, 0.50};
  for (int i = 0; i < 3; ++i) {
    const qreal h = s * heights[i];
    const QRectF slip(x0 + i * (w + gap), r.center().y() - h / 2 + (i == 1 ? 0 : s * 0.04), w, h);
    p.drawRoundedRect(slip, w * 0.35, w * 0.35);
  }
  QPen cord(kBlue.darker(130), qMax<qreal>(1.0, s * 0.045), Qt::SolidLine, Qt::RoundCap);
  p.setPen(cord);
  const qreal cy = r.center().y() + s * 0.05;
  p.drawLine(QPointF(x0 - s * 0.03, cy), QPointF(x0 + 3 * w + 2 * gap + s * 0.03, cy));
}

QImage mark(int size) {
  QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const qreal inset = size <= 24 ? 0.5 : size * 0.03;
  drawMark(p, QRectF(inset, inset, size - 2 * inset, size - 2 * inset));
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
    entries << (s >= 256 ? png(mark(s)) : dib(mark(s)));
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

bool writeLogo(const QString& path) {
  QImage img(720, 180, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  drawMark(p, QRectF(18, 18, 144, 144));

  QFont title(QStringLiteral("Noto Sans CJK SC"));
  title.setPixelSize(68);
  title.setWeight(QFont::Bold);
  p.setFont(title);
  p.setPen(kInk);
  p.drawText(QRectF(190, 22, 520, 90), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("青简账税"));

  QFont sub(QStringLiteral("Noto Sans CJK SC"));
  sub.setPixelSize(26);
  sub.setLetterSpacing(QFont::AbsoluteSpacing, 2);
  p.setFont(sub);
  p.setPen(kMuted);
  p.drawText(QRectF(194, 110, 520, 44), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("Qingjian Tallyo · 记账报税"));
  p.end();
  return img.save(path, "PNG");
}

} // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: draw_assets FOLDER [PROGRAM_ICON]\n");
    return 2;
  }
  const QString dir = QString::fromLocal8Bit(argv[1]);
  const bool ok = writeIco(dir + QStringLiteral("/tray.ico"), {16, 18, 24, 32, 48, 64}) &&
                  writeLogo(dir + QStringLiteral("/logo_full.png")) &&
                  (argc < 3 || writeIco(QString::fromLocal8Bit(argv[2]),
                                        {16, 24, 32, 48, 64, 128, 256}));
  if (!ok) {
    std::fprintf(stderr, "draw_assets: could not write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
