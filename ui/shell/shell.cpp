/*
 * Builds the frame's widgets once and then lays them out again from the store in rebuild. There,
 * frameView turns the store and the page index into one view, and the sidebar, top bar and page
 * host each apply it. Store changes are merged into one queued rebuild per turn of the event loop.
 * The frame's actions change the page index or the store and then rebuild at once. An
 * application-wide event filter waits for the first painted card of the page to emit contentShown.
 * Start hooks run later on timers, and only while the shell is still shown.
 */
#include "ui/shell/shell.h"

#include <QCoreApplication>

#include "core/base/while_alive.h"
#include "core/pages/page_index.h"
#include "core/store/store.h"
#include "platform/window_control.h"
#include "ui/components/bare_column.h"
#include "ui/components/glass.h"
#include "ui/overlay/file_outcome.h"
#include "ui/overlay/toast.h"
#include "ui/shell/due_card.h"
#include "ui/shell/launch_fade.h"
#include "ui/shell/page_host.h"
#include "ui/shell/pages.h"
#include "ui/shell/sidebar.h"
#include "ui/shell/title_bar.h"
#include "ui/shell/top_bar.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace qj {

namespace {

// Two soft glows behind everything, the same in both schemes.
constexpr qreal kPinkGlow = 520, kPinkLeft = 180, kPinkAbove = 160;
// The blue box is placed so that it reaches past the bottom-right corner: on a 1200 by 800 frame
// it starts at (780, 400), is 620 square, and sticks out 200 to the right and 220 below. The pink
// box starts at (-180, -160) and is 520 square.
constexpr qreal kBlueGlow = 620, kBlueRight = 200, kBlueBelow = 220;
constexpr qreal kGlowOpacity = 0.10;
// Margins of the sidebar and the gap before the page column.
constexpr int kSideLeft = 12, kSideRight = 6, kSideBottom = 12, kColumnGap = 4;
constexpr int kPageRight = 12, kPageBottom = 12;
constexpr qreal kPanelRadius = 30, kPanelBlur = 22;
constexpr int kPanelPadX = 8, kPanelPadBottom = 6;

const QString kEmptyPersonal = QStringLiteral("个人账还是空的，可在「设置」里载入演示数据");

// The page background and the glows; pointer events go to the frame's parts above it.
class FrameCanvas : public QWidget {
public:
  using QWidget::QWidget;

protected:
  // Fills the background first; antialiasing is turned on afterwards, only for the two ellipses.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintCanvas(p, QRectF(rect()));
    p.setRenderHint(QPainter::Antialiasing);
    // Each glow is a radial gradient from the colour at 10% opacity in the centre to full
    // transparency at the box's edge, so the ellipse has no visible rim.
    const auto glow = [&p](const QRectF& box, Argb color) {
      QRadialGradient rg(box.center(), box.width() / 2);
      rg.setColorAt(0, withOpacity(color, kGlowOpacity));
      rg.setColorAt(1, withOpacity(color, 0));
      p.setPen(Qt::NoPen);
      p.setBrush(rg);
      p.drawEllipse(box);
    };
    glow(QRectF(-kPinkLeft, -kPinkAbove, kPinkGlow, kPinkGlow), fixed::pink);
    glow(QRectF(width() + kBlueRight - kBlueGlow, height() + kBlueBelow - kBlueGlow, kBlueGlow,
                kBlueGlow),
         fixed::blue);
  }
};

} // namespace

