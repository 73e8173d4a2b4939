#pragma once
// The tax identification wizard "识别申报税种": four questions about the company; "生成" sets
// its taxpayer type and filing cycle, saves, and has the year's filing plan brought up to date.
#include <functional>

#include "core/pages/tax_wizard.h"
#include "ui/overlay/panel.h"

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

// Opens the wizard over the window of `from`. After "生成" the filing plan of the current year
// is refreshed and "已按识别结果生成申报日历" shows.
void openTaxWizard(AppStore& store, QWidget* from);
// The same with the caller's own follow-up in place of the refresh (the filing calendar passes
// one for the year it shows); it runs after the dialog has closed, unless `from` is gone.
void openTaxWizard(AppStore& store, QWidget* from, std::function<void()> onDone);

} // namespace qj
