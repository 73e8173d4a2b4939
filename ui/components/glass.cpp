#include "ui/components/glass.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/style/overhang.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

namespace qj {

namespace {

int capturingDepth = 0;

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

bool Glass::capturing() { return capturingDepth > 0; }

void Glass::refreshBackdropsOver(QWidget* area) {
  if (!area)
    return;
  QWidget* win = area->window();
  const QRect over(area->mapTo(win, QPoint(0, 0)), area->size());
  // Tree order is drawing order: a panel behind another takes its picture first.
  for (Glass* g : win->findChildren<Glass*>())
    if (g->blursBackdrop() && g->isVisible() && g->rectInWindow().intersects(over))
      g->refreshBackdrop();
}

void Glass::refreshBackdrop() {
  if (!blursBackdrop() || capturePending_)
    return;
  capturePending_ = true;
  QTimer::singleShot(0, this, [this] {
    capturePending_ = false;
    captureBackdrop();
  });
}

namespace {

// The blur takes away every detail finer than its strength, so the backdrop is drawn, blurred and
// kept at a scale where the strength is a few pixels: a small fraction of the pixels to paint,
// blur and keep, and no picture of window size to allocate when a panel opens.
constexpr qreal kBlurPixels = 3;
// It is drawn at a few times that scale first and then averaged down, so thin lines and text
// weigh in as much as they would at full size.
constexpr qreal kDrawFiner = 2;

// The image with a one-pixel ring that repeats its edge pixels.
QImage withEdgeRing(const QImage& img) {
  QImage out(img.size() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
  const int w = img.width(), h = img.height();
  for (int y = 0; y < h + 2; ++y) {
    const auto* src =
        reinterpret_cast<const quint32*>(img.constScanLine(std::clamp(y - 1, 0, h - 1)));
    auto* dst = reinterpret_cast<quint32*>(out.scanLine(y));
    dst[0] = src[0];
    std::copy(src, src + w, dst + 1);
    dst[w + 1] = src[w - 1];
  }
  return out;
}

} // namespace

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
  const qreal scale = std::min<qreal>(1, kBlurPixels / sigma);
  const qreal drawScale = std::min<qreal>(1, scale * kDrawFiner);
  const auto sized = [&](qreal s) { return (QSizeF(area.size()) * s).toSize().expandedTo({1, 1}); };
  QImage drawn(sized(drawScale), QImage::Format_ARGB32_Premultiplied);
  drawn.fill(Qt::transparent);
  {
    QPainter p(&drawn);
    p.scale(qreal(drawn.width()) / area.width(), qreal(drawn.height()) / area.height());
    ++capturingDepth;
    renderBehind(p, this, area);
    --capturingDepth;
  }
  const QSize small = sized(scale);
  if (drawn.size() != small)
    drawn = drawn.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  backdrop_ = withEdgeRing(
      blurImage(drawn, std::min<qreal>(kBlurPixels, sigma * small.width() / area.width())));
  backdropArea_ = area;
  ++backdropVersion_;
  update();
}

QString Glass::faceKey(const QRect& inWindow) const {
  const QPoint shift = backdropArea_.topLeft() - inWindow.topLeft();
  return QStringLiteral("%1x%2:%3:%4,%5:%6:%7")
      .arg(width())
      .arg(height())
      .arg(devicePixelRatioF())
      .arg(shift.x())
      .arg(shift.y())
      .arg(backdropVersion_)
      .arg(Skin::cur().dark);
}

const QImage& Glass::tintedBackdrop(const QColor& tint) const {
  if (tinted_.isNull() || tintedVersion_ != backdropVersion_ || tintedWith_ != tint.rgba()) {
    tinted_ = backdrop_.copy();
    QPainter t(&tinted_);
    t.fillRect(tinted_.rect(), tint);
    tintedVersion_ = backdropVersion_;
    tintedWith_ = tint.rgba();
  }
  return tinted_;
}

void Glass::paintFace(QPainter& p, const QRect& inWindow) const {
  const Skin& k = Skin::cur();
  const QRectF r(rect());
  const QPainterPath shape = superellipse(r, p_.radius);
  const QColor fill = col(p_.strong ? k.glassStrong : k.glass);
  p.setRenderHint(QPainter::Antialiasing);
  const bool withBackdrop = blursBackdrop() && !backdrop_.isNull();
  // A plain colour over the backdrop blends the same before scaling it up as after.
  const bool behindTinted = withBackdrop && !p_.gradient;
  if (withBackdrop) {
    // The backdrop scaled up to the area it covers, its ring just outside that area.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPoint shift = backdropArea_.topLeft() - inWindow.topLeft();
    const QSize inner = backdrop_.size() - QSize(2, 2);
    QBrush behind(behindTinted ? tintedBackdrop(fill) : backdrop_);
    behind.setTransform(QTransform::fromTranslate(-1, -1) *
                        QTransform::fromScale(qreal(backdropArea_.width()) / inner.width(),
                                              qreal(backdropArea_.height()) / inner.height()) *
                        QTransform::fromTranslate(shift.x(), shift.y()));
    p.fillPath(shape, behind);
  }
  if (p_.gradient) {
    QLinearGradient g = *p_.gradient;
    g.setCoordinateMode(QGradient::ObjectBoundingMode);
    p.fillPath(shape, g);
  } else if (!behindTinted) {
    p.fillPath(shape, fill);
  }
  p.setPen(QPen(col(k.glassBorder), 1));
  p.drawPath(superellipse(r.adjusted(0.5, 0.5, -0.5, -0.5), std::max<qreal>(0, p_.radius - 0.5)));
}

void Glass::paintEvent(QPaintEvent* e) {
  const QRect inWindow = rectInWindow();
  if (blursBackdrop() && !backdropArea_.contains(inWindow & window()->rect()))
    refreshBackdrop();
  QPainter p(this);
  if (capturing()) {
    // Into another panel's backdrop, at that picture's scale: drawn afresh, since the kept picture
    // loses its edge when scaled down, and this is no paint the panel rests in.
    p.setClipRegion(e->region());
    paintFace(p, inWindow);
    return;
  }
  const QString key = faceKey(inWindow);
  if (key != faceKey_ && key == lastPainted_) {
    // Drawn the same a second time: it rests, so keep it and draw a picture from now on.
    const qreal dpr = devicePixelRatioF();
    if (face_.size() != size() * dpr) {
      face_ = QImage(size() * dpr, QImage::Format_ARGB32_Premultiplied);
      face_.setDevicePixelRatio(dpr);
    }
    face_.fill(Qt::transparent);
    QPainter f(&face_);
    paintFace(f, inWindow);
    faceKey_ = key;
  }
  if (key == faceKey_) {
    p.drawImage(0, 0, face_);
    return;
  }
  // A face seen once (the first frame, a frame of a move) is drawn straight onto the window:
  // no picture of the panel's size to allocate and fill first.
  lastPainted_ = key;
  p.setClipRegion(e->region());
  paintFace(p, inWindow);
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
  clipChild();
  if (blursBackdrop() && !backdropArea_.contains(rectInWindow()))
    refreshBackdrop();
}

void Glass::showEvent(QShowEvent*) { refreshBackdrop(); }

} // namespace qj
