/*
 * Paints one fixed-height, tappable account row of the detail ledger: a muted code line above an
 * ink name line, over a rounded fill. The fill is the theme's selection colour when selected, or a
 * hover tint otherwise. Hover and taps come from TapCell, and the code is also kept as the "code"
 * property.
 */
#include "ui/ledger/ledger_account_cell.h"

#include <QPainter>

#include "ui/style/paint.h"
#include "ui/style/style.h"
#include "ui/style/tint.h"

namespace qj {

namespace {
constexpr qreal kPadX = 14;
constexpr qreal kInset = 6; // the fill stands free of the column's edges
constexpr qreal kRadius = 10;
constexpr qreal kCodeSize = 10;
constexpr qreal kNameSize = 11.5;
} // namespace

LedgerAccountCell::LedgerAccountCell(const QString& code, const QString& name, bool selected,
                                     std::function<void()> onTap, QWidget* parent)
    : TapCell(QStringLiteral("ledger.account"), std::move(onTap), parent), code_(code), name_(name),
      selected_(selected) {
  setFixedHeight(kHeight);
  setProperty("code", code);
}

QColor LedgerAccountCell::selectionFill() { return currentAppTheme().selection; }

void LedgerAccountCell::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The fill is inset 6 px on each side and 2 px top and bottom, so on a 46-px row it is 34 px
  // tall.
  const QRectF face = QRectF(rect()).adjusted(kInset, 2, -kInset, -2);
  if (selected_) {
    // White would vanish on the near-white column of the light scheme.
    p.fillPath(superellipse(face, kRadius), selectionFill());
  } else if (hover()) {
    p.fillPath(superellipse(face, kRadius), hoverTint(k, Tint::row));
  }
  // Both lines hang off the middle: with height 46, mid is 23, so the code box spans 6 to 22 and
  // the name box 22 to 40.
  const qreal mid = height() / 2.0;
  const QRectF text = QRectF(rect()).adjusted(kPadX, 0, -kPadX, 0);
  drawText(p, QRectF(text.left(), mid - 17, text.width(), 16), Qt::AlignLeft | Qt::AlignVCenter,
           code_, txt(kCodeSize, col(k.muted)));
  drawText(p, QRectF(text.left(), mid - 1, text.width(), 18), Qt::AlignLeft | Qt::AlignVCenter,
           name_, txt(kNameSize, col(k.ink)));
}

} // namespace qj
