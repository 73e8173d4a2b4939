/*
 * Paints one statement line directly rather than through child widgets. The columns are laid out
 * from the right edge inward, so both amounts keep fixed widths and the label takes what is left.
 */
#include "ui/reports/statement_row.h"

#include <QPainter>

#include "ui/style/style.h"

namespace qj {

namespace {
constexpr qreal kPadX = 20;
constexpr qreal kIndentStep = 8;
constexpr qreal kText = 12.5;
constexpr qreal kRule = 0.7;
} // namespace

StatementRow::StatementRow(StatementLine line, QWidget* parent)
    : QWidget(parent), line_(std::move(line)) {
  setObjectName(QStringLiteral("reports.line"));
  setFixedHeight(kHeight);
}

void StatementRow::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  const qreal right = width() - kPadX;
  const QRectF amount2(right - kAmount2Width, 0, kAmount2Width, height());
  const QRectF amount(amount2.left() - kAmountWidth, 0, kAmountWidth, height());
  const qreal left = kPadX + kIndentStep * line_.indent;
  // For a 400-pixel row, the second amount spans 292–380 and the first 196–292. A label indented
  // one level starts at 28 and gets 196 − 28 − 8 = 160 pixels; on very narrow rows its width stops
  // at 0.
  const QRectF label(left, 0, std::max<qreal>(0, amount.left() - left - 8), height());
  const auto v = Qt::AlignVCenter;
  drawText(p, label, Qt::AlignLeft | v, line_.label,
           line_.strong ? txt(kText, col(k.ink), 0, 0, true, 600) : txt(kText, col(k.sub)));
  drawText(p, amount, Qt::AlignRight | v, line_.amount,
           txt(kText, col(k.ink), 0, 0, true, line_.total ? 700 : 400));
  drawText(p, amount2, Qt::AlignRight | v, line_.amount2, txt(kText, col(k.muted)));
  p.fillRect(QRectF(0, height() - kRule, width(), kRule), col(k.line));
}

} // namespace qj
