#pragma once
// The cells of one invoice row, painted by one widget in the table's column weights; the status
// tag and, without a voucher, the "生成凭证" button sit on it as children.
#include <QList>
#include <QWidget>

#include "ui/style/style.h"
#include <functional>

#include "core/pages/invoices_page.h"

namespace qj {

class Btn;
class Tag;

class InvoiceRowCells : public QWidget {
  Q_OBJECT
public:
  // `makeVoucher` runs from the button; it shows only when the row offers a voucher.
  InvoiceRowCells(InvoiceRowText text, QList<int> flex, std::function<void()> makeVoucher,
                  QWidget* parent = nullptr);

  const InvoiceRowText& text() const { return text_; }
  Tag* statusTag() const { return tag_; }
  Btn* voucherButton() const { return button_; }
  QRectF column(int i) const;
  // The text of column i as drawn in full, the box it is drawn in, and whether it stands at the
  // box's right edge (the amounts, so that their decimals line up).
  QString cellText(int i) const;
  QRectF textBox(int i) const;
  static bool rightAligned(int i);
  // The style of column i's text at the row's width, and whether the text shows whole in it.
  TextStyle cellStyle(int i) const;
  bool fits(int i) const;
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;
  void resizeEvent(QResizeEvent*) override;

private:
  InvoiceRowText text_;
  QList<int> flex_;
  Tag* tag_;
  Btn* button_ = nullptr;
};

} // namespace qj
