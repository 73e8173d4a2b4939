// Our stand-in for the UI engine library. The runner sees only this C interface, so it needs no
// Qt header; over Qt the engine owns the QApplication, loads the application module named in the
// project and hosts the module's root screen in its view. Window handles are native handles (an
// HWND on Windows).
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct QjEngineProject {
  const char* assetsPath; // relative paths resolve against the program's own folder
  const char* icuDataPath;
  const char* aotLibraryPath; // the application module
  const char* entrypoint;     // null: the module's default entry point
  int argc;                   // entry-point arguments, UTF-8
  const char* const* argv;
} QjEngineProject;

typedef struct QjEngine QjEngine;
typedef struct QjViewController QjViewController;
typedef struct QjView QjView;
typedef void (*QjFrameCallback)(void* userData);

// DPI of a monitor (an HMONITOR on Windows); 0 when unknown.
unsigned qj_get_dpi_for_monitor(void* monitor);
// Copies the project; nothing is loaded before a view controller takes the engine over.
QjEngine* qj_engine_create(const QjEngineProject* project);
// Creates the view (physical pixels) and loads the application module, whose entry point runs
// once the message loop does. Returns null on failure, with the reason readable through
// qj_last_error(). The controller owns the engine from then on, also when it fails.
QjViewController* qj_view_controller_create(int width, int height, QjEngine* engine);
QjEngine* qj_view_controller_get_engine(QjViewController* controller);
QjView* qj_view_controller_get_view(QjViewController* controller);
// The native window of the view, for the runner to embed.
uintptr_t qj_view_get_native_window(QjView* view);
// Runs cb(userData) once, on the UI thread, after the view's next rendered frame.
void qj_view_controller_set_next_frame_callback(QjViewController* controller, QjFrameCallback cb,
                                                void* userData);
void qj_view_controller_force_redraw(QjViewController* controller);
// Offers a message of the top-level window to the engine first. Nonzero when the engine handled
// it; *result then holds the answer.
int qj_view_controller_handle_top_level_window_message(QjViewController* controller,
                                                       uintptr_t window, unsigned message,
                                                       uintptr_t wparam, intptr_t lparam,
                                                       intptr_t* result);
void qj_engine_reload_system_fonts(QjEngine* engine);
// Destroys the view and its engine.
void qj_view_controller_destroy(QjViewController* controller);
const char* qj_last_error(void);
// After the runner gave the process a console: the engine's own output streams follow the C
// streams again.
void qj_resync_output_streams(void);

#ifndef _WIN32
// Off Windows the engine also gives the main window over its toolkit: frameless, placed by the
// runner's rules, the view as its content. Shows it, runs the event loop until the window is
// destroyed or the application exits, and returns the exit code.
int qj_run_main_window(QjViewController* controller, const char* title, int x, int y, int width,
                       int height);
#endif

#ifdef __cplusplus
}
#endif
