#pragma once
// The tax identification wizard, opened from the filing calendar's "识别税种". It applies its
// answers to the company and notifies the store's listeners; the calendar refreshes the tasks
// of its shown year when it hears of that.

class QWidget;

namespace qj {

class AppStore;

void openTaxWizard(AppStore& store, QWidget* from);

} // namespace qj
