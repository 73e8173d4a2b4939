// The application module's exported entry point: the engine calls it once its view exists.
#include "app/app_main.h"
#include "engine/app_host.h"

extern "C" __attribute__((visibility("default"))) void qj_app_main(QjAppHost* host) {
  qj::appMain(host->window, [host](QWidget* root) { host->runApp(host->context, root); });
}
