/*
 * Paints a stat card's dot, caption, small text and figure. setTexts stores the figure and small
 * text and repaints; the caption is fixed at construction. When role_ is set, the dot's colour is
 * read from the current Skin at each paint, so it follows a change of skin; otherwise dot_ is
 * used.
 */
#include "ui/invoices/invoice_stat_card.h"

#include <QPainter>

#include "ui/style/style.h"

namespace qj {

namespace {
constexpr int kHeight = 84;
constexpr qreal kPadX = 18;
constexpr qreal kTop = 16;
constexpr qreal kDot = 5;
constexpr qreal kDotGap = 7;
constexpr qreal kCaptionSize = 11;
constexpr qreal kSmallSize = 9.5;
constexpr qreal kFigureSize = 17;
constexpr qreal kFigureTop = 40;
} // namespace

InvoiceStatCard::InvoiceStatCard(const QString& caption, Argb dot, Argb Skin::*role,
                                 QWidget* parent)
    : QWidget(parent), caption_(caption), dot_(dot), role_(role) {
  // An ignored width lets a row of cards share space by stretch; the height is fixed.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  setFixedHeight(kHeight);
}

void InvoiceStatCard::setTexts(const QString& figure, const QString& small) {
  figure_ = figure;
  small_ = small;
  update();
}

QSize InvoiceStatCard::sizeHint() const { return QSize(200, kHeight); }

void InvoiceStatCard::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const TextStyle caption = txt(kCaptionSize, col(k.muted));
  const qreal line = caption.lineBox();
  // role_ takes precedence over dot_ whenever it is non-null.
  const QColor dot = col(role_ ? k.*role_ : dot_);
  p.setPen(Qt::NoPen);
  p.setBrush(dot);
  // The dot is centred on the caption's line box, so it stays level with the caption text.
  p.drawEllipse(QPointF(kPadX + kDot / 2, kTop + line / 2), kDot / 2, kDot / 2);
  const qreal x = kPadX + kDot + kDotGap;
  const QRectF top(x, kTop, width() - x - kPadX, line);
  drawText(p, top, Qt::AlignLeft | Qt::AlignVCenter, caption_, caption);
  // Caption and small text share the same top box, one aligned left and one right.
  drawText(p, top, Qt::AlignRight | Qt::AlignVCenter, small_, txt(kSmallSize, col(k.muted)));
  const TextStyle figure = txt(kFigureSize, col(k.ink), 0, 0, true, 600);
  drawText(p, QRectF(kPadX, kFigureTop, width() - 2 * kPadX, figure.lineBox()),
           Qt::AlignLeft | Qt::AlignVCenter, figure_, figure);
}

} // namespace qj
