#include "ui/overlay/panel.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>

#include "ui/components/glass.h"
#include "ui/motion/anim.h"
#include "ui/overlay/overlay_host.h"

namespace qj {

namespace {
constexpr qreal kBackdropOpacity = 0.16;
}

void PanelOutcome::complete(std::any v) {
  if (done)
    return;
  done = true;
  value = std::move(v);
  auto run = std::move(waiters);
  waiters.clear();
  for (auto& w : run)
    w();
}

PanelLayer::PanelLayer(QWidget* child, qreal width, std::shared_ptr<PanelOutcome> outcome)
    : box_(new QWidget(this)), child_(child), width_(width), outcome_(std::move(outcome)),
      anim_(new Anim(kPanelTransitionMs, this)) {
  setObjectName(QStringLiteral("panelLayer"));
  box_->setObjectName(QStringLiteral("panelBox"));
  box_->setAttribute(Qt::WA_NoSystemBackground);
  child->setParent(box_);
  child->show();
  auto* fade = new QGraphicsOpacityEffect(box_);
  fade->setOpacity(0);
  box_->setGraphicsEffect(fade);
  anim_->onTick = [this](qreal) {
    layoutBox();
    update();
  };
  anim_->onDone = [this] {
    if (closing_) {
      deleteLater();
      return;
    }
    box_->setGraphicsEffect(nullptr); // at rest the panel draws directly
    layoutBox();
    // Frosted parts took their backdrop as the layer began to open; now it is fully dimmed.
    for (Glass* g : box_->findChildren<Glass*>())
      g->refreshBackdrop();
  };
}

PanelLayer::~PanelLayer() = default;

qreal PanelLayer::progress() const {
  return anim_->eased(closing_ ? Curve::easeInCubic : Curve::easeOutCubic);
}

void PanelLayer::layoutBox() {
  const qreal p = progress();
  const int w = int(std::round(width_));
  const int x = width() - w + int(std::round((1 - p) * width()));
  box_->setGeometry(x, 0, w, height());
  if (child_)
    child_->setGeometry(box_->rect());
  if (auto* fade = qobject_cast<QGraphicsOpacityEffect*>(box_->graphicsEffect()))
    fade->setOpacity(std::clamp<qreal>(p, 0, 1));
}

void PanelLayer::resizeEvent(QResizeEvent*) { layoutBox(); }

void PanelLayer::open() { anim_->run(0, 1); }

void PanelLayer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(0, 0, 0, int(std::round(255 * kBackdropOpacity * progress()))));
}

void PanelLayer::mousePressEvent(QMouseEvent* e) { e->accept(); }

void PanelLayer::pop(std::any value) {
  if (closing_)
    return;
  closing_ = true;
  if (!box_->graphicsEffect()) {
    auto* fade = new QGraphicsOpacityEffect(box_);
    box_->setGraphicsEffect(fade);
  }
  box_->setAttribute(Qt::WA_TransparentForMouseEvents);
  anim_->animateTo(0, true);
  // Last: the caller's code may close the whole screen, this layer with it.
  auto outcome = outcome_;
  outcome->complete(std::move(value));
}

std::shared_ptr<PanelOutcome> openPanel(QWidget* context, QWidget* child, qreal width) {
  auto outcome = std::make_shared<PanelOutcome>();
  OverlayHost* host = OverlayHost::of(context);
  if (!host || !child) {
    delete child;
    outcome->complete({});
    return outcome;
  }
  auto* layer = new PanelLayer(child, width, outcome);
  host->addModal(layer);
  layer->open();
  child->setFocus(Qt::PopupFocusReason);
  return outcome;
}

namespace {
PanelLayer* layerOf(QWidget* w) {
  for (; w; w = w->parentWidget())
    if (auto* layer = qobject_cast<PanelLayer*>(w))
      return layer;
  return nullptr;
}
} // namespace

void popPanel(QWidget* from) { popPanelWith(from, {}); }

void popPanelWith(QWidget* from, std::any value) {
  if (PanelLayer* layer = layerOf(from))
    layer->pop(std::move(value));
}

} // namespace qj
