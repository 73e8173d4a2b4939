#pragma once
// The tax identification wizard "识别申报税种": four questions about the company; "生成" sets
// its taxpayer type and filing cycle, saves, and has the year's filing plan brought up to date.
#include <functional>

#include "core/pages/tax_wizard.h"
#include "ui/overlay/panel.h"
#include "ui/shell/dialog_openers.h" // openTaxWizard

class QWidget;

namespace qj {

class AppStore;
class Segmented;
class TextLine;
class ToggleSwitch;
class WrapText;

inline constexpr qreal kTaxWizardWidth = 480;

class TaxWizard : public PanelContent<TaxWizardAnswers> {
  Q_OBJECT
public:
  explicit TaxWizard(AppStore& store, QWidget* parent = nullptr);

  const TaxWizardAnswers& answers() const { return answers_; }
  QString preview() const;

  // Bound to "taxWizard.taxpayer", "taxWizard.cycle", "taxWizard.employees",
  // "taxWizard.contracts", "taxWizard.generate" and "taxWizard.cancel".
  void chooseTaxpayer(int index);
  void chooseCycle(int index);
  void toggleEmployees();
  void toggleContracts();
  // Applies the answers to the company and saves, then closes with them.
  void generate();
  void cancel() { close(); }

private:
  void sync();

  AppStore& store_;
  TaxWizardAnswers answers_;
  Segmented* taxpayer_;
  Segmented* cycle_;
  ToggleSwitch* employees_;
  ToggleSwitch* contracts_;
  WrapText* preview_;
};

} // namespace qj
