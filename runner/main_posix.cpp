// The program off Windows: describes where the application module lies, then the engine opens
// the main window with its view and runs the event loop.
#include "engine/engine.h"
#include "platform/window_rules/window_rules.h"
#include "runner/engine_client.h"
#include "runner/engine_project.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
  qj::EngineProject project = qj::EngineProject::inFolder("data");
  if (argc > 1) {
    project.setArguments(std::vector<std::string>(argv + 1, argv + argc));
  }
  const QjEngineProject start = project.view();
  QjEngine* engine = qj_engine_create(&start);
  QjViewController* controller =
      engine ? qj_view_controller_create(qj::kWindowWidth, qj::kWindowHeight, engine) : nullptr;
  if (!controller || !qj_view_controller_get_view(controller)) {
    qj::reportNoViewController();
    qj_view_controller_destroy(controller);
    return 1;
  }
  const int code = qj_run_main_window(controller, qj::kWindowTitleUtf8, qj::kWindowOrigin.x,
                                      qj::kWindowOrigin.y, qj::kWindowWidth, qj::kWindowHeight);
  qj_view_controller_destroy(controller);
  return code;
}
