/*
 * A side panel is a full-window modal PanelLayer: a backdrop whose black alpha follows the eased
 * progress, and a box of the given width that slides in from past the right edge while fading in.
 * One clock runs the opening forward and the closing back, eased out on the way in and eased in on
 * the way out. The layer deletes itself when a close ends. Content finds its layer by walking up
 * its parents, so closing works from any depth.
 */
#include "ui/overlay/panel.h"

#include <QCloseEvent>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>

#include "ui/components/glass.h"
#include "ui/motion/anim.h"
#include "ui/overlay/overlay_host.h"

namespace qj {

namespace {

constexpr qreal kBackdropOpacity = 0.16;

// Starts at w itself; returns null when no ancestor is a PanelLayer.
PanelLayer* layerOf(QWidget* w) {
  for (; w; w = w->parentWidget())
    if (auto* layer = qobject_cast<PanelLayer*>(w))
      return layer;
  return nullptr;
}

} // namespace

PanelContentBase::PanelContentBase(QWidget* parent) : QWidget(parent) {}

bool PanelContentBase::startClosing() {
  PanelLayer* layer = layerOf(this);
  return layer && layer->startClosing();
}

void PanelContentBase::closeEvent(QCloseEvent* event) {
  // In a panel the content stays visible until its transition is over.
  if (layerOf(this))
    event->ignore();
  closeWithoutValue(); // last: the caller's code may delete this content
}

PanelLayer::PanelLayer(QWidget* content, qreal width)
    : box_(new QWidget(this)), content_(content), width_(width),
      anim_(new Anim(kPanelTransitionMs, this)) {
  setObjectName(QStringLiteral("panelLayer"));
  box_->setObjectName(QStringLiteral("panelBox"));
  box_->setAttribute(Qt::WA_NoSystemBackground);
  content->setParent(box_);
  content->show();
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
  // With a 1200 px layer and width 660, x is 1740 at progress 0, fully off the right edge, and 540
  // at progress 1.
  const int x = width() - w + int(std::round((1 - p) * width()));
  box_->setGeometry(x, 0, w, height());
  if (content_)
    content_->setGeometry(box_->rect());
  if (auto* fade = qobject_cast<QGraphicsOpacityEffect*>(box_->graphicsEffect()))
    fade->setOpacity(std::clamp<qreal>(p, 0, 1));
}

void PanelLayer::resizeEvent(QResizeEvent*) { layoutBox(); }

void PanelLayer::open() { anim_->run(0, 1); }

void PanelLayer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // At full progress the alpha is round(255 × 0.16) = 41.
  p.fillRect(rect(), QColor(0, 0, 0, int(std::round(255 * kBackdropOpacity * progress()))));
}

// Presses on the backdrop are swallowed so they never reach the window, and nothing closes.
void PanelLayer::mousePressEvent(QMouseEvent* e) { e->accept(); }

bool PanelLayer::startClosing() {
  if (closing_)
    return false;
  closing_ = true;
  if (!box_->graphicsEffect())
    box_->setGraphicsEffect(new QGraphicsOpacityEffect(box_));
  // During the close the box ignores the mouse, so the content can't be used while it leaves.
  box_->setAttribute(Qt::WA_TransparentForMouseEvents);
  anim_->animateTo(0, true);
  return true;
}

bool openPanelLayer(QWidget* context, QWidget* content, qreal width) {
  OverlayHost* host = OverlayHost::of(context);
  if (!host)
    return false;
  auto* layer = new PanelLayer(content, width);
  host->addModal(layer);
  layer->open();
  content->setFocus(Qt::PopupFocusReason);
  return true;
}

} // namespace qj
