// The program: describes where the application module lies, opens the main window with the
// engine's view and runs the message loop.
#include "engine/engine.h"

#include <cstdio>
#include <vector>

namespace {
constexpr const char* kTitle = "青简账税";
constexpr int kOriginX = 60;
constexpr int kOriginY = 40;
constexpr int kWidth = 1380;
constexpr int kHeight = 880;
} // namespace

int main(int argc, char** argv) {
  // Relative to the program's own folder; the engine resolves them.
  std::vector<const char*> args(argv + 1, argv + argc);
  const QjEngineProject project{
      "data/vantel_assets",          "data/icu_data.dat", "data/app.so", nullptr,
      static_cast<int>(args.size()), args.data()};
  QjEngine* engine = qj_engine_create(&project);
  QjViewController* controller =
      engine ? qj_view_controller_create(kWidth, kHeight, engine) : nullptr;
  if (!controller || !qj_view_controller_get_view(controller)) {
    std::fprintf(stderr, "Failed to create view controller. %s\n", qj_last_error());
    return 1;
  }
  const int code = qj_run_main_window(controller, kTitle, kOriginX, kOriginY, kWidth, kHeight);
  qj_view_controller_destroy(controller);
  return code;
}
