#include "ui/components/glass.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "ui/style/overhang.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

namespace qj {

namespace {

// How far the shadow's blurred mask reaches past the panel on each side.
QMargins shadowReachOf() {
  const int m = int(std::ceil(sigmaForBlur(Glass::kShadowBlur) * 3 + Glass::kShadowSpread));
  const int dy = int(std::ceil(Glass::kShadowDy));
  return QMargins(m, std::max(0, m - dy), m, m + dy);
}

// Paints what lies behind `target` inside `area` (window coordinates) into `p`: each ancestor's
// own drawing and, at every level, the siblings stacked below the branch that leads to target.
void renderBehind(QPainter& p, QWidget* target, const QRect& area) {
  QList<QWidget*> chain;
  for (QWidget* w = target; w; w = w->isWindow() ? nullptr : w->parentWidget())
    chain.prepend(w);
  QWidget* window = chain.first();
  // QWidget::render places the top-left corner of the source region at the target offset.
  for (int level = 0; level + 1 < chain.size(); ++level) {
    QWidget* ancestor = chain[level];
    QWidget* branch = chain[level + 1];
    const QPoint pos = ancestor->mapTo(window, QPoint(0, 0));
    const QRect own = QRect(area.topLeft() - pos, area.size()) & ancestor->rect();
    if (own.isEmpty())
      continue;
    ancestor->render(&p, own.topLeft() + pos - area.topLeft(), QRegion(own),
                     level == 0 ? QWidget::RenderFlags(QWidget::DrawWindowBackground)
                                : QWidget::RenderFlags());
    for (QObject* o : ancestor->children()) {
      if (o == branch)
        break; // the rest is stacked above the target's branch
      auto* sibling = qobject_cast<QWidget*>(o);
      if (!sibling || sibling->isWindow() || !sibling->isVisible())
        continue;
      const QRect inWindow(sibling->mapTo(window, QPoint(0, 0)), sibling->size());
      const QRect hit = inWindow & area;
      if (hit.isEmpty())
        continue;
      sibling->render(&p, hit.topLeft() - area.topLeft(),
                      QRegion(hit.translated(-inWindow.topLeft())), QWidget::DrawChildren);
    }
  }
}

} // namespace

Glass::Glass(Params params, QWidget* child, QWidget* parent)
    : QWidget(parent), p_(std::move(params)), child_(child) {
  setAttribute(Qt::WA_NoSystemBackground);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(p_.insets);
  layout->setSpacing(0);
  if (child) {
    layout->addWidget(child);
    child->installEventFilter(this);
  }
  if (p_.shadow) {
    shadow_ = new Overhang(this, shadowReachOf(), [this](QPainter& p, const QRectF& at) {
      drawShadow(p, at, p_.radius, col(Skin::cur().shadow), kShadowBlur, kShadowSpread,
                 QPointF(0, kShadowDy));
    });
  }
}

Glass::~Glass() { delete shadow_.data(); }

Overhang* Glass::shadow() const { return shadow_; }

bool Glass::blursBackdrop() const { return p_.blur > 0; } // false for NaN as well

QRect Glass::rectInWindow() const { return QRect(mapTo(window(), QPoint(0, 0)), size()); }

void Glass::refreshBackdrop() {
  if (!blursBackdrop() || capturePending_)
    return;
  capturePending_ = true;
  QTimer::singleShot(0, this, [this] {
    capturePending_ = false;
    captureBackdrop();
  });
}

void Glass::captureBackdrop() {
  if (!blursBackdrop() || !isVisible())
    return;
  QWidget* win = window();
  const QRect mine = rectInWindow();
  const QRect visible = mine & win->rect();
  if (visible.isEmpty())
    return;
  const qreal sigma = p_.blur;
  const int pad = int(std::ceil(sigma * 2));
  // Partly outside the window (a panel sliding in): take the whole window once, so the moves
  // that follow only shift the picture.
  const QRect area =
      visible != mine ? win->rect() : mine.adjusted(-pad, -pad, pad, pad) & win->rect();
  const qreal dpr = devicePixelRatioF();
  QImage img(area.size() * dpr, QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(dpr);
  img.fill(Qt::transparent);
  {
    QPainter p(&img);
    renderBehind(p, this, area);
  }
  backdrop_ = QPixmap::fromImage(blurImage(img, sigma * dpr));
  backdrop_.setDevicePixelRatio(dpr);
  backdropArea_ = area;
  ++backdropVersion_;
  update();
}

const QImage& Glass::face(const QRect& inWindow) {
  const Skin& k = Skin::cur();
  const qreal dpr = devicePixelRatioF();
  const QPoint shift = backdropArea_.topLeft() - inWindow.topLeft();
  const QString key = QStringLiteral("%1x%2:%3:%4,%5:%6:%7")
                          .arg(width())
                          .arg(height())
                          .arg(dpr)
                          .arg(shift.x())
                          .arg(shift.y())
                          .arg(backdropVersion_)
                          .arg(k.dark);
  if (key == faceKey_ && face_)
    return *face_;
  const QSize px = size() * dpr;
  const QRectF r(rect());
  // The parts that do not depend on the backdrop's position are drawn once per size and scheme:
  // the shape as a mask and the fill with its border.
  const QString layerKey =
      QStringLiteral("%1x%2:%3:%4").arg(width()).arg(height()).arg(dpr).arg(k.dark);
  if (layerKey != layerKey_) {
    mask_ = QImage(px, QImage::Format_ARGB32_Premultiplied);
    mask_.setDevicePixelRatio(dpr);
    mask_.fill(Qt::transparent);
    fill_ = mask_;
    const QPainterPath shape = superellipse(r, p_.radius);
    {
      QPainter m(&mask_);
      m.setRenderHint(QPainter::Antialiasing);
      m.fillPath(shape, Qt::black);
    }
    QPainter f(&fill_);
    f.setRenderHint(QPainter::Antialiasing);
    if (p_.gradient) {
      QLinearGradient g = *p_.gradient;
      g.setCoordinateMode(QGradient::ObjectBoundingMode);
      f.fillPath(shape, g);
    } else {
      f.fillPath(shape, col(p_.strong ? k.glassStrong : k.glass));
    }
    f.setPen(QPen(col(k.glassBorder), 1));
    f.drawPath(superellipse(r.adjusted(0.5, 0.5, -0.5, -0.5), std::max<qreal>(0, p_.radius - 0.5)));
    layerKey_ = layerKey;
  }
  if (!blursBackdrop() || backdrop_.isNull()) {
    face_ = &fill_;
  } else {
    if (work_.size() != px) {
      work_ = QImage(px, QImage::Format_ARGB32_Premultiplied);
      work_.setDevicePixelRatio(dpr);
    }
    work_.fill(Qt::transparent);
    QPainter p(&work_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawPixmap(shift, backdrop_);
    p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    p.drawImage(0, 0, mask_);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.drawImage(0, 0, fill_);
    p.end();
    face_ = &work_;
  }
  faceKey_ = key;
  return *face_;
}

void Glass::paintEvent(QPaintEvent*) {
  const QRect inWindow = rectInWindow();
  if (blursBackdrop() && !backdropArea_.contains(inWindow & window()->rect()))
    refreshBackdrop();
  QPainter p(this);
  p.drawImage(0, 0, face(inWindow));
}

// The content is clipped to the shape. A widget mask has no soft edge, so content that reaches
// into the corners gets stepped edges there; the face itself stays smooth.
void Glass::clipChild() {
  if (!child_)
    return;
  const QRect cr = child_->geometry();
  const QPainterPath shape = superellipse(QRectF(rect()), p_.radius);
  if (cr.isEmpty() || shape.contains(QRectF(cr))) {
    child_->clearMask();
    return;
  }
  const QRegion region(shape.toFillPolygon().toPolygon());
  child_->setMask(region.translated(-cr.topLeft()) & QRect(QPoint(), cr.size()));
}

bool Glass::eventFilter(QObject* watched, QEvent* e) {
  if (watched == child_ && (e->type() == QEvent::Resize || e->type() == QEvent::Move))
    clipChild();
  return QWidget::eventFilter(watched, e);
}

void Glass::resizeEvent(QResizeEvent*) {
  face_ = nullptr;
  clipChild();
  if (blursBackdrop() && !backdropArea_.contains(rectInWindow()))
    refreshBackdrop();
}

void Glass::showEvent(QShowEvent*) { refreshBackdrop(); }

} // namespace qj
