#include "ui/invoices/invoice_row_cells.h"
#include "ui/components/flex_row.h"

#include <QPainter>

#include "ui/components/btn.h"
#include "ui/components/tag.h"
#include "ui/icons.h"
#include "ui/style/style.h"

namespace qj {

namespace {
constexpr qreal kText = 12.5;
constexpr qreal kCellGap = 8;
constexpr int kStatusColumn = 7;
constexpr int kActionColumn = 8;
constexpr int kHeight = 32;
constexpr qreal kTick = 20;
} // namespace

InvoiceRowCells::InvoiceRowCells(InvoiceRowText text, QList<int> flex,
                                 std::function<void()> makeVoucher, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), flex_(std::move(flex)),
      tag_(new Tag(text_.status, col(text_.statusColour), this)) {
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  if (text_.makesVoucher) {
    button_ = new Btn(
        {.label = QStringLiteral("生成凭证"), .onTap = std::move(makeVoucher), .small = true},
        this);
    button_->setObjectName(QStringLiteral("invoices.makeVoucher"));
  }
}

QRectF InvoiceRowCells::column(int i) const { return flexColumn(flex_, i, size()); }

QSize InvoiceRowCells::sizeHint() const { return QSize(0, kHeight); }

void InvoiceRowCells::resizeEvent(QResizeEvent*) {
  const auto place = [this](QWidget* w, int columnIndex) {
    const QSize s = w->sizeHint();
    const QRectF c = column(columnIndex);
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
  const auto cell = [&](int i, const QString& s, Argb role, int weight = 400) {
    const QRectF c = column(i).adjusted(0, 0, -kCellGap, 0);
    drawText(p, c, Qt::AlignLeft | Qt::AlignVCenter, s, txt(kText, col(role), 0, 0, true, weight));
  };
  cell(0, text_.date, k.muted);
  cell(1, text_.number, k.ink);
  cell(2, text_.party, k.ink); // one line, cut with an ellipsis
  cell(3, text_.amount, k.ink);
  cell(4, text_.rate, k.sub);
  cell(5, text_.tax, k.ink);
  cell(6, text_.total, k.ink, 500);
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