// The canvas fills the shell, and everything else is laid into the canvas, so the glows paint
// beneath the title bar, the sidebar and the pages.
Shell::Shell(AppStore& store, ShellContext context, int initialPage, QWidget* parent)
    : QWidget(parent), store_(store), context_(std::move(context)), page_(initialPage),
      canvas_(new FrameCanvas(this)), titleBar_(new TitleBar) {
  setObjectName(QStringLiteral("Shell"));
  bareColumn(this)->addWidget(canvas_);

  auto* column = bareColumn(canvas_);
  titleBar_->setObjectName(QStringLiteral("shell.titleBar"));
  titleBar_->addButton(QStringLiteral("minus"), [this] { minimizeWindow(); })
      ->setObjectName(QStringLiteral("shell.minimizeWindow"));
  titleBar_->addButton(QStringLiteral("square"), [this] { toggleMax(); })
      ->setObjectName(QStringLiteral("shell.toggleMax"));
  titleBar_
      ->addButton(
          QStringLiteral("close"), [this] { closeWindow(); }, true)
      ->setObjectName(QStringLiteral("shell.closeWindow"));
  DragArea* drag = titleBar_->dragArea();
  drag->onDrag = [this] {
    // Without a window service, each window action does nothing.
    if (WindowControl* w = context_.services.window) {
      w->startMove();
    }
  };
  drag->onDoubleClick = [this] { toggleMax(); };
  drag->onMenu = [this](const QPoint& at) {
    if (WindowControl* w = context_.services.window) {
      w->systemMenuAt(at);
    }
  };
  column->addWidget(titleBar_);

  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // The sidebar starts on the store's current mode; the first rebuild applies the full view to it.
  sidebar_ = new Sidebar(store_.mode,
                         {[this](int p) { navigate(p); }, [this](BookMode b) { switchBook(b); },
                          [this] { openAccount(); }},
                         context_.services.account);
  panel_ =
      new Glass({kPanelRadius, kPanelBlur, QMargins(kPanelPadX, 0, kPanelPadX, kPanelPadBottom),
                 true, std::nullopt, true},
                sidebar_);
  panel_->setFixedWidth(Sidebar::kWidth);
  auto* side = new QVBoxLayout;
  side->setContentsMargins(kSideLeft, 0, kSideRight, kSideBottom);
  side->addWidget(panel_);
  row->addLayout(side);
  row->addSpacing(kColumnGap);

  auto* pageColumn = new QVBoxLayout;
  pageColumn->setContentsMargins(0, 0, kPageRight, kPageBottom);
  pageColumn->setSpacing(0);
  topBar_ = new TopBar({[this] { closeAccount(); }, [this] { clearDemo(); },
                        [this] { openPalette(); }, [this] { toggleTheme(); }, [this] { save(); }});
  pageColumn->addWidget(topBar_);
  // Pages navigate through the same navigate method as the sidebar, so page_ stays the single
  // place the current page is kept.
  host_ = new PageHost(store_, PageContext{[this](int p) { navigate(p); }, context_.services});
  pageColumn->addWidget(host_, 1);
  row->addLayout(pageColumn, 1);
  column->addLayout(row, 1);

  // Changes go through scheduleRebuild rather than rebuild, so several changes from one action
  // cost one rebuild.
  connect(&store_, &AppStore::changed, this, &Shell::scheduleRebuild);
  // Until the page has shown; the fade paints nothing of the frame before its first tick.
  qApp->installEventFilter(this);
  // Read before the first build, which makes the due card open or closed.
  dueOpen_ = context_.switches.dueOpen;
  // The first build fills the sidebar, the top bar and the page before the fade starts.
  rebuild();
  // The panels took their pictures through the fade: take them again from the settled frame.
  LaunchFade::play(canvas_, [this] { Glass::refreshBackdropsOver(canvas_); });
  startHooks();
}

void Shell::startHooks() {
  if (store_.session && context_.refreshSession) {
    // The login is copied, so the delayed refresh asks about the session as it was at start, even
    // if the store's session changes meanwhile.
    const OaSession login = *store_.session;
    QTimer::singleShot(kRefreshDelayMs, this, [this, login] {
      if (!stillShown()) {
        return;
      }
      context_.refreshSession(login, whileAlive(this, [this](std::optional<OaSession> fresh) {
                                if (!stillShown() || !fresh) {
                                  return;
                                }
                                const std::optional<OaSession>& stored = store_.session;
                                // The store is written only when it has lost its session or when
                                // the avatar, name or department differ; an identical reply leaves
                                // the store alone.
                                if (!stored || stored->avatarUrl != fresh->avatarUrl ||
                                    stored->name != fresh->name || stored->dept != fresh->dept) {
                                  store_.setSession(std::move(fresh));
                                }
                              }));
    });
  }
  if (context_.switches.menu) {
    QTimer::singleShot(kMenuDelayMs, this, [this] {
      if (stillShown()) {
        openAccount();
      }
    });
  }
  if (context_.switches.toast) {
    QTimer::singleShot(kToastDelayMs, this, [this] {
      if (stillShown()) {
        showToast(this, kEmptyPersonal);
      }
    });
  }
  if (context_.switches.panel) {
    QTimer::singleShot(kPanelDelayMs, this, [this] {
      if (stillShown()) {
        openTaxSchedule();
      }
    });
  }
}

// pending_ marks a rebuild that is already queued: the first change queues one call and later
// changes return here. Example: three changes in one action give one queued call and one rebuild.
// A direct rebuild clears pending_ first, so a queued call that comes after it does nothing.
void Shell::scheduleRebuild() {
  if (pending_) {
    return;
  }
  pending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (pending_) {
          rebuild();
        }
      },
      Qt::QueuedConnection);
}

