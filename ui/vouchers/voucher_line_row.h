#pragma once
// One line of the voucher editor: summary, account, debit, credit and the remove button. The
// row belongs to one line record for as long as the editor is open; its fields keep their
// own text and focus across the editor's rebuilds.
#include <QWidget>
#include <functional>

#include "core/pages/voucher_editor.h"
#include "ui/components/app_field.h"
#include "ui/style/style.h"

class QHBoxLayout;

namespace qj {

class IconButton;

// An amount field: right-aligned figures and a right-aligned "0.00" while empty; marked red
// while it holds an amount that does not fit.
class AmountEdit : public FieldLineEdit {
  Q_OBJECT
public:
  explicit AmountEdit(QWidget* parent = nullptr);
  QString hint() const { return QStringLiteral("0.00"); }
  void setTooLarge(bool on);
  bool tooLarge() const { return tooLarge_; }

protected:
  void paintEvent(QPaintEvent* e) override;

private:
  bool tooLarge_ = false;
};

// The account cell: the code and name, or "选择科目" on a faint red tint.
class AccountCell : public QWidget {
  Q_OBJECT
public:
  explicit AccountCell(std::function<void()> onTap, QWidget* parent = nullptr);
  void setLine(const VoucherEditorLine& line);
  QString text() const { return line_.account; }
  // The text as drawn at the cell's width, the box it is drawn in, and its style.
  QString shownText() const;
  QRectF textBox() const;
  static TextStyle textStyle();
  bool chosen() const { return line_.chosen; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  VoucherEditorLine line_;
};

class VoucherLineRow : public QWidget {
  Q_OBJECT
public:
  struct Hooks {
    std::function<void(VoucherLineRow*, const QString&)> summary;
    std::function<void(VoucherLineRow*, const QString&)> debit; // the text as edited
    std::function<void(VoucherLineRow*, const QString&)> credit;
    std::function<void(VoucherLineRow*)> account;
    std::function<void(VoucherLineRow*)> remove;
  };

  VoucherLineRow(const VoucherLine& line, Hooks hooks, QWidget* parent = nullptr);

  // What may change between rebuilds: the account text, the marks of the amount fields, the
  // placeholder of the first line and whether the row can be removed.
  void refresh(const VoucherEditorLine& line, bool first, bool removable);

  FieldLineEdit* summaryField() const { return summary_; }
  AccountCell* accountCell() const { return account_; }
  AmountEdit* debitField() const { return debit_; }
  AmountEdit* creditField() const { return credit_; }
  IconButton* removeButton() const { return remove_; }
  bool removable() const { return removable_; }

private:
  void placeRemove(bool removable);

  Hooks hooks_;
  FieldLineEdit* summary_;
  AccountCell* account_;
  AmountEdit* debit_;
  AmountEdit* credit_;
  QWidget* removeSlot_;
  IconButton* remove_ = nullptr;
  bool removable_ = false;
};

} // namespace qj
