// What the engine hands the application module's entry point.
#pragma once

#include <QWidget>

extern "C" {
struct QjAppHost {
  void* context;
  // Hands the root screen to the engine's view (the view takes ownership).
  void (*runApp)(void* context, QWidget* root);
  // The engine's view, and the top-level window that holds it (the application's main window).
  QWidget* view;
  QWidget* window;
  int argc;
  const char* const* argv;
};
// The module's default entry point.
using QjAppMain = void (*)(QjAppHost* host);
}

inline constexpr const char* kQjDefaultEntrypoint = "qj_app_main";
