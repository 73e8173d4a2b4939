/*
 * Paints the text of one voucher-list row straight onto a single widget and places a status tag
 * widget on a voucher's first line only. Each column's rectangle comes from flexColumn over the
 * given weights and the widget's current size. textBox then narrows that rectangle: amounts get
 * kTableAmountGap on the right, other cells get kCellGap, and the summary of a later line is
 * indented. Mouse events pass through to the enclosing row.
 */
#include "ui/vouchers/voucher_row_cells.h"
#include "ui/components/flex_row.h"

#include <QPainter>

#include "ui/components/table_head.h"
#include "ui/components/tag.h"
#include "ui/style/style.h"

namespace qj {

namespace {
constexpr qreal kText = 12.5;
constexpr qreal kIndent = 14; // later lines of a voucher
constexpr qreal kCellGap = 8; // kept free at the right of each cell
constexpr int kStatusColumn = 6;
constexpr int kDebitColumn = 4, kCreditColumn = 5;
constexpr int kHeight = 32; // the row centres the cells in its own height

// The status colours of the list are the light scheme's in both schemes.
QColor postedColour() { return col(Skin::lightSkin().green); }
QColor draftColour() { return col(Skin::lightSkin().amber); }
} // namespace

VoucherRowCells::VoucherRowCells(VoucherRowText text, QList<int> flex, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), flex_(std::move(flex)) {
  // Horizontal size is Ignored so the row's width, not the text, decides the column widths.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  setAttribute(Qt::WA_TransparentForMouseEvents); // the row takes the taps
  // Later lines of a voucher leave tag_ null, so resizeEvent places nothing for them.
  if (text_.first) {
    tag_ = text_.posted ? new Tag(QStringLiteral("已过账"), postedColour(), this)
                        : new Tag(QStringLiteral("草稿"), draftColour(), this);
  }
}

QRectF VoucherRowCells::column(int i) const { return flexColumn(flex_, i, size()); }

bool VoucherRowCells::rightAligned(int i) { return i == kDebitColumn || i == kCreditColumn; }

QRectF VoucherRowCells::textBox(int i) const {
  if (rightAligned(i)) {
    return column(i).adjusted(kCellGap, 0, -kTableAmountGap, 0);
  }
  // Only the summary column of a later line moves right by kIndent. For example, a 300-wide column
  // there becomes a box from 14 to 292.
  return column(i).adjusted(i == 2 && !text_.first ? kIndent : 0, 0, -kCellGap, 0);
}

QSize VoucherRowCells::sizeHint() const { return QSize(0, kHeight); }

void VoucherRowCells::resizeEvent(QResizeEvent*) {
  if (tag_) {
    const QSize s = tag_->sizeHint();
    const QRectF c = column(kStatusColumn);
    // The tag's left edge sits at the status column's left edge, and the tag is centred in the
    // row's height. Coordinates are truncated to int.
    tag_->setGeometry(int(c.left()), int((height() - s.height()) / 2), s.width(), s.height());
  }
}

void VoucherRowCells::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  const auto cell = [&](int i, const QString& s, Argb role, int weight = 400) {
    // Empty strings draw nothing. A later line whose date or code is blank therefore leaves that
    // column bare.
    if (s.isEmpty()) {
      return;
    }
    const int align = (rightAligned(i) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    drawText(p, textBox(i), align, s, txt(kText, col(role), 0, 0, true, weight));
  };
  cell(0, text_.date, k.sub);
  cell(1, text_.code, k.ink, 500);
  cell(2, text_.summary, k.ink);
  // The account is drawn dimmer on later lines than on a voucher's first line.
  cell(3, text_.account, text_.first ? k.sub : k.muted);
  cell(4, text_.debit, k.ink);
  cell(5, text_.credit, k.ink);
}

} // namespace qj
