/*
 * Paints one invoice table row. Seven text columns are drawn directly, a status Tag and an
 * optional voucher button sit as children in the status and action columns, and a green tick ring
 * is drawn in the action column when text_.linked is set. Column rectangles come from flexColumn
 * over the row's flex weights and current size, so they follow every resize. textBox, cellStyle
 * and fits all build on column and are public, so callers measure exactly what paintEvent draws.
 */
#include "ui/invoices/invoice_row_cells.h"
#include "ui/components/flex_row.h"

#include <QPainter>

#include "ui/components/btn.h"
#include "ui/components/table_head.h"
#include "ui/components/tag.h"
#include "ui/icons.h"
#include "ui/style/style.h"

namespace qj {

namespace {
constexpr qreal kText = 12.5;
constexpr qreal kCellGap = 8;
constexpr qreal kDateMinText = 10.5, kDateStep = 0.5; // a narrow window shrinks the date
constexpr int kDateColumn = 0;
constexpr int kAmountColumn = 3, kTaxColumn = 5, kTotalColumn = 6;
constexpr int kStatusColumn = 7;
constexpr int kActionColumn = 8;
constexpr int kHeight = 32;
constexpr qreal kTick = 20;
} // namespace

InvoiceRowCells::InvoiceRowCells(InvoiceRowText text, QList<int> flex,
                                 std::function<void()> makeVoucher, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), flex_(std::move(flex)),
      tag_(new Tag(text_.status, col(text_.statusColour), this)) {
  // An ignored horizontal policy lets the layout give the row any width; the columns divide
  // whatever it gets.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  // The button is made only when text_.makesVoucher is set; button_ otherwise stays null, and
  // resizeEvent checks for that.
  if (text_.makesVoucher) {
    button_ = new Btn(
        {.label = QStringLiteral("生成凭证"), .onTap = std::move(makeVoucher), .small = true},
        this);
    button_->setObjectName(QStringLiteral("invoices.makeVoucher"));
  }
}

QRectF InvoiceRowCells::column(int i) const { return flexColumn(flex_, i, size()); }

QString InvoiceRowCells::cellText(int i) const {
  switch (i) {
  case kDateColumn:
    return text_.date;
  case 1:
    return text_.number;
  case 2:
    return text_.party;
  case 3:
    return text_.amount;
  case 4:
    return text_.rate;
  case 5:
    return text_.tax;
  case 6:
    return text_.total;
  default:
    return {};
  }
}

bool InvoiceRowCells::rightAligned(int i) {
  return i == kAmountColumn || i == kTaxColumn || i == kTotalColumn;
}

QRectF InvoiceRowCells::textBox(int i) const {
  if (rightAligned(i)) {
    // Amounts stop kTableAmountGap short of the column's right edge and leave kCellGap on the
    // left; other columns only leave kCellGap before the next column.
    return column(i).adjusted(kCellGap, 0, -kTableAmountGap, 0);
  }
  return column(i).adjusted(0, 0, -kCellGap, 0);
}

TextStyle InvoiceRowCells::cellStyle(int i) const {
  const int weight = i == kTotalColumn ? 500 : 400;
  if (i != kDateColumn) {
    // The colour is left empty here; paintEvent sets it per column with withColor.
    return txt(kText, QColor(), 0, 0, true, weight);
  }
  // The date is never cut: a column narrowed by a small window takes it a little smaller.
  const qreal room = textBox(i).width();
  qreal size = kText;
  while (size > kDateMinText && textWidth(txt(size), text_.date) > room) {
    size -= kDateStep;
  }
  return txt(size);
}

bool InvoiceRowCells::fits(int i) const {
  return textWidth(cellStyle(i), cellText(i)) <= textBox(i).width();
}

// Only the height matters; the width hint is 0 because the layout decides it.
QSize InvoiceRowCells::sizeHint() const { return QSize(0, kHeight); }

void InvoiceRowCells::resizeEvent(QResizeEvent*) {
  const auto place = [this](QWidget* w, int columnIndex) {
    const QSize s = w->sizeHint();
    const QRectF c = column(columnIndex);
    // Children keep their hinted size and are not shrunk to the column; they sit at its left edge,
    // centred vertically.
    w->setGeometry(int(c.left()), int((height() - s.height()) / 2), s.width(), s.height());
  };
  place(tag_, kStatusColumn);
  if (button_) {
    place(button_, kActionColumn);
  }
}

void InvoiceRowCells::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto cell = [&](int i, Argb role) {
    const int align = (rightAligned(i) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    drawText(p, textBox(i), align, cellText(i), cellStyle(i).withColor(col(role)));
  };
  cell(0, k.muted);
  cell(1, k.ink);
  cell(2, k.ink); // one line, cut with an ellipsis
  cell(3, k.ink);
  cell(4, k.sub);
  cell(5, k.ink);
  cell(6, k.ink);
  // The tick ring depends on text_.linked alone, independent of whether the button was made.
  if (text_.linked) {
    const QRectF c = column(kActionColumn);
    const QRectF ring(c.left() + 1, (height() - kTick) / 2, kTick, kTick);
    const QColor green = col(k.green);
    p.setPen(QPen(green, 1.4));
    p.setBrush(withOpacity(green, 0.12));
    p.drawEllipse(ring.adjusted(0.7, 0.7, -0.7, -0.7));
    paintIcon(p, QStringLiteral("check"), ring.adjusted(4, 4, -4, -4), green);
  }
}

} // namespace qj
