/*
 * DialogLayer is a full-window modal layer that dims the window with a black barrier and centres a
 * box holding the content. One clock runs the opening forward and the closing back. Its eased
 * progress sets the barrier's alpha, the box's opacity and a rise of up to kRise pixels. The box
 * carries an opacity effect only while the clock runs; at rest the effect is removed and the
 * shadows and frosted parts are brought up to date. openDialogLayer adds the layer to the window's
 * OverlayHost before opening it.
 */
#include "ui/overlay/dialog.h"

#include "ui/components/glass.h"
#include "ui/motion/anim.h"
#include "ui/overlay/overlay_host.h"
#include "ui/style/overhang.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>

namespace qj {

namespace {
constexpr qreal kRise = 10;
} // namespace

DialogLayer::DialogLayer(QWidget* content, qreal width, std::function<void()> dismiss,
                         qreal barrier)
    : box_(new QWidget(this)), content_(content), width_(width), dismiss_(std::move(dismiss)),
      barrier_(barrier), anim_(new Anim(kDialogTransitionMs, this)) {
  setObjectName(QStringLiteral("dialogLayer"));
  setAccessibleName(QStringLiteral("关闭")); // the barrier's label
  box_->setObjectName(QStringLiteral("dialogBox"));
  box_->setAttribute(Qt::WA_NoSystemBackground);
  content->setParent(box_);
  content->show();
  auto* fade = new QGraphicsOpacityEffect(box_);
  // Opacity 0 keeps the box invisible until the first tick.
  fade->setOpacity(0);
  box_->setGraphicsEffect(fade);
  anim_->onTick = [this](qreal) {
    layoutBox();
    update();
  };
  anim_->onDone = [this] {
    // When a close ends, the layer removes itself; when an opening ends, it drops the fade so the
    // box draws directly.
    if (closing_) {
      deleteLater();
      return;
    }
    box_->setGraphicsEffect(nullptr);
    layoutBox();
    syncOverhangs();
    for (Glass* g : box_->findChildren<Glass*>()) {
      g->refreshBackdrop();
    }
  };
}

void DialogLayer::syncOverhangs() {
  // Shadows find their host anew: outside the box at rest, inside it while it fades.
  for (Overhang* o : box_->findChildren<Overhang*>()) {
    o->sync();
  }
  for (Overhang* o : Overhang::outside(box_)) {
    o->sync();
  }
}

qreal DialogLayer::progress() const { return anim_->eased(Curve::easeOutCubic); }

void DialogLayer::layoutBox() {
  if (!content_) {
    return;
  }
  const int w = int(std::round(width_));
  const int h =
      content_->hasHeightForWidth() ? content_->heightForWidth(w) : content_->sizeHint().height();
  const qreal p = progress();
  const int x = (width() - w) / 2;
  // With a 600 px layer and a 200 px box, y is 210 at progress 0 and 200 at progress 1.
  const int y = (height() - h) / 2 + int(std::round((1 - p) * kRise));
  box_->setGeometry(x, y, w, h);
  content_->setGeometry(box_->rect());
  if (auto* fade = qobject_cast<QGraphicsOpacityEffect*>(box_->graphicsEffect())) {
    fade->setOpacity(std::clamp<qreal>(p, 0, 1));
  }
}

void DialogLayer::resizeEvent(QResizeEvent*) { layoutBox(); }

void DialogLayer::open() { anim_->run(0, 1); }

void DialogLayer::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // With the default barrier of 0.18 at full progress, the alpha is round(45.9) = 46.
  p.fillRect(rect(), QColor(0, 0, 0, int(std::round(255 * barrier_ * progress()))));
}

void DialogLayer::mousePressEvent(QMouseEvent* e) {
  e->accept();
  // Every press is accepted so none reaches the window below; only a press outside the box, before
  // closing, dismisses.
  if (!closing_ && !box_->geometry().contains(e->position().toPoint()) && dismiss_) {
    dismiss_();
  }
}

bool DialogLayer::startClosing() {
  if (closing_) {
    return false;
  }
  closing_ = true;
  // The fade was removed at rest, so closing puts one back for layoutBox to drive.
  if (!box_->graphicsEffect()) {
    box_->setGraphicsEffect(new QGraphicsOpacityEffect(box_));
  }
  box_->setAttribute(Qt::WA_TransparentForMouseEvents);
  syncOverhangs();
  anim_->animateTo(0, true);
  return true;
}

DialogLayer* openDialogLayer(QWidget* context, QWidget* content, qreal width,
                             std::function<void()> dismiss, qreal barrier) {
  OverlayHost* host = OverlayHost::of(context);
  if (!host) {
    return nullptr;
  }
  auto* layer = new DialogLayer(content, width, std::move(dismiss), barrier);
  host->addModal(layer);
  layer->open();
  content->setFocus(Qt::PopupFocusReason);
  return layer;
}

} // namespace qj
