// Stands in for the tax identification wizard until its screen defines openTaxWizard; that
// change deletes this file and its header.
#include "ui/filing/tax_wizard_standin.h"
#include "ui/filing/tax_wizard_entry.h"

namespace qj {

namespace {
int calls = 0;
} // namespace

int taxWizardStandInCalls() { return calls; }

void openTaxWizard(AppStore&, QWidget*) { ++calls; }

} // namespace qj
