#include "app/fin_app.h"

#include "app/close_flow.h"
#include "app/shell_services.h"
#include "core/base/while_alive.h"
#include "core/store/store.h"
#include "services/updater/update_site.h"
#include "ui/components/notice_dialog.h"
#include "ui/login/login_page.h"
#include "ui/overlay/toast.h"
#include "ui/shell/shell.h"
#include "ui/style/style.h"
#include "ui/update/check_updates.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace qj {

namespace {
constexpr int kMinWidth = 1160;
constexpr int kMinHeight = 720;
constexpr int kCloseDelayMs = 2000;
constexpr int kFlipDarkDelayMs = 3000;
const QString kTitle = QStringLiteral("青简账税");
} // namespace

FinApp::FinApp(AppStore& store, CloseFlow* closeFlow, StartSwitches switches,
               std::function<void(const QString&)> log, AppServices services, QWidget* parent)
    : QWidget(parent), store_(store), closeFlow_(closeFlow), switches_(std::move(switches)),
      services_(std::move(services)), log_(std::move(log)) {
  services_.switches = switches_.screens;
  services_.account = switches_.account;
  services_.updateSiteHost = updateHomePage(switches_.update).host();
  // The update entries of the screens lead to the one release check.
  if (!services_.checkUpdates && services_.desktop && services_.handOver && services_.runner) {
    services_.checkUpdates = [&store, desktop = services_.desktop,
                              tools = HandOverTools{*services_.handOver, *services_.runner},
                              update = switches_.update,
                              dryRun = switches_.sys.updaterDryRun](QWidget* context) {
      checkUpdates(context, store, *desktop, tools, update, dryRun);
    };
  }
  setObjectName(QStringLiteral("FinApp"));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  applyTextStyle(this, appFallbackTextStyle());
  qApp->installEventFilter(this);
  connect(&store_, &AppStore::changed, this, &FinApp::rebuild);
  // A background write that failed must not pass unnoticed.
  connect(&store_, &AppStore::writeFailed, this,
          [this](const QString& reason) { showToast(this, reason, true); });
  rebuild();
}

void FinApp::rebuild() {
  if (!themed_ || currentAppTheme().dark != store_.dark) {
    applyAppTheme(appTheme(store_.dark));
    themed_ = true;
  }
  QGuiApplication::setApplicationDisplayName(kTitle);
  const bool books = store_.session.has_value() || store_.skipLogin;
  // The shell is made anew only when the kind of home screen changes, so its page state
  // survives ordinary store changes.
  const bool haveShell = qobject_cast<Shell*>(home_.data()) != nullptr;
  const bool haveLogin = qobject_cast<LoginPage*>(home_.data()) != nullptr;
  if (books && haveShell) {
    return;
  }
  if (!books && haveLogin) {
    return;
  }
  QWidget* next = nullptr;
  if (books) {
    auto* shell =
        new Shell(store_, shellServices(switches_.shell, services_), switches_.page, this);
    // What the start benchmark waits for: the first frame that shows the books.
    connect(shell, &Shell::contentShown, this, [this] {
      if (log_) {
        log_(QStringLiteral("first content"));
      }
    });
    next = shell;
  } else {
    next = new LoginPage(store_, services_, this);
  }
  if (home_) {
    layout()->removeWidget(home_);
    // Hidden at once: its delayed actions check that it is still shown.
    home_->hide();
    home_->deleteLater();
  }
  home_ = next;
  layout()->addWidget(next);
}

bool FinApp::eventFilter(QObject* watched, QEvent* e) {
  // Opaque screens inside cover this widget, which then gets no paint of its own: the first
  // paint anywhere in the tree is the first frame.
  if (!painted_ && e->type() == QEvent::Paint && watched->isWidgetType()) {
    auto* w = static_cast<QWidget*>(watched);
    if (w == this || isAncestorOf(w)) {
      painted_ = true;
      qApp->removeEventFilter(this);
      // After the paint has really happened, not from inside it.
      QTimer::singleShot(0, this, &FinApp::afterFirstFrame);
    }
  }
  return QWidget::eventFilter(watched, e);
}

void FinApp::afterFirstFrame() {
  QWidget* win = window();
  win->setMinimumSize(kMinWidth, kMinHeight);
  win->setWindowTitle(kTitle);
  if (closeFlow_) {
    closeFlow_->intercept(win);
  }
  if (switches_.close) {
    QTimer::singleShot(kCloseDelayMs, this, whileAlive(win, [win] { win->close(); }));
  }
  if (switches_.flipDark) {
    QTimer::singleShot(kFlipDarkDelayMs, this, [this] {
      store_.setDark(!store_.dark);
      if (log_) {
        log_(QStringLiteral("flip dark -> now"));
      }
    });
  }
  if (log_) {
    log_(QStringLiteral("first frame"));
  }
  // Now the root stands in its window, where the notice can show; after what the first frame
  // itself opens (the shell's first-run question, asked once its own first paint is done), so
  // the notice lies on top and is read first.
  QTimer::singleShot(0, this, [this] { showBootNotices(0); });
  emit firstFrame();
}

void FinApp::showBootNotices(qsizetype from) {
  const QList<BootNotice>& notices = store_.bootNotices();
  if (from >= notices.size()) {
    return;
  }
  const BootNotice& n = notices[from];
  showNotice(this, {.screen = QStringLiteral("bootNotice"), .title = n.title, .message = n.message},
             [this, from] { showBootNotices(from + 1); });
}

} // namespace qj
