#pragma once
// Start-up of the application module.

#include <QWidget>
#include <functional>

namespace qj {

using RunApp = std::function<void(QWidget* root)>;

// Runs the start-up steps; hands the root screen to runApp when they are done.
void appMain(RunApp runApp);

} // namespace qj
