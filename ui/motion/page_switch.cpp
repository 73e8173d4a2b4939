#include "ui/motion/page_switch.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>

#include "ui/components/glass.h"
#include "ui/motion/anim.h"

namespace qj {

PageSwitch::PageSwitch(QWidget* parent) : QWidget(parent), enter_(new Anim(kInMs, this, 1)) {
  enter_->onTick = [this](qreal) { place(); };
  enter_->onDone = [this] {
    if (page_)
      page_->setGraphicsEffect(nullptr);
    place();
    // Frosted panels over the page took their picture while it was still rising and fading.
    Glass::refreshBackdropsOver(this);
  };
}

bool PageSwitch::entering() const { return enter_->running(); }
qreal PageSwitch::enterProgress() const { return enter_->eased(Curve::easeOutCubic); }
qreal PageSwitch::exitProgress() const { return exit_ ? exit_->eased(Curve::easeInCubic) : 1; }

void PageSwitch::setPage(QWidget* page, const QString& key) {
  if (page == page_ && key == key_)
    return;
  QWidget* old = page_;
  const bool animate = old && key != key_;
  if (animate) {
    old->setGraphicsEffect(nullptr);
    outgoing_ = old->grab();
  }
  if (old && old != page) {
    old->hide();
    old->deleteLater();
  }
  page_ = page;
  key_ = key;
  if (page) {
    page->setParent(this);
    page->setGeometry(rect());
    page->show();
  }
  if (!animate) {
    // Rebuilt during an entrance: the new object carries on where the entrance stands.
    if (page && entering() && !page->graphicsEffect())
      page->setGraphicsEffect(new QGraphicsOpacityEffect(page));
    place();
    return;
  }
  delete exit_.data(); // a change during the exit drops the page that was fading
  exit_ = new Anim(kOutMs, this);
  exit_->onTick = [this](qreal) { update(); };
  exit_->onDone = [this] {
    outgoing_ = QPixmap();
    update();
  };
  if (page)
    page->setGraphicsEffect(new QGraphicsOpacityEffect(page));
  enter_->jumpTo(0);
  exit_->run(0, 1);
  enter_->run(0, 1);
}

void PageSwitch::place() {
  if (!page_)
    return;
  const qreal a = enterProgress();
  page_->setGeometry(QRect(QPoint(0, int(std::round((1 - a) * kRise))), size()));
  if (auto* fade = qobject_cast<QGraphicsOpacityEffect*>(page_->graphicsEffect()))
    fade->setOpacity(std::clamp<qreal>(a, 0, 1));
}

void PageSwitch::resizeEvent(QResizeEvent*) { place(); }

void PageSwitch::paintEvent(QPaintEvent*) {
  // The page being left never reaches a frosted panel's picture: it would stay there.
  if (outgoing_.isNull() || Glass::capturing())
    return;
  const qreal e = exitProgress();
  QPainter p(this);
  p.setOpacity(std::clamp<qreal>(1 - e, 0, 1));
  p.drawPixmap(QPointF(0, -kExitRise * e), outgoing_);
}

} // namespace qj
