/*
 * Paints a table row's cells in one widget. Each cell sits in its flex column for the current
 * size, is aligned left or right, and takes its colour from a palette role read at paint time.
 * makeLedgerHead builds captions with the same class, so a head given the same flex and insets
 * shares column edges with the rows.
 */
#include "ui/components/ledger_cells.h"
#include "ui/components/flex_row.h"

#include <QHBoxLayout>
#include <QPainter>

#include "ui/style/style.h"

namespace qj {

namespace {
constexpr qreal kCellGap = 8;   // kept free between neighbouring cells
constexpr qreal kRightGap = 14; // an amount keeps clear of a left-aligned text after it
constexpr int kHeight = 32;     // the row centres the cells in its own height
} // namespace

LedgerCells::LedgerCells(QList<LedgerCell> cells, QList<int> flex, QWidget* parent)
    : QWidget(parent), cells_(std::move(cells)), flex_(std::move(flex)) {
  // The width is ignored, so the zero-width hint never sets it; the layout decides.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  setAttribute(Qt::WA_TransparentForMouseEvents); // the row takes the taps
}

QStringList LedgerCells::texts() const {
  QStringList out;
  for (const LedgerCell& c : cells_) {
    out << c.text;
  }
  return out;
}

QRectF LedgerCells::column(int i) const { return flexColumn(flex_, i, size()); }

QSize LedgerCells::sizeHint() const { return QSize(0, kHeight); }

void LedgerCells::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  for (int i = 0; i < cells_.size(); ++i) {
    const LedgerCell& c = cells_[i];
    if (c.text.isEmpty()) {
      continue;
    }
    // A right cell keeps 8 px from its left neighbour and 14 px from its column's right edge. A
    // left cell starts after its indent and keeps 8 px on the right: column 0–100 with indent 12
    // gives a box of 12–92.
    const QRectF box = c.right ? column(i).adjusted(kCellGap, 0, -kRightGap, 0)
                               : column(i).adjusted(c.indent, 0, -kCellGap, 0);
    const Qt::Alignment align = (c.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    drawText(p, box, int(align), c.text, txt(c.size, col(k.*c.role), 0, 0, true, c.weight));
  }
}

QWidget* makeLedgerHead(const QStringList& labels, const QList<int>& flex,
                        const QList<int>& rightColumns, const QMargins& insets) {
  QList<LedgerCell> cells;
  for (int i = 0; i < labels.size(); ++i) {
    cells << LedgerCell{.text = labels[i],
                        .role = &Skin::muted,
                        .weight = 500,
                        .right = rightColumns.contains(i),
                        .size = 11};
  }
  auto* head = new QWidget;
  head->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(head);
  row->setContentsMargins(insets);
  row->setSpacing(0);
  row->addWidget(new LedgerCells(std::move(cells), flex));
  return head;
}

} // namespace qj
