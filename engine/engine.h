// Our stand-in for the UI engine library. The runner sees only this C interface, so it needs no
// Qt header; over Qt the engine owns the QApplication, loads the application module named in the
// project and hosts the module's root screen in its view.
#pragma once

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

// Copies the project; nothing is loaded before a view controller takes the engine over.
QjEngine* qj_engine_create(const QjEngineProject* project);
// Creates the view (physical pixels) and runs the module's entry point. Returns null on failure,
// with the reason readable through qj_last_error(). The controller owns the engine from then on.
QjViewController* qj_view_controller_create(int width, int height, QjEngine* engine);
QjView* qj_view_controller_get_view(QjViewController* controller);
// The native window of the view (a window id).
unsigned long long qj_view_get_native_window(QjView* view);
void qj_view_controller_set_next_frame_callback(QjViewController* controller, QjFrameCallback cb,
                                                void* userData);
void qj_view_controller_force_redraw(QjViewController* controller);
void qj_engine_reload_system_fonts(QjEngine* engine);
// Destroys the view and its engine.
void qj_view_controller_destroy(QjViewController* controller);
// DPI of the monitor nearest to a logical point; 0 when unknown.
unsigned qj_dpi_for_point(int x, int y);
// Shows the view as the main window and runs the message loop until the window is destroyed or
// the application asks to exit; returns the exit code.
int qj_run_main_window(QjViewController* controller, const char* title, int x, int y, int width,
                       int height);
const char* qj_last_error(void);

#ifdef __cplusplus
}
#endif
