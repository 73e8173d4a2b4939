#pragma once
// The invoice editor, shown as a side panel: the user types the price-plus-tax total and picks
// a rate, and the panel splits it at once. Only saving changes the invoice; the invoices page
// rebuilds whenever the panel closes.
#include <QList>
#include <memory>
#include <variant>

#include "core/books/models.h"
#include "core/pages/invoice_editor.h"
#include "ui/overlay/panel.h"

namespace qj {

class AppField;
class AppStore;
class ErrorLine;
class InvoiceDateBox;
class RateChip;
class Segmented;
class TextLine;

class InvoiceEditor : public PanelContent<std::monostate> {
  Q_OBJECT
public:
  // `invoice`: the store's record to edit, or null for a new invoice of direction `dir`.
  InvoiceEditor(AppStore& store, InvoiceDir dir, std::shared_ptr<Invoice> invoice,
                QWidget* parent = nullptr);

  const InvoiceForm& form() const { return form_; }
  const InvoiceEditorData& data() const { return data_; }
  const QList<RateChip*>& chips() const { return chips_; }

  // The user's actions.
  void pickDate();
  void pickRate(double rate);
  void save();
  void deleteInvoice();
  void cancel();

private:
  void rebuild();

  AppStore& store_;
  InvoiceDir dir_;
  std::shared_ptr<Invoice> invoice_;
  InvoiceForm form_;
  InvoiceEditorData data_;
  bool closed_ = false;

  InvoiceDateBox* date_;
  QList<RateChip*> chips_;
  TextLine* amount_;
  TextLine* tax_;
  TextLine* total_;
  ErrorLine* totalError_;
  Segmented* kind_;
  Segmented* status_;
};

} // namespace qj
