/*
 * Hosts one content widget in a frameless top-level QWidget and does its own dragging and
 * resizing. The constructor creates the native window and installs the widget as an event filter
 * on its QWindow, so eventFilter sees each mouse event before any child does. A left press in a
 * zone found by zoneAt becomes a system move or resize, and the matching release is swallowed.
 * Hover over a border zone pushes an application override cursor; cursorSet_ records whether one
 * is pushed, so it is popped exactly once, by followCursor or the destructor. open, then
 * placeInWorkArea, set the geometry; attachContent reparents the view, and resizeEvent keeps it
 * filling the window.
 */
#include "engine/main_window.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QWindow>

namespace qj {
namespace {

// WinRect holds edges (left, top, right, bottom, as built in placeInWorkArea), while QRect takes
// an origin and a size.
QRect toQRect(const WinRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// caption, client and any other zone give no edges, which makes pressOnFrame return false and
// followCursor drop its cursor.
Qt::Edges edgesOf(HitZone zone) {
  switch (zone) {
  case HitZone::left:
    return Qt::LeftEdge;
  case HitZone::right:
    return Qt::RightEdge;
  case HitZone::top:
    return Qt::TopEdge;
  case HitZone::bottom:
    return Qt::BottomEdge;
  case HitZone::topLeft:
    return Qt::TopEdge | Qt::LeftEdge;
  case HitZone::topRight:
    return Qt::TopEdge | Qt::RightEdge;
  case HitZone::bottomLeft:
    return Qt::BottomEdge | Qt::LeftEdge;
  case HitZone::bottomRight:
    return Qt::BottomEdge | Qt::RightEdge;
  default:
    return {};
  }
}

// Only called with a non-empty edge set. Diagonal pairs get the diagonal cursors; a single left or
// right edge gets the horizontal cursor, top or bottom the vertical one.
Qt::CursorShape cursorOf(Qt::Edges edges) {
  if (edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge)) {
    return Qt::SizeFDiagCursor;
  }
  if (edges == (Qt::TopEdge | Qt::RightEdge) || edges == (Qt::BottomEdge | Qt::LeftEdge)) {
    return Qt::SizeBDiagCursor;
  }
  return edges & (Qt::LeftEdge | Qt::RightEdge) ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

} // namespace

MainWindow::MainWindow(const QString& title) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  // Destroying the window ends the run.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(title);
  // The native window sees every press before the widget under it does.
  winId();
  // winId() forces the native window into existence, so windowHandle() is not null here.
  windowHandle()->installEventFilter(this);
}

// Override cursors stack in Qt, so only a cursor this window pushed is popped.
MainWindow::~MainWindow() {
  if (cursorSet_) {
    QGuiApplication::restoreOverrideCursor();
  }
}

void MainWindow::open(WinPoint origin, int width, int height) {
  // A first placement only; qj_run_main_window sizes and centres the window again with
  // placeInWorkArea.
  setGeometry(toQRect(openedRect(origin, width, height, kDefaultDpi)));
}

void MainWindow::placeInWorkArea(const QRect& workArea, int width, int height) {
  // Right and bottom are one past the last pixel: a work area at (0, 0) of 1920 by 1040 becomes
  // {0, 0, 1920, 1040}.
  const WinRect work{workArea.left(), workArea.top(), workArea.left() + workArea.width(),
                     workArea.top() + workArea.height()};
  setGeometry(toQRect(centredRect(work, width, height, kDefaultDpi)));
}

void MainWindow::attachContent(QWidget* content) {
  // content_ is a QPointer, so it reads null once the view is deleted elsewhere, and resizeEvent
  // then skips it.
  content_ = content;
  content->setParent(this);
  content->setGeometry(rect());
  content->show();
  content->setFocus();
}

HitZone MainWindow::zoneAt(const QPoint& pos) const {
  // The maximised or full-screen state goes to hitTest along with the point, in the window's own
  // coordinates.
  const bool maximised = windowState().testAnyFlags(Qt::WindowMaximized | Qt::WindowFullScreen);
  return hitTest({0, 0, width(), height()}, {pos.x(), pos.y()}, kDefaultDpi, maximised);
}

void MainWindow::resizeEvent(QResizeEvent* event) {
  if (content_) {
    content_->setGeometry(rect());
  }
  QWidget::resizeEvent(event);
}

// True only when a system move or resize was started; the caller then treats the press as taken.
bool MainWindow::pressOnFrame(HitZone zone) {
  QWindow* w = windowHandle();
  if (zone == HitZone::caption) {
    w->startSystemMove(); // needs a window manager; without one nothing moves
    return true;
  }
  const Qt::Edges edges = edgesOf(zone);
  if (edges) {
    w->startSystemResize(edges);
    return true;
  }
  return false;
}

void MainWindow::followCursor(HitZone zone) {
  const Qt::Edges edges = edgesOf(zone);
  // The first border zone pushes a cursor, later ones replace the top of the stack, and leaving
  // the border pops it.
  if (edges && !cursorSet_) {
    QGuiApplication::setOverrideCursor(cursorOf(edges));
    cursorSet_ = true;
  } else if (edges) {
    QGuiApplication::changeOverrideCursor(cursorOf(edges));
  } else if (cursorSet_) {
    QGuiApplication::restoreOverrideCursor();
    cursorSet_ = false;
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Only the native window is filtered here; any other watched object goes to the base class.
  if (watched != windowHandle()) {
    return QWidget::eventFilter(watched, event);
  }
  switch (event->type()) {
  case QEvent::MouseButtonPress: {
    auto* me = static_cast<QMouseEvent*>(event);
    // Only a left press on the frame is taken; pressTaken_ makes the following release disappear
    // too.
    if (me->button() == Qt::LeftButton && pressOnFrame(zoneAt(me->position().toPoint()))) {
      pressTaken_ = true;
      return true;
    }
    break;
  }
  case QEvent::MouseButtonDblClick: {
    auto* me = static_cast<QMouseEvent*>(event);
    if (me->button() == Qt::LeftButton && zoneAt(me->position().toPoint()) == HitZone::caption) {
      pressTaken_ = true;
      // XOR flips only the maximised flag and keeps the other state bits.
      setWindowState(windowState() ^ Qt::WindowMaximized);
      return true;
    }
    break;
  }
  case QEvent::MouseButtonRelease:
    // The content never saw the press, so it gets no release either.
    if (pressTaken_) {
      pressTaken_ = false;
      return true;
    }
    break;
  case QEvent::MouseMove: {
    auto* me = static_cast<QMouseEvent*>(event);
    // Only hovering moves change the cursor; while a button is held the cursor stays as it was at
    // the press.
    if (me->buttons() == Qt::NoButton) {
      followCursor(zoneAt(me->position().toPoint()));
    }
    break;
  }
  case QEvent::Leave:
    // Leaving the window counts as the client zone, which pops any border cursor.
    followCursor(HitZone::client);
    break;
  default:
    break;
  }
  return QWidget::eventFilter(watched, event);
}

} // namespace qj
