/*
 * Draws a row of seven-segment digits as a PNG captcha picture. captchaPng fills a light
 * background, draws six randomly coloured lines, then centres the digits, giving each a random
 * colour, a small vertical jitter and a slant about its own centre. drawDigit fills the segments
 * whose bits are set in kSegments. A character that is not a digit keeps its slot but draws
 * nothing.
 */
#include "tools/oa_dev/captcha_picture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

namespace qj::dev {

namespace {

constexpr int kWidth = 264, kHeight = 84; // twice the picture box
constexpr int kDigitW = 34, kDigitH = 56, kStroke = 7, kGap = 22;

// Segments a-g, as bits, for each digit.
constexpr unsigned char kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66,
                                         0x6d, 0x7d, 0x07, 0x7f, 0x6f};

void drawDigit(QPainter& p, QPointF at, int digit) {
  const qreal w = kDigitW, h = kDigitH, s = kStroke, half = h / 2;
  // Bit i of kSegments selects seg[i]. Each vertical bar is half - 1.5 strokes tall, so it stops
  // where the middle bar begins.
  const QRectF seg[7] = {
      {at.x() + s, at.y(), w - 2 * s, s},                         // a top
      {at.x() + w - s, at.y() + s, s, half - s * 1.5},            // b top right
      {at.x() + w - s, at.y() + half + s / 2, s, half - s * 1.5}, // c bottom right
      {at.x() + s, at.y() + h - s, w - 2 * s, s},                 // d bottom
      {at.x(), at.y() + half + s / 2, s, half - s * 1.5},         // e bottom left
      {at.x(), at.y() + s, s, half - s * 1.5},                    // f top left
      {at.x() + s, at.y() + half - s / 2, w - 2 * s, s},          // g middle
  };
  for (int i = 0; i < 7; ++i) {
    if (kSegments[digit] & (1u << i)) {
      p.drawRoundedRect(seg[i], 2, 2);
    }
  }
}

} // namespace

QByteArray captchaPng(const QString& digits) {
  QImage img(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  img.fill(QColor(0xF4, 0xF1, 0xEA));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  QRandomGenerator* rng = QRandomGenerator::global();
  // A few lines behind the digits.
  for (int i = 0; i < 6; ++i) {
    p.setPen(QPen(QColor::fromHsv(rng->bounded(360), 90, 200), 3));
    p.drawLine(rng->bounded(kWidth), rng->bounded(kHeight), rng->bounded(kWidth),
               rng->bounded(kHeight));
  }
  p.setPen(Qt::NoPen);
  // With four digits, total = 4*34 + 3*22 = 202, so x starts at (264 - 202) / 2 = 31.
  const qreal total = digits.size() * kDigitW + (digits.size() - 1) * kGap;
  qreal x = (kWidth - total) / 2;
  for (const QChar c : digits) {
    p.setBrush(QColor::fromHsv(rng->bounded(360), 160, 120));
    p.save();
    // bounded(9) - 4 moves the digit between -4 and +4 pixels from the centred top of 14.
    const QPointF at(x, (kHeight - kDigitH) / 2.0 + rng->bounded(9) - 4);
    // Shearing between two opposite translations slants the digit about its own centre, so it
    // stays in its slot.
    p.translate(at + QPointF(kDigitW / 2.0, kDigitH / 2.0));
    p.shear(-0.12, 0);
    p.translate(-(at + QPointF(kDigitW / 2.0, kDigitH / 2.0)));
    if (c.isDigit()) {
      drawDigit(p, at, c.digitValue());
    }
    p.restore();
    x += kDigitW + kGap;
  }
  p.end();
  QByteArray png;
  QBuffer buf(&png);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return png;
}

} // namespace qj::dev
