#include "ui/components/clear_scroll.h"
#include "ui/components/bare_column.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWindow>

namespace qj {

namespace {

// Qt moves the content under a pointer that stands still without telling the widgets: the row
// that was under the pointer keeps its hover and the one now under it gets none until the
// pointer moves. After a wheel has scrolled, the window is told that the pointer is where it
// was, so hover leaves and enters as it would on a move.
class HoverAfterWheel : public QObject {
public:
  explicit HoverAfterWheel(QScrollArea* scroll) : QObject(scroll), scroll_(scroll) {
    scroll->viewport()->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Wheel) {
      const auto* wheel = static_cast<QWheelEvent*>(e);
      const int before = scroll_->verticalScrollBar()->value();
      const QPointF global = wheel->globalPosition();
      const Qt::MouseButtons buttons = wheel->buttons();
      const Qt::KeyboardModifiers modifiers = wheel->modifiers();
      // After the scroll area has handled the wheel: the content has moved by then.
      QTimer::singleShot(0, this, [this, before, global, buttons, modifiers] {
        if (scroll_->verticalScrollBar()->value() != before) {
          pointerStands(global, buttons, modifiers);
        }
      });
    }
    return false;
  }

private:
  void pointerStands(const QPointF& global, Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers modifiers) {
    QWidget* top = scroll_->window();
    QWindow* window = top ? top->windowHandle() : nullptr;
    if (!window) {
      return;
    }
    const QPointF local = window->mapFromGlobal(global);
    QMouseEvent move(QEvent::MouseMove, local, local, global, Qt::NoButton, buttons, modifiers);
    QCoreApplication::sendEvent(window, &move);
  }

  QScrollArea* scroll_;
};

} // namespace

QScrollArea* clearScrollArea() {
  auto* scroll = new QScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  new HoverAfterWheel(scroll);
  return scroll;
}

void setClearContent(QScrollArea* scroll, QWidget* content) {
  scroll->setWidget(content);
  content->setAutoFillBackground(false);
}

QScrollArea* scrollPage(QWidget* page, QWidget* content) {
  QScrollArea* scroll = clearScrollArea();
  setClearContent(scroll, content);
  auto* outer = bareColumn(page);
  outer->addWidget(scroll);
  return scroll;
}

} // namespace qj
