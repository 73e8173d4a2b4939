#pragma once
// The voucher editor, shown as a side panel: it works on the store's very voucher record,
// saves it 600 ms after the last edit and whenever it closes, and posts it only balanced.
#include <QList>
#include <QTimer>
#include <memory>
#include <variant>

#include "core/books/models.h"
#include "core/pages/voucher_editor.h"
#include "ui/overlay/panel.h"

class QVBoxLayout;

namespace qj {

class AppStore;
class Btn;
class ErrorLine;
class PanelFrame;
class Tag;
class TextLine;
class TotalsRow;
class VoucherLineRow;

// The editor closes without a value; the list rebuilds whenever it closes.
class VoucherEditor : public PanelContent<std::monostate> {
  Q_OBJECT
public:
  static constexpr int kAutoSaveMs = 600;

  VoucherEditor(AppStore& store, std::shared_ptr<Voucher> voucher, bool isNew,
                QWidget* parent = nullptr);

  const std::shared_ptr<Voucher>& voucher() const { return v_; }
  const VoucherEditorData& data() const { return data_; }
  const QList<VoucherLineRow*>& lineRows() const { return rows_; }
  bool autoSavePending() const { return autoSave_.isActive(); }
  // Runs a pending auto-save at once, as its timer would when it fires.
  void autoSaveNow();

  // The user's actions.
  void pickDate();
  void pickAccount(VoucherLineRow* row);
  void addLine();
  void removeLine(VoucherLineRow* row);
  void saveDraft();
  void post();
  void closeEditor();

private:
  VoucherLineRow* makeRow(const VoucherLine& line);
  int indexOf(VoucherLineRow* row) const;
  void editSummary(VoucherLineRow* row, const QString& text);
  void editAmount(VoucherLineRow* row, const QString& text, bool debit);
  // Every edit: rebuild now, save 600 ms after the last one.
  void touch();
  void autoSave();
  // Saves without changing the status, except that a posted voucher that no longer balances
  // goes back to draft with an error toast, and one that was posted when the editor opened is
  // posted again once it balances.
  void saveKeepingStatus();
  // False, with the form's error as a toast, while a field holds an amount that does not fit.
  bool amountsFit();
  QList<VoucherAmountTexts> typedAmounts() const;
  void endEditing();
  void rebuild();

  AppStore& store_;
  std::shared_ptr<Voucher> v_;
  bool isNew_;
  bool postedAtOpen_;
  bool edited_ = false;
  bool closed_ = false;
  QString status_;
  QTimer autoSave_;
  VoucherEditorData data_;

  PanelFrame* frame_;
  TextLine* subtitle_ = nullptr;
  Btn* date_;
  TextLine* number_;
  Tag* draftTag_;
  QVBoxLayout* lines_;
  QList<VoucherLineRow*> rows_;
  TextLine* difference_;
  ErrorLine* amountError_;
  TextLine* debitTotal_;
  TextLine* creditTotal_;
  TotalsRow* totals_;
  TextLine* upper_;
};

} // namespace qj
