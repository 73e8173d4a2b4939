#include "services/system.h"

#include "core/base/clock.h"
#include "platform/assets.h"
#include "platform/autostart.h"
#include "platform/tray.h"
#include "platform/window_control.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <memory>
#include <utility>

namespace qj {
namespace {

SysLayers& layers() {
  static SysLayers l;
  return l;
}

// The tray whose clicks and menu reach Sys: its listener is connected once.
QPointer<Tray> listenedTray;

template <typename F, typename T> void later(F done, T value) {
  QTimer::singleShot(0, [done, value] {
    if (done) {
      done(value);
    }
  });
}

// The data folder of the instance on the port, fixed once it is bound.
QByteArray& ownFolderId() {
  static QByteArray id;
  return id;
}

QByteArray showRequest(const QByteArray& folder) {
  return QByteArray(Sys::kShowMessage) + ' ' + folder + '\n';
}
QByteArray showReply(const QByteArray& folder) {
  return QByteArray(Sys::kShowReply) + ' ' + folder + '\n';
}

// The running instance's side of a connection: answer at once with its folder, read what the
// peer asks, and bring the window up unless the peer named another data folder (that start
// goes on with its own books). Any other connection, whatever it sends, brings it up too.
// Closes once the peer has closed: closing first, with the peer's bytes still unread, would
// reset the connection and could take the answer with it.
void answer(QTcpSocket* s) {
  s->write(showReply(ownFolderId()));
  struct State {
    QByteArray got;
    bool decided = false;
  };
  auto st = std::make_shared<State>();
  const auto decide = [st] {
    if (st->decided) {
      return;
    }
    st->decided = true;
    const QByteArray prefix = QByteArray(Sys::kShowMessage) + ' ';
    const QByteArray line = st->got.left(st->got.indexOf('\n')).trimmed();
    if (line.startsWith(prefix) && line.mid(prefix.size()) != ownFolderId()) {
      return; // a start of another data folder
    }
    // The window is raised as soon as the UI thread is free, e.g. after loading the books.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { Sys::restoreWindow(); }, Qt::QueuedConnection);
  };
  QObject::connect(s, &QTcpSocket::readyRead, s, [s, st, decide] {
    const QByteArray more = s->readAll();
    if (st->got.size() < 256) {
      st->got += more;
    }
    if (st->got.contains('\n') || st->got.size() >= 256) {
      decide();
    }
  });
  QObject::connect(s, &QTcpSocket::disconnected, s, decide);
  QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
  QTimer::singleShot(Sys::kAnswerWaitMs, s, [s, decide] {
    decide();
    s->abort();
    s->deleteLater();
  });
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
Sys::Switches sysSwitches;

enum class Answer { none, shown, otherFolder };

// The second start's side: say "show" with its data folder and wait for the answer, which
// names the running instance's folder.
void askRunning(const QByteArray& folder, std::function<void(Answer)> done) {
  auto* sock = new QTcpSocket(QCoreApplication::instance());
  auto* timer = new QTimer(sock);
  struct State {
    bool over = false;
    QByteArray got;
  };
  auto st = std::make_shared<State>();
  auto finish = [sock, st, done](Answer a) {
    if (st->over) {
      return;
    }
    st->over = true;
    if (a != Answer::none) {
      sock->disconnectFromHost();
    } else {
      sock->abort();
    }
    sock->deleteLater();
    if (done) {
      done(a);
    }
  };
  // true once it is clear whether the peer is ours and for which folder.
  const QByteArray mine = showReply(folder);
  const QByteArray ours = QByteArray(Sys::kShowReply) + ' ';
  auto judge = [sock, st, finish, mine, ours] {
    if (st->over) {
      return true;
    }
    st->got += sock->readAll();
    if (st->got.startsWith(mine)) {
      finish(Answer::shown);
      return true;
    }
    const qsizetype end = st->got.indexOf('\n');
    if (st->got.startsWith(ours) && end > ours.size()) {
      finish(Answer::otherFolder);
      return true;
    }
    if (end >= 0 || st->got.size() > mine.size() ||
        !(ours.startsWith(st->got) || st->got.startsWith(ours))) {
      finish(Answer::none);
      return true;
    }
    return false;
  };
  QObject::connect(sock, &QTcpSocket::connected, sock, [sock, folder] {
    sock->write(showRequest(folder));
    sock->flush();
  });
  QObject::connect(sock, &QTcpSocket::readyRead, sock, judge);
  QObject::connect(sock, &QTcpSocket::errorOccurred, sock, [judge, finish] {
    if (!judge()) {
      finish(Answer::none);
    }
  });
  QObject::connect(sock, &QTcpSocket::disconnected, sock, [judge, finish] {
    if (!judge()) {
      finish(Answer::none);
    }
  });
  QObject::connect(timer, &QTimer::timeout, sock, [finish] { finish(Answer::none); });
  timer->setSingleShot(true);
  timer->start(Sys::kAnswerWaitMs);
  sock->connectToHost(QHostAddress(QHostAddress::LocalHost), Sys::kSinglePort);
}

} // namespace

void Sys::setSwitches(Switches switches) { sysSwitches = switches; }

bool Sys::updaterDryRun() { return sysSwitches.updaterDryRun; }

QByteArray Sys::folderId(const QString& dataDir) {
  QString path = QDir::cleanPath(QFileInfo(dataDir).absoluteFilePath());
#ifdef Q_OS_WIN
  path = path.toLower(); // one folder, however its name is written
#endif
  return QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
}

void Sys::claimSingleInstance(const QString& dataDir, std::function<void(bool first)> done) {
  const QByteArray folder = folderId(dataDir);
  if (!holding) {
    ownFolderId() = folder;
  }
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
  askRunning(folder, [done](Answer a) {
    if (a == Answer::none) {
      _log(QStringLiteral("single: no answer on 47831, start without guard"));
    } else if (a == Answer::otherFolder) {
      _log(QStringLiteral("single: 47831 answers for another data folder, start without guard"));
    }
    if (done) {
      done(a != Answer::shown);
    }
  });
}

bool Sys::holdsSingleInstance() { return holding; }

void Sys::askRunningToShow(const QString& dataDir, std::function<void(bool shown)> done) {
  if (holding) {
    // The port is ours: whoever else runs cannot be reached through it.
    QTimer::singleShot(0, [done] {
      if (done) {
        done(false);
      }
    });
    return;
  }
  askRunning(folderId(dataDir), [done](Answer a) {
    if (done) {
      done(a == Answer::shown);
    }
  });
}

SysLayers Sys::use(SysLayers l) { return std::exchange(layers(), l); }

std::uintptr_t Sys::_hostHwnd() { return layers().window ? layers().window->findHost() : 0; }

void Sys::restoreWindow() {
  const std::uintptr_t hwnd = _hostHwnd();
  if (WindowControl* wc = layers().window) {
    if (hwnd != 0) {
      wc->raiseHost(hwnd);
    }
    if (wc->show()) {
      wc->focus();
    }
  }
  _log(QStringLiteral("restore hwnd=%1").arg(quint64(hwnd)));
}

QString Sys::_trayIconFile() { return assetFile(QString::fromLatin1(kTrayAsset)); }

void Sys::initTray() {
  Tray* tray = layers().tray;
  if (!tray || !tray->setIcon(_trayIconFile(), QSize(18, 18))) {
    return;
  }
  tray->setToolTip(QStringLiteral("青简账税 · 记账报税"));
  tray->setMenu({{QStringLiteral("open"), QStringLiteral("打开主界面")},
                 {QString(), QString()},
                 {QStringLiteral("exit"), QStringLiteral("退出青简账税")}});
  if (listenedTray != tray) {
    QObject::connect(tray, &Tray::clicked, tray, [] { restoreWindow(); });
    QObject::connect(tray, &Tray::menuChosen, tray, [](const QString& key) {
      if (key == QLatin1String("open")) {
        restoreWindow();
      } else if (key == QLatin1String("exit") && quitHook) {
        quitHook();
      }
    });
    listenedTray = tray;
  }
}

bool Sys::hideToTray() {
  Tray* tray = layers().tray;
  WindowControl* window = layers().window;
  if (!tray || !window || !tray->isShown() || !window->hide()) {
    return false;
  }
  tray->setIcon(_trayIconFile(), QSize(18, 18));
  return true;
}

void Sys::destroyTray() {
  if (Tray* tray = layers().tray) {
    tray->remove();
  }
}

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
  if (AutoStart* a = layers().autoStart) {
    a->set(on, std::move(done));
  } else {
    later(std::move(done), false);
  }
}

void Sys::autoStartEnabled(std::function<void(std::optional<bool> enabled)> done) {
  if (AutoStart* a = layers().autoStart) {
    a->query(std::move(done));
  } else {
    later(std::move(done), std::optional<bool>());
  }
}

QString Sys::_logFile() { return QDir(QDir::tempPath()).filePath(QStringLiteral("qj_sys.log")); }

void Sys::_log(const QString& message) {
  if (!sysSwitches.log) {
    return;
  }
  QFile f(_logFile());
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
    return;
  }
  f.write((Clock::now().toIso() + QLatin1Char(' ') + message + QLatin1Char('\n')).toUtf8());
}

} // namespace qj
