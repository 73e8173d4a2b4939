/*
 * Swaps one child view for another with a cross-fade. setView grabs the shown view as a pixmap,
 * puts that picture on a Cover raised above the new view, and runs an animation from 0 to 1. Each
 * tick sets the new view's opacity effect to t and the cover to 1 − t. finish hides the cover,
 * drops the picture and removes the effect, both when a fade ends and when it is skipped.
 */
#include "ui/reports/cross_fade.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>

#include "ui/motion/anim.h"

namespace qj {

// The old view's picture, on top, fading out; it takes no input.
class CrossFade::Cover : public QWidget {
public:
  explicit Cover(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
  }
  QPixmap picture;
  qreal opacity = 0;

protected:
  void paintEvent(QPaintEvent*) override {
    if (picture.isNull() || opacity <= 0) {
      return;
    }
    QPainter p(this);
    p.setOpacity(opacity);
    p.drawPixmap(0, 0, picture);
  }
};

CrossFade::CrossFade(QWidget* parent)
    : QWidget(parent), cover_(new Cover(this)), anim_(new Anim(kFadeMs, this, 1)) {
  anim_->onTick = [this](qreal t) {
    if (effect_) {
      effect_->setOpacity(t);
    }
    cover_->opacity = 1 - t;
    cover_->update();
  };
  anim_->onDone = [this] { finish(); };
}

bool CrossFade::fading() const { return anim_->running(); }
qreal CrossFade::progress() const { return anim_->value(); }

void CrossFade::setView(QWidget* view) {
  QPixmap old;
  // No picture is taken when there is no view shown, when it is hidden, or when animations are
  // instant; the new view then appears at once.
  if (view_ && view_->isVisible() && !Anim::instant()) {
    old = view_->grab();
  }
  delete view_;
  view_ = view;
  if (!view_) {
    return;
  }
  view_->setParent(this);
  view_->setGeometry(rect());
  view_->show();
  if (old.isNull()) {
    anim_->stop();
    finish();
    return;
  }
  cover_->picture = old;
  cover_->opacity = 1;
  cover_->setGeometry(rect());
  cover_->show();
  cover_->raise();
  effect_ = new QGraphicsOpacityEffect(view_);
  effect_->setOpacity(0);
  view_->setGraphicsEffect(effect_);
  anim_->run(0, 1); // linear: the value is used as it is
}

void CrossFade::finish() {
  cover_->hide();
  cover_->picture = QPixmap();
  if (view_) {
    view_->setGraphicsEffect(nullptr); // plain painting again once at rest
  }
}

void CrossFade::resizeEvent(QResizeEvent*) {
  if (view_) {
    view_->setGeometry(rect());
  }
  cover_->setGeometry(rect());
}

} // namespace qj
