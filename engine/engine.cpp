#include "engine/engine.h"

#include <QApplication>
#include <QLibrary>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
using AppEntry = QWidget* (*)(int, const char* const*);

void setErr(char* err, int size, const QString& msg) {
  if (err && size > 0) {
    std::snprintf(err, static_cast<size_t>(size), "%s", msg.toUtf8().constData());
  }
}
} // namespace

struct QjEngine {
  std::unique_ptr<QApplication> app;
  std::unique_ptr<QLibrary> module;
  QWidget* root = nullptr;
  int argc = 1;
  char* argv[2] = {const_cast<char*>("qingjian_tallyo"), nullptr};
};

extern "C" QjEngine* qj_engine_create(const QjEngineStart* start, char* err, int errSize) {
  auto e = std::make_unique<QjEngine>();
  e->app = std::make_unique<QApplication>(e->argc, e->argv);
  e->module = std::make_unique<QLibrary>(QString::fromUtf8(start->appModulePath));
  if (!e->module->load()) {
    setErr(err, errSize, e->module->errorString());
    return nullptr;
  }
  auto entry = reinterpret_cast<AppEntry>(e->module->resolve("qj_app_entry"));
  if (!entry) {
    setErr(err, errSize, QStringLiteral("no entry point in the application module"));
    return nullptr;
  }
  e->root = entry(start->argc, start->argv);
  if (!e->root) {
    setErr(err, errSize, QStringLiteral("the application module gave no view"));
    return nullptr;
  }
  return e.release();
}

extern "C" int qj_engine_run(QjEngine* engine) {
  engine->root->show();
  return engine->app->exec();
}

extern "C" void qj_engine_destroy(QjEngine* engine) { delete engine; }
