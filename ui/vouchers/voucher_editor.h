#pragma once
// The voucher editor, shown as a side panel: it works on its own copy of the voucher and
// stores a fresh copy through the store 600 ms after the last edit, whenever it closes and
// when the store asks open editors to commit; it posts it only balanced. So the store never
// holds a half-edited voucher.
#include <QList>
#include <QTimer>
#include <memory>
#include <optional>
#include <variant>

#include "core/base/failure.h"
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

  // The voucher as edited: the editor's own copy, never the store's record.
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
  // Stores a copy of the voucher as it stands, posted or as a draft, and takes the status and
  // the number that the store gave it.
  std::optional<Failure> commit(bool post);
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
  bool unwritten_ = false; // a background write failed since the last one that succeeded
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
