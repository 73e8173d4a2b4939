#pragma once
// "添加税种": puts filing tasks of one period month into the calendar by hand, the main kinds the
// month needs and any of the other fees by quarter. Closes with the number of tasks added (0
// when cancelled); a tap beside it closes it without a value.

#include "core/pages/add_tax.h"
#include "ui/overlay/panel.h"
#include "ui/shell/dialog_openers.h" // openAddTaxDialog

#include <QList>

namespace qj {

class AppStore;
class Btn;
class AddTaxOption;

class AddTaxDialog : public PanelContent<int> {
  Q_OBJECT
public:
  static constexpr qreal kWidth = 392;

  AddTaxDialog(AppStore& store, const DateTime& period, QWidget* parent = nullptr);

  const AddTaxSelection& selection() const { return sel_; }
  const AddTaxData& data() const { return data_; }

  // The user's actions.
  void toggleKind(TaxKind kind);
  void toggleFee(const QString& fee);
  void confirm();
  void cancel() { finish(0); }

private:
  void refresh();

  AppStore& store_;
  AddTaxSelection sel_;
  AddTaxData data_;
  QList<AddTaxOption*> options_;
  Btn* confirm_;
};

} // namespace qj
