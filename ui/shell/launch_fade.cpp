#include "ui/shell/launch_fade.h"

#include "core/base/while_alive.h"
#include "ui/motion/anim.h"

#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace qj {

LaunchFade::LaunchFade(QWidget* target) : QGraphicsEffect(target), anim_(new Anim(kMs, this)) {}

void LaunchFade::play(QWidget* target, std::function<void()> onDone) {
  auto* fade = new LaunchFade(target);
  fade->anim_->onTick = [fade](qreal) { fade->update(); };
  // The clock is the effect's and the effect the target's: while it ticks, both live.
  fade->anim_->onDone = [target, fade, onDone] {
    const auto drop = whileAlive(fade, [target, fade] {
      if (target->graphicsEffect() == fade) {
        target->setGraphicsEffect(nullptr);
      }
    });
    // Removing the effect deletes it and its clock: not from inside the clock's own callback.
    QTimer::singleShot(0, target, [drop, onDone] {
      drop();
      if (onDone) {
        onDone();
      }
    });
  };
  target->setGraphicsEffect(fade);
  fade->anim_->run(0, 1); // with instant motion this ends at once
}

qreal LaunchFade::progress() const { return anim_->eased(Curve::easeOutCubic); }
qreal LaunchFade::opacity() const { return std::clamp<qreal>(progress(), 0, 1); }
qreal LaunchFade::scale() const { return kStartScale + (1 - kStartScale) * progress(); }

void LaunchFade::draw(QPainter* painter) {
  // Fully transparent (the start, before the first tick) it shows nothing: rendering the whole
  // frame into the effect's picture only to draw that at no opacity would hold up the window's
  // first frame for nothing.
  if (opacity() <= 0) {
    return;
  }
  QPoint offset;
  const QPixmap pm = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
  if (pm.isNull()) {
    return;
  }
  const QRectF box = boundingRect();
  painter->save();
  painter->setOpacity(painter->opacity() * opacity());
  painter->setRenderHint(QPainter::SmoothPixmapTransform);
  painter->translate(box.center());
  painter->scale(scale(), scale());
  painter->translate(-box.center());
  painter->drawPixmap(offset, pm);
  painter->restore();
}

} // namespace qj
