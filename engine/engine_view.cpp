#include "engine/engine_view.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace qj {

EngineView::EngineView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("engineView"));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
}

void EngineView::setRoot(QWidget* root) {
  if (root_) {
    root_->deleteLater();
  }
  root_ = root;
  if (root_) {
    layout()->addWidget(root_);
  }
}

bool EngineView::event(QEvent* e) {
  const bool r = QWidget::event(e);
  // The callback runs once after a paint has really happened, never from inside the paint.
  if (e->type() == QEvent::Paint && nextFrame_) {
    auto cb = std::move(nextFrame_);
    nextFrame_ = nullptr;
    QTimer::singleShot(0, this, std::move(cb));
  }
  return r;
}

} // namespace qj
