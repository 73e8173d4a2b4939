#pragma once
// The cells of one row of the voucher list, drawn by one widget in the table's column weights.
// A month may list thousands of rows; one painted part per row keeps building the rows in view
// well inside a frame, where a widget and a layout per cell would not.
#include <QList>
#include <QWidget>

#include "core/pages/vouchers_page.h"

namespace qj {

class Tag;

class VoucherRowCells : public QWidget {
  Q_OBJECT
public:
  VoucherRowCells(VoucherRowText text, QList<int> flex, QWidget* parent = nullptr);

  const VoucherRowText& text() const { return text_; }
  Tag* statusTag() const { return tag_; }
  // Column i in widget coordinates.
  QRectF column(int i) const;
  // The box the text of column i is drawn in, and whether it stands at the box's right edge
  // (the amounts, so that their decimals line up).
  QRectF textBox(int i) const;
  static bool rightAligned(int i);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

private:
  VoucherRowText text_;
  QList<int> flex_;
  Tag* tag_ = nullptr;
};

} // namespace qj
