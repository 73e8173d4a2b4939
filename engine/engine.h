// Our stand-in for the UI engine library: a C interface, so the runner needs no Qt header.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef struct QjEngineStart {
  const char* assetsPath;     // "data/flutter_assets"-like folder of the program's assets
  const char* icuDataPath;    // ICU data file
  const char* appModulePath;  // the application module, "data/app.so"
  int argc;                   // arguments after the program name, UTF-8
  const char* const* argv;
} QjEngineStart;

typedef struct QjEngine QjEngine;

// Creates the engine; returns null and fills err (when given) on failure.
QjEngine* qj_engine_create(const QjEngineStart* start, char* err, int errSize);
// Runs the event loop until the main window is destroyed; returns the exit code.
int qj_engine_run(QjEngine* engine);
void qj_engine_destroy(QjEngine* engine);

#ifdef __cplusplus
}
#endif