void Shell::rebuild() {
  pending_ = false;
  ++frameBuilds_;
  // The sidebar, the top bar and the host all read view_, so they agree on the book and the page.
  view_ = frameView(store_, page_);
  sidebar_->apply(view_);
  // makeDueCard may hand back the card already shown, and setDueCard then leaves it in place.
  // Clearing dueCard_ when there is no card means a later card is built fresh instead of reusing
  // the one the sidebar is deleting.
  QWidget* card = view_.dueCardPlace ? makeDueCard() : nullptr;
  if (!card) {
    dueCard_ = nullptr; // the sidebar lets it go
  }
  sidebar_->setDueCard(card);
  topBar_->apply(view_, pageEntry(view_.book, view_.page).label, store_.dark);
  host_->showPage(view_.book, view_.page, store_.dark);
  // builtDark_ is empty before the first build, so the first build never refreshes the backdrop.
  if (builtDark_ && *builtDark_ != store_.dark) {
    // The canvas behind the glass changed with the scheme.
    panel_->refreshBackdrop();
    update();
  }
  builtDark_ = store_.dark;
  emit rebuilt();
}

// Fills with the skin's top background colour; painted_ lets only the first paint queue
// maybeOnboard.
void Shell::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), col(Skin::cur().bgTop));
  if (!painted_) {
    painted_ = true;
    // After the paint has really happened, not from inside it.
    QTimer::singleShot(0, this, [this] { maybeOnboard(); });
  }
}

// The page counts as shown at the first paint of a Glass inside the page host while the canvas has
// no LaunchFade, or its fade opacity is above zero. The filter removes itself then and
// contentShown_ blocks a repeat, so the signal is emitted once.
bool Shell::eventFilter(QObject* watched, QEvent* e) {
  if (!contentShown_ && e->type() == QEvent::Paint && qobject_cast<Glass*>(watched) &&
      host_->isAncestorOf(static_cast<QWidget*>(watched))) {
    const auto* fade = qobject_cast<LaunchFade*>(canvas_->graphicsEffect());
    if (!fade || fade->opacity() > 0) {
      contentShown_ = true;
      qApp->removeEventFilter(this);
      // After the paint has really happened, not from inside it.
      QTimer::singleShot(0, this, &Shell::contentShown);
    }
  }
  return QWidget::eventFilter(watched, e);
}

void Shell::navigate(int page) {
  page_ = page;
  rebuild();
}

// Every book switch lands on the home page. The empty-book toast follows the rebuild and checks
// the store as it is after the switch.
void Shell::switchBook(BookMode book) {
  store_.switchMode(book);
  page_ = kHomePage;
  rebuild();
  if (book == BookMode::personal && store_.entries.isEmpty()) {
    showToast(this, kEmptyPersonal);
  }
}

// The early return keeps lastPage_ from being overwritten with the account index, which
// closeAccount would otherwise go back to.
void Shell::openAccount() {
  if (page_ == kAccountPage) {
    return;
  }
  lastPage_ = page_;
  page_ = kAccountPage;
  rebuild();
}

// lastPage_ starts at kHomePage, so closing without an earlier open goes to the home page.
void Shell::closeAccount() {
  page_ = lastPage_;
  rebuild();
}

void Shell::toggleMax() {
  WindowControl* w = context_.services.window;
  if (!w) {
    return;
  }
  if (w->isMaximized()) {
    w->unmaximize();
  } else {
    w->maximize();
  }
}

void Shell::minimizeWindow() {
  if (WindowControl* w = context_.services.window) {
    w->minimize();
  }
}

// The close is requested only after the write finishes, whatever its outcome, and only if a window
// service exists.
void Shell::closeWindow() {
  // The intercepted close path writes once more and decides between the tray and the end.
  store_.writeChanges().then(QCoreApplication::instance(),
                             whileAlive(this, [this](const FileOutcome&) {
                               if (WindowControl* w = context_.services.window) {
                                 w->requestClose();
                               }
                             }));
}

// If the store change has also queued a rebuild, this direct rebuild clears pending_ and the
// queued call does nothing.
void Shell::toggleTheme() {
  store_.setDark(!store_.dark);
  rebuild();
}

// The write's outcome is shown to the user, with the given text for success.
void Shell::save() {
  reportFileOutcome(this, store_.writeChanges(), {QStringLiteral("已保存到本地账套")});
}

} // namespace qj
