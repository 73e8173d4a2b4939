#include "services/system.h"

#include "core/base/clock.h"
#include "platform/autostart.h"
#include "platform/tray.h"
#include "platform/window_control.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <memory>

namespace qj {
namespace {

bool trayListening = false;

const QByteArray& showReply() {
  static const QByteArray r(Sys::kShowReply);
  return r;
}

// The running instance's side of a connection: answer, ask the UI thread to restore the window,
// and close once the peer has closed. Closing first, with the peer's bytes still unread, would
// reset the connection and could take the answer with it.
void answer(QTcpSocket* s) {
  s->write(showReply());
  QObject::connect(s, &QTcpSocket::readyRead, s, [s] { s->readAll(); });
  QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
  QTimer::singleShot(Sys::kAnswerWaitMs, s, [s] {
    s->abort();
    s->deleteLater();
  });
  // The window is raised as soon as the UI thread is free, e.g. after loading the books.
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [] { Sys::restoreWindow(); }, Qt::QueuedConnection);
}

// The listener on the single-instance port runs on a thread of its own, so a second start gets
// its answer at once even while the UI thread is busy (loading a large book takes seconds).
// Parented to the application: it stops when the application goes.
class Guard : public QObject {
public:
  explicit Guard(QObject* app) : QObject(app) {
    thread_.setObjectName(QStringLiteral("single-instance"));
    home_->moveToThread(&thread_);
    // Deleted on its own thread, as that thread ends.
    QObject* home = home_;
    QObject::connect(
        &thread_, &QThread::finished, home, [home] { delete home; }, Qt::DirectConnection);
    thread_.start();
  }
  ~Guard() override {
    thread_.quit();
    thread_.wait();
  }

  // Binds the port on the guard's thread; true when it is ours.
  bool bind() {
    bool bound = false;
    QObject* home = home_;
    QMetaObject::invokeMethod(
        home,
        [home, &bound] {
          auto* server = new QTcpServer(home);
          if (!server->listen(QHostAddress(QHostAddress::LocalHost), Sys::kSinglePort)) {
            delete server;
            return;
          }
          QObject::connect(server, &QTcpServer::newConnection, server, [server] {
            while (QTcpSocket* s = server->nextPendingConnection()) {
              answer(s);
            }
          });
          bound = true;
        },
        Qt::BlockingQueuedConnection);
    return bound;
  }

private:
  QThread thread_;
  QObject* home_ = new QObject; // lives on the guard's thread, owns the server
};

bool holding = false;

// The second start's side: say "show" and wait for the answer. done(true) when the running
// instance answered as ours.
void askRunning(std::function<void(bool answered)> done) {
  auto* sock = new QTcpSocket(QCoreApplication::instance());
  auto* timer = new QTimer(sock);
  struct State {
    bool over = false;
    QByteArray got;
  };
  auto st = std::make_shared<State>();
  auto finish = [sock, st, done](bool answered) {
    if (st->over) {
      return;
    }
    st->over = true;
    if (answered) {
      sock->disconnectFromHost();
    } else {
      sock->abort();
    }
    sock->deleteLater();
    if (done) {
      done(answered);
    }
  };
  // true once it is clear whether the peer is ours: the answer, or something else.
  auto judge = [sock, st, finish] {
    if (st->over) {
      return true;
    }
    st->got += sock->readAll();
    if (st->got.startsWith(showReply())) {
      finish(true);
      return true;
    }
    if (st->got.size() >= showReply().size() || !showReply().startsWith(st->got)) {
      finish(false);
      return true;
    }
    return false;
  };
  QObject::connect(sock, &QTcpSocket::connected, sock, [sock] {
    sock->write(Sys::kShowMessage);
    sock->flush();
  });
  QObject::connect(sock, &QTcpSocket::readyRead, sock, judge);
  QObject::connect(sock, &QTcpSocket::errorOccurred, sock, [judge, finish] {
    if (!judge()) {
      finish(false);
    }
  });
  QObject::connect(sock, &QTcpSocket::disconnected, sock, [judge, finish] {
    if (!judge()) {
      finish(false);
    }
  });
  QObject::connect(timer, &QTimer::timeout, sock, [finish] { finish(false); });
  timer->setSingleShot(true);
  timer->start(Sys::kAnswerWaitMs);
  sock->connectToHost(QHostAddress(QHostAddress::LocalHost), Sys::kSinglePort);
}

} // namespace

