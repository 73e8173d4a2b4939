/*
 * Keeps one overlay widget per window, a direct child of the top-level widget sized to cover it,
 * holding modal layers and toasts in lists of guarded pointers. It follows the window's size
 * through an event filter and raises itself again when the window gets new children. The host lets
 * clicks pass through to the window unless a live modal layer is parented to it.
 */
#include "ui/overlay/overlay_host.h"

#include <QChildEvent>
#include <QEvent>
#include <QTimer>

namespace qj {

OverlayHost* OverlayHost::of(QWidget* context) {
  if (!context)
    return nullptr;
  QWidget* window = context->window();
  // Only the window's direct children are searched, so a host is found only at that level.
  for (QObject* child : window->children())
    if (auto* host = qobject_cast<OverlayHost*>(child))
      return host;
  return new OverlayHost(window);
}

OverlayHost::OverlayHost(QWidget* window) : QWidget(window) {
  setObjectName(QStringLiteral("overlayHost"));
  setAttribute(Qt::WA_NoSystemBackground);
  setGeometry(window->rect());
  window->installEventFilter(this);
  updateInput();
  show();
  raise();
}

bool OverlayHost::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent()) {
    if (event->type() == QEvent::Resize) {
      setGeometry(parentWidget()->rect());
    } else if (event->type() == QEvent::ChildAdded) {
      // Content added to the window later must stay below the overlay.
      QTimer::singleShot(0, this, [this] { raise(); });
    }
  }
  return QWidget::eventFilter(watched, event);
}

void OverlayHost::resizeEvent(QResizeEvent*) {
  // Toasts get their "place" method called by name, so it must be invokable through the
  // meta-object system.
  for (QWidget* w : modals())
    w->setGeometry(rect());
  // Toasts lay themselves out against the host.
  for (QWidget* w : toasts())
    QMetaObject::invokeMethod(w, "place");
}

void OverlayHost::childEvent(QChildEvent* event) {
  QWidget::childEvent(event);
  // Deferred so the lists are checked after the removal has finished, not inside it.
  if (event->removed())
    QTimer::singleShot(0, this, [this] { updateInput(); });
}

QList<QWidget*> OverlayHost::modals() const {
  // Entries that were destroyed or moved to another parent are left out.
  QList<QWidget*> out;
  for (const auto& w : modals_)
    if (w && w->parent() == this)
      out << w;
  return out;
}

QList<QWidget*> OverlayHost::toasts() const {
  QList<QWidget*> out;
  for (const auto& w : toasts_)
    if (w && w->parent() == this)
      out << w;
  return out;
}

void OverlayHost::addModal(QWidget* layer) {
  layer->setParent(this);
  layer->setGeometry(rect());
  modals_ << layer;
  layer->show();
  restack();
  updateInput();
}

void OverlayHost::addToast(QWidget* toast) {
  toast->setParent(this);
  toast->setAttribute(Qt::WA_TransparentForMouseEvents);
  toasts_ << toast;
  toast->show();
  restack();
}

// Modal layers in the order they opened, toasts above all of them, the newest on top.
void OverlayHost::restack() {
  raise();
  for (QWidget* w : modals())
    w->raise();
  for (QWidget* w : toasts())
    w->raise();
}

void OverlayHost::updateInput() {
  modals_.removeAll(nullptr);
  toasts_.removeAll(nullptr);
  const bool modal = !modals().isEmpty();
  // With no modal layer the host ignores the mouse, so clicks reach the window content.
  setAttribute(Qt::WA_TransparentForMouseEvents, !modal);
}

} // namespace qj
