/*
 * Keeps a mouse-transparent widget under a target so a paint callback can draw past the target's
 * own rectangle. sync() does all the placing: it picks a host ancestor, reparents the overhang
 * there, sizes it to the target grown by reach_, clips it to the ancestors in between, stacks it
 * just below the branch holding the target, and shows or hides it. The event filter reruns sync()
 * on moves, resizes, visibility and parent changes of the target and each ancestor up to the host,
 * and watchChain keeps that watched set in step with the host. A global list lets outside() and
 * reachOutside() find overhangs that paint beyond a subtree.
 */
#include "ui/style/overhang.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QGraphicsEffect>
#include <QPainter>
#include <QScopedValueRollback>

namespace qj {

namespace {

QList<Overhang*>& live() {
  static QList<Overhang*> all;
  return all;
}

// Widgets past which nothing may paint: what is drawn above them would escape their clip or
// their effect.
bool isBoundary(const QWidget* w) {
  if (w->isWindow() || w->graphicsEffect())
    return true;
  const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
  return area && area->viewport() == w;
}

// `r` (in `host` coordinates) meets the host's edge on a side that `reach` goes to.
bool tight(const QRect& r, const QWidget* host, const QMargins& reach) {
  // A side counts only where reach extends: with reach (0, 4, 0, 4), a target flush with the
  // host's left edge still fits, since nothing is drawn to the left.
  return (reach.left() > 0 && r.left() <= 0) || (reach.top() > 0 && r.top() <= 0) ||
         (reach.right() > 0 && r.x() + r.width() >= host->width()) ||
         (reach.bottom() > 0 && r.y() + r.height() >= host->height());
}

} // namespace

Overhang::Overhang(QWidget* target, QMargins reach, PaintFn paint)
    : QWidget(target->parentWidget() ? target->parentWidget() : target), target_(target),
      reach_(reach), paint_(std::move(paint)) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  hide();
  live().append(this);
  target->installEventFilter(this);
  watched_.append(target);
  sync();
}

Overhang::~Overhang() { live().removeOne(this); }

void Overhang::setReach(QMargins reach) {
  if (reach == reach_)
    return;
  reach_ = reach;
  sync();
}

void Overhang::setActive(bool on) {
  if (on == active_)
    return;
  active_ = on;
  sync();
}

void Overhang::paintAt(QPainter& p, const QRectF& target) const {
  if (!paint_)
    return;
  p.save();
  paint_(p, target);
  p.restore();
}

QList<Overhang*> Overhang::outside(const QWidget* root) {
  QList<Overhang*> out;
  for (Overhang* o : live()) {
    QWidget* t = o->target_;
    // Kept only when the target is root or lies inside it while the overhang does not; overhangs
    // whose target was destroyed are skipped.
    if (!t || (t != root && !root->isAncestorOf(t)) || root->isAncestorOf(o))
      continue;
    out.append(o);
  }
  return out;
}

QMargins Overhang::reachOutside(const QWidget* root) {
  QRect all(QPoint(0, 0), root->size());
  for (Overhang* o : outside(root)) {
    const QWidget* t = o->target_;
    const QPoint at = t == root ? QPoint(0, 0) : t->mapTo(root, QPoint(0, 0));
    all |= QRect(at, t->size()).marginsAdded(o->reach_);
  }
  // Root 100x50 with a target at (10,10) of 80x30 and reach 20 on every side: the union runs from
  // (-10,-10) to (109,59), giving margins 10, 10, 10, 10.
  return QMargins(std::max(0, -all.left()), std::max(0, -all.top()),
                  std::max(0, all.right() - (root->width() - 1)),
                  std::max(0, all.bottom() - (root->height() - 1)));
}

QWidget* Overhang::chooseHost() const {
  QWidget* host = target_->parentWidget();
  QRect r = target_->geometry();
  // Climbs while the host is no boundary, the rectangle, carried into each parent's coordinates,
  // touches an edge it reaches toward, and a parent exists to climb to.
  while (host && !isBoundary(host) && tight(r, host, reach_) && host->parentWidget()) {
    r.translate(host->pos());
    host = host->parentWidget();
  }
  return host;
}

void Overhang::watchChain(QWidget* host) {
  QList<QPointer<QWidget>> chain{target_};
  for (QWidget* w = target_->parentWidget(); w; w = w->parentWidget()) {
    chain.append(w);
    if (w == host)
      break;
  }
  // An unchanged chain keeps its filters instead of reinstalling them at every sync.
  if (chain == watched_)
    return;
  for (const QPointer<QWidget>& w : std::as_const(watched_))
    if (w)
      w->removeEventFilter(this);
  for (const QPointer<QWidget>& w : std::as_const(chain))
    w->installEventFilter(this);
  watched_ = chain;
}

void Overhang::sync() {
  // A sync started from inside sync, through the event filter, returns at once.
  if (syncing_)
    return;
  QScopedValueRollback<bool> guard(syncing_, true);
  QWidget* host = target_ ? chooseHost() : nullptr;
  if (!host) {
    hide();
    return;
  }
  const QRect at(target_->mapTo(host, QPoint(0, 0)), target_->size());
  // The ancestors between the target and the host cut the target; the overhang is cut alike.
  QRect cut;
  bool between = false;
  // Intersection of every ancestor strictly between target and host, in host coordinates; between
  // stays false when the target's parent is the host.
  for (QWidget* w = target_->parentWidget(); w != host; w = w->parentWidget()) {
    const QRect r(w->mapTo(host, QPoint(0, 0)), w->size());
    cut = between ? cut & r : r;
    between = true;
  }
  const bool shows =
      active_ && target_->isVisibleTo(host) && !at.isEmpty() && (!between || cut.intersects(at));
  if (parentWidget() != host)
    setParent(host); // hidden by the move
  watchChain(host);
  if (!shows) {
    hide();
    return;
  }
  const QRect area = at.marginsAdded(reach_);
  setGeometry(area);
  // A clip is set only when the target is partly cut, moved into the overhang's coordinates, whose
  // origin is area's top-left.
  clip_ = between && !cut.contains(at) ? cut.translated(-area.topLeft()) : QRect();
  QWidget* branch = target_;
  // branch is the host's direct child holding the target; the overhang goes just below it, under
  // the target's subtree but above the siblings stacked lower.
  while (branch->parentWidget() != host)
    branch = branch->parentWidget();
  const QObjectList& order = host->children();
  if (order.indexOf(this) + 1 != order.indexOf(branch))
    stackUnder(branch);
  show();
  update();
}

bool Overhang::eventFilter(QObject*, QEvent* e) {
  switch (e->type()) {
  case QEvent::Move:
  case QEvent::Resize:
  case QEvent::Show:
  case QEvent::Hide:
  case QEvent::ParentChange:
    sync(); // only the target and its ancestors up to the host are watched
    break;
  default:
    break;
  }
  return false;
}

void Overhang::paintEvent(QPaintEvent*) {
  if (!target_)
    return;
  QPainter p(this);
  if (!clip_.isEmpty())
    p.setClipRect(clip_);
  // The geometry was grown by reach_, so the target stands at (reach.left, reach.top) here.
  paint_(p, QRectF(QPointF(reach_.left(), reach_.top()), QSizeF(target_->size())));
}

} // namespace qj
