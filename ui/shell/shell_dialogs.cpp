// The frame's due-date card, tax-schedule panel, command palette and first-run and clear-demo
// dialogs. The frame already calls them; they do nothing until their screens are built.
#include "ui/shell/shell.h"

namespace qj {

void Shell::openPalette() {}

void Shell::openTaxSchedule() {}

void Shell::clearDemo() {}

void Shell::maybeOnboard() {}

QWidget* Shell::makeDueCard() { return nullptr; }

} // namespace qj
