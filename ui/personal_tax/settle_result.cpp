/*
 * Paints the settlement's balance as one fixed-height box. The refund flag given at construction
 * decides the tint and the icon. paintEvent draws a faint superellipse fill, the icon at the left,
 * the label after it and the amount against the right edge, all centred vertically.
 */
#include "ui/personal_tax/settle_result.h"

#include <QPainter>

#include "ui/icons.h"
#include "ui/style/paint.h"

namespace qj {

namespace {
constexpr int kHeight = 58;
constexpr qreal kRadius = 16;
constexpr qreal kFill = 0.08;
constexpr qreal kPadX = 16;
constexpr qreal kIcon = 20;
constexpr qreal kIconGap = 10;
} // namespace

SettleResult::SettleResult(bool refund, const QString& label, const QString& amount,
                           QWidget* parent)
    : QWidget(parent), refund_(refund), label_(label), amount_(amount) {
  setFixedHeight(kHeight);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QColor SettleResult::tint() const {
  const Skin& k = Skin::cur();
  return col(refund_ ? k.green : k.amber);
}

QSize SettleResult::sizeHint() const { return QSize(240, kHeight); }

void SettleResult::paintEvent(QPaintEvent*) {
  const QColor c = tint();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(superellipse(QRectF(rect()), kRadius), withOpacity(c, kFill));
  const qreal mid = height() / 2.0;
  paintIcon(p, refund_ ? QStringLiteral("savings") : QStringLiteral("trend_up"),
            QRectF(kPadX, mid - kIcon / 2, kIcon, kIcon), c);
  // The text starts past the padding, icon and gap, at 16 + 20 + 10 = 46 pixels; the label and the
  // amount share this one area, aligned to opposite ends.
  const qreal textLeft = kPadX + kIcon + kIconGap;
  const QRectF area(textLeft, 0, width() - textLeft - kPadX, height());
  drawText(p, area, Qt::AlignLeft | Qt::AlignVCenter, label_,
           txt(13.5, col(Skin::cur().ink), 0, 0, true, 600));
  drawText(p, area, Qt::AlignRight | Qt::AlignVCenter, amount_, txt(20, c, 0, 0, true, 700));
}

} // namespace qj