bool Sys::updaterDryRun() {
  static const bool dry = qgetenv("QJ_UPDATER_DRYRUN") == "1";
  return dry;
}

void Sys::claimSingleInstance(std::function<void(bool first)> done) {
  // Once bound, the listener stays for the rest of the run.
  auto* guard = new Guard(QCoreApplication::instance());
  if (guard->bind()) {
    holding = true;
    _log(QStringLiteral("single: bound 47831"));
    QTimer::singleShot(0, [done] {
      if (done) {
        done(true);
      }
    });
    return;
  }
  delete guard;
  _log(QStringLiteral("single: busy, ask existing to show"));
  askRunning([done](bool answered) {
    if (!answered) {
      _log(QStringLiteral("single: no answer on 47831, start without guard"));
    }
    if (done) {
      done(!answered);
    }
  });
}

bool Sys::holdsSingleInstance() { return holding; }

void Sys::askRunningToShow(std::function<void(bool shown)> done) {
  if (holding) {
    // The port is ours: whoever else runs cannot be reached through it.
    QTimer::singleShot(0, [done] {
      if (done) {
        done(false);
      }
    });
    return;
  }
  askRunning(std::move(done));
}

std::uintptr_t Sys::_hostHwnd() { return WindowControl::I().findHost(); }

void Sys::restoreWindow() {
  WindowControl& wc = WindowControl::I();
  const std::uintptr_t hwnd = _hostHwnd();
  if (hwnd != 0) {
    wc.raiseHost(hwnd);
  }
  if (wc.show()) {
    wc.focus();
  }
  _log(QStringLiteral("restore hwnd=%1").arg(quint64(hwnd)));
}

QString Sys::_trayIconFile() { return assetFile(QString::fromLatin1(kTrayAsset)); }

QString Sys::assetFile(const QString& asset) {
  const QString packaged = QDir(QCoreApplication::applicationDirPath())
                               .filePath(QStringLiteral("data/vantel_assets/") + asset);
  if (QFileInfo(packaged).isFile()) {
    return packaged;
  }
  return QFileInfo(asset).absoluteFilePath();
}

void Sys::initTray() {
  Tray& tray = Tray::I();
  if (!tray.setIcon(_trayIconFile(), QSize(18, 18))) {
    return;
  }
  tray.setToolTip(QStringLiteral("青简账税 · 记账报税"));
  tray.setMenu({{QStringLiteral("open"), QStringLiteral("打开主界面")},
                {QString(), QString()},
                {QStringLiteral("exit"), QStringLiteral("退出青简账税")}});
  if (!trayListening) {
    QObject::connect(&tray, &Tray::clicked, &tray, [] { restoreWindow(); });
    QObject::connect(&tray, &Tray::menuChosen, &tray, [](const QString& key) {
      if (key == QLatin1String("open")) {
        restoreWindow();
      } else if (key == QLatin1String("exit") && quitHook) {
        quitHook();
      }
    });
    trayListening = true;
  }
}

bool Sys::hideToTray() {
  Tray& tray = Tray::I();
  if (!tray.isShown() || !WindowControl::I().hide()) {
    return false;
  }
  tray.setIcon(_trayIconFile(), QSize(18, 18));
  return true;
}

void Sys::destroyTray() { Tray::I().remove(); }

bool Sys::closeWindow(bool trayOnClose, const std::function<void()>& destroyWindow) {
  if (trayOnClose && hideToTray()) {
    return true;
  }
  destroyTray();
  if (destroyWindow) {
    destroyWindow();
  }
  return false;
}

void Sys::setAutoStart(bool on, std::function<void(bool ok)> done) {
  AutoStart::I().set(on, std::move(done));
}

void Sys::autoStartEnabled(std::function<void(std::optional<bool> enabled)> done) {
  AutoStart::I().query(std::move(done));
}

QString Sys::_logFile() { return QDir(QDir::tempPath()).filePath(QStringLiteral("qj_sys.log")); }

void Sys::_log(const QString& message) {
  if (qgetenv("QJ_SYSLOG") != "1") {
    return;
  }
  QFile f(_logFile());
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
    return;
  }
  f.write((Clock::now().toIso() + QLatin1Char(' ') + message + QLatin1Char('\n')).toUtf8());
}

} // namespace qj
