#pragma once
// Start-up of the application module.

#include "app/start_hooks.h"

#include <QWidget>
#include <functional>

namespace qj {

class AppStore;
class CloseFlow;
class FinApp;

using RunApp = std::function<void(QWidget* root)>;

// The demo login a demo run stores: its cookie is empty, so it is never sent anywhere.
struct OaSession;
OaSession demoSession();

// Runs the start-up steps in order, each asynchronous one awaited, and hands the root screen
// to runApp at the end. `window` is the main window (the one that holds the engine's view);
// `services` go to the root screen.
void appMain(AppStore& store, QWidget* window, RunApp runApp, StartHooks hooks,
             AppServices services = {});
// The program's own start: the one store and the real services.
void appMain(QWidget* window, RunApp runApp);

} // namespace qj
