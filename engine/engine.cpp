#include "engine/engine.h"

#include "engine/app_host.h"
#include "engine/engine_start.h"
#include "engine/engine_view.h"
#include "engine/main_window.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLibrary>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

std::string& lastError() {
  static std::string e;
  return e;
}

QString programDir() {
  if (QCoreApplication::instance()) {
    return QCoreApplication::applicationDirPath();
  }
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) {
    return QDir::currentPath();
  }
  return QFileInfo(QString::fromLocal8Bit(buf, n)).absolutePath();
}

QString resolve(const std::string& p) {
  const QString s = QString::fromUtf8(p.c_str());
  return QDir::isAbsolutePath(s) ? s : QDir(programDir()).absoluteFilePath(s);
}

} // namespace

struct QjEngine {
  qj::EngineStart start;
  std::vector<const char*> argv;
  std::unique_ptr<QApplication> app;
  std::unique_ptr<QLibrary> library;
  QjAppHost host{};
};

struct QjViewController {
  std::unique_ptr<QjEngine> engine;
  QPointer<qj::EngineView> view;
};

struct QjView {};

namespace {
// The toolkit wants argc/argv that outlive it.
int gArgc = 1;
char gArg0[] = "qingjian_tallyo";
char* gArgv[] = {gArg0, nullptr};

void runAppThunk(void* context, QWidget* root) {
  auto* ctl = static_cast<QjViewController*>(context);
  if (ctl->view) {
    ctl->view->setRoot(root);
  }
}
} // namespace

extern "C" {

QjEngine* qj_engine_create(const QjEngineProject* p) {
  std::optional<qj::EngineStart> start = qj::EngineStart::copy(p);
  if (!start) {
    lastError() = "no application module in the project";
    return nullptr;
  }
  auto* e = new QjEngine;
  e->start = std::move(*start);
  if (e->start.entrypoint.empty()) {
    e->start.entrypoint = kQjDefaultEntrypoint;
  }
  for (const auto& a : e->start.args) {
    e->argv.push_back(a.c_str());
  }
  return e;
}

QjViewController* qj_view_controller_create(int width, int height, QjEngine* engine) {
  if (!engine) {
    return nullptr;
  }
  auto ctl = std::make_unique<QjViewController>();
  ctl->engine.reset(engine);
  if (!QApplication::instance()) {
    engine->app = std::make_unique<QApplication>(gArgc, gArgv);
    // The run ends when the main window is destroyed or the application exits, never because
    // some other window closed while the main one is hidden in the tray.
    QApplication::setQuitOnLastWindowClosed(false);
  }
  engine->library = std::make_unique<QLibrary>(resolve(engine->start.module));
  if (!engine->library->load()) {
    lastError() = engine->library->errorString().toStdString();
    return nullptr;
  }
  auto entry =
      reinterpret_cast<QjAppMain>(engine->library->resolve(engine->start.entrypoint.c_str()));
  if (!entry) {
    lastError() = "the application module has no entry point " + engine->start.entrypoint;
    return nullptr;
  }
  ctl->view = new qj::EngineView;
  ctl->view->resize(width, height);
  engine->host.context = ctl.get();
  engine->host.runApp = runAppThunk;
  engine->host.view = ctl->view;
  engine->host.argc = int(engine->argv.size());
  engine->host.argv = engine->argv.data();
  // The module starts once the loop runs, when the runner has put the view into its window.
  QjViewController* c = ctl.get();
  QTimer::singleShot(0, ctl->view, [c, entry] {
    c->engine->host.window = c->view->window();
    entry(&c->engine->host);
  });
  return ctl.release();
}

QjEngine* qj_view_controller_get_engine(QjViewController* controller) {
  return controller ? controller->engine.get() : nullptr;
}

QjView* qj_view_controller_get_view(QjViewController* controller) {
  return controller && controller->view ? reinterpret_cast<QjView*>(controller->view.data())
                                        : nullptr;
}

uintptr_t qj_view_get_native_window(QjView* view) {
  return view ? uintptr_t(reinterpret_cast<qj::EngineView*>(view)->winId()) : 0;
}

void qj_view_controller_set_next_frame_callback(QjViewController* controller, QjFrameCallback cb,
                                                void* userData) {
  if (controller && controller->view && cb) {
    controller->view->setNextFrameCallback([cb, userData] { cb(userData); });
  }
}

void qj_view_controller_force_redraw(QjViewController* controller) {
  if (controller && controller->view) {
    controller->view->update();
  }
}

int qj_view_controller_handle_top_level_window_message(QjViewController*, uintptr_t, unsigned,
                                                       uintptr_t, intptr_t, intptr_t*) {
  // The toolkit gets its window's events itself; there are no native messages to offer.
  return 0;
}

void qj_engine_reload_system_fonts(QjEngine*) {
  // Qt picks up newly installed fonts through the font database on its own.
}

void qj_view_controller_destroy(QjViewController* controller) {
  if (!controller) {
    return;
  }
  delete controller->view.data();
  // Destroying the QLibrary object leaves the module mapped: static objects of the module may
  // still run at process end.
  delete controller;
}

unsigned qj_get_dpi_for_monitor(void* monitor) {
  if (!QGuiApplication::instance()) {
    return 0;
  }
  for (QScreen* s : QGuiApplication::screens()) {
    if (s == monitor) {
      return unsigned(s->logicalDotsPerInch() * s->devicePixelRatio());
    }
  }
  return 0;
}

int qj_run_main_window(QjViewController* controller, const char* title, int x, int y, int width,
                       int height) {
  if (!controller || !controller->view) {
    return 1;
  }
  auto* window = new qj::MainWindow(QString::fromUtf8(title ? title : ""));
  window->open({x, y}, width, height);
  window->attachContent(controller->view);
  // Shown in its normal state once the engine has drawn its first frame.
  QPointer<qj::MainWindow> shown(window);
  controller->view->setNextFrameCallback([shown] {
    if (shown) {
      shown->showNormal();
    }
  });
  controller->view->update();
  QScreen* screen = QGuiApplication::primaryScreen();
  const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, width + 80, height + 60);
  window->placeInWorkArea(work, width, height);
  window->show();
  QObject::connect(window, &QObject::destroyed, qApp, [] { QCoreApplication::exit(0); });
  return QApplication::exec();
}

const char* qj_last_error(void) { return lastError().c_str(); }

void qj_resync_output_streams(void) {
  // The toolkit writes through the C streams, which the runner has already reopened.
}

} // extern "C"
