/*
 * Paints the sidebar's navigation tiles and their shadows. A NavTile draws itself from three
 * clocks. select_ eases from 0 to 1, hover_ follows the PointerTracker, and scale_ sizes the icon.
 * The tracker also forwards taps. A child cannot paint outside its own rect, so NavList paints
 * each selected tile's shadow behind it. On every tick, a tile repaints itself and the area of its
 * parent around it, grown by kShadowRoom, so the shadow follows the motion.
 */
#include "ui/shell/nav_tile.h"

#include "ui/components/pointer_tracker.h"
#include "ui/icons.h"
#include "ui/motion/anim.h"
#include "ui/shell/frame_style.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

#include <QPainter>
#include <QVBoxLayout>

namespace qj {

namespace {
constexpr int kMs = 200;
constexpr int kScaleMs = 220;
constexpr qreal kSelectedScale = 1.06, kHoverScale = 1.03;
constexpr qreal kPadX = 10;
constexpr qreal kBarW = 3, kBarH = 16, kBarRadius = 3;
constexpr qreal kIcon = 17, kIconGap = 10;
constexpr qreal kLabelSize = 12.5;
constexpr Argb kHoverDark = 0x10FFFFFF;
constexpr qreal kShadowOpacity = 0.35;
constexpr qreal kShadowBlur = 12, kShadowDy = 3;

} // namespace

NavTile::NavTile(const QString& label, const QString& icon, std::function<void()> onTap,
                 QWidget* parent)
    : QWidget(parent), label_(label), icon_(icon), pointer_(new PointerTracker(this)),
      select_(new Anim(kMs, this)), hover_(new Anim(kMs, this)),
      scale_(new Anim(kScaleMs, this, 1)) {
  setFixedHeight(kHeight);
  setCursor(Qt::PointingHandCursor);
  const auto repaint = [this](qreal) {
    update();
    if (parentWidget()) {
      // The area is grown by the list's 6 px of shadow room on each side, so the parts of the
      // shadow outside the tile are repainted too.
      parentWidget()->update(geometry().adjusted(-NavList::kShadowRoom, -NavList::kShadowRoom,
                                                 NavList::kShadowRoom, NavList::kShadowRoom));
    }
  };
  select_->onTick = repaint;
  hover_->onTick = repaint;
  scale_->onTick = repaint;
  pointer_->onTap = std::move(onTap);
  pointer_->onHover = [this](bool on) {
    hover_->animateTo(on ? 1 : 0, true);
    // Selection outranks hover when choosing the icon size: 1.06 when selected, 1.03 when only
    // hovered, and 1 otherwise.
    scale_->animateTo(selected_ ? kSelectedScale : on ? kHoverScale : 1, true);
  };
}

bool NavTile::hover() const { return pointer_->hover(); }
qreal NavTile::selection() const { return select_->eased(Curve::easeOutCubic); }
qreal NavTile::iconScale() const { return scale_->value(); }

void NavTile::setSelected(bool on) {
  if (on == selected_) {
    return;
  }
  selected_ = on;
  select_->animateTo(on ? 1 : 0, true);
  // The same rule applies when the selection changes. A tile deselected while hovered settles at
  // 1.03, not 1.
  scale_->animateTo(on ? kSelectedScale : hover() ? kHoverScale : 1, true);
}

void NavTile::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  const qreal s = selection();
  // The hover tint fades as the selection grows, and is 0 once the tile is fully selected.
  const qreal h = hover_->eased(Curve::easeOutCubic) * (1 - s);
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF face(rect());
  const QColor selectedFill = col(k.dark ? frame::kRaisedDark : frame::kRaisedLight);
  const QColor hoverFill = col(k.dark ? kHoverDark : frame::kTintLight);
  QColor fill = withOpacity(hoverFill, h);
  if (s > 0) {
    // The hover tint is blended toward the raised fill by the selection's progress. At s = 1 only
    // the raised fill remains.
    fill = frame::mixColor(fill, selectedFill, s);
  }
  // A fully transparent fill is not drawn at all.
  if (fill.alpha() > 0) {
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(face, kRadius, kRadius);
  }
  const qreal barH = kBarH * s;
  // The accent bar grows from the vertical centre with the selection, for example 8 px tall at s =
  // 0.5. Heights under half a pixel are skipped.
  if (barH > 0.5) {
    QLinearGradient g(0, (height() - barH) / 2, 0, (height() + barH) / 2);
    g.setColorAt(0, col(fixed::pink));
    g.setColorAt(1, col(fixed::purple));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(kPadX, (height() - barH) / 2, kBarW, barH), kBarRadius, kBarRadius);
  }
  const qreal iconX = kPadX + kBarW + kIconGap;
  const qreal side = kIcon * iconScale();
  // The icon scales about the centre of its 17 px slot. At 1.06 its side is about 18 px, spilling
  // about half a pixel on each side.
  const QRectF iconBox(iconX + (kIcon - side) / 2, (height() - side) / 2, side, side);
  const QColor iconColor = frame::mixColor(col(k.sub), col(k.ink), s);
  paintIcon(p, icon_, iconBox, iconColor, selected_);
  const qreal labelX = iconX + kIcon + kIconGap;
  const TextStyle style =
      txt(kLabelSize, frame::mixColor(col(k.sub), col(k.ink), s), 0, 0, true, s >= 0.5 ? 600 : 400);
  drawText(p, QRectF(labelX, 0, width() - labelX - kPadX, height()),
           Qt::AlignLeft | Qt::AlignVCenter, label_, style);
}

NavList::NavList(QWidget* parent) : QWidget(parent) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(kShadowRoom, kShadowRoom, kShadowRoom, kShadowRoom);
  lay->setSpacing(kGap);
  // The trailing stretch keeps the tiles at the top, because setTiles inserts them before it by
  // index.
  lay->addStretch(1);
}

void NavList::setTiles(const QList<NavTile*>& tiles) {
  auto* lay = static_cast<QVBoxLayout*>(layout());
  for (NavTile* t : tiles_) {
    lay->removeWidget(t);
    // Hiding the old tiles clears them from view at once, while deletion waits for the event loop.
    t->hide();
    t->deleteLater(); // a tile's own tap may have led here
  }
  tiles_ = tiles;
  for (int i = 0; i < tiles_.size(); ++i) {
    // The list takes parentage of the new tiles.
    tiles_[i]->setParent(this);
    lay->insertWidget(i, tiles_[i]);
    tiles_[i]->show();
  }
}

void NavList::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  for (NavTile* t : tiles_) {
    const qreal s = t->selection();
    // Only tiles that are at least partly selected and not hidden cast a shadow. Its opacity is
    // 0.35 times the eased selection.
    if (s <= 0 || t->isHidden()) {
      continue;
    }
    // Tiles are direct children, so their geometry is already in the list's coordinates.
    drawShadow(p, QRectF(t->geometry()), NavTile::kRadius,
               withOpacity(col(k.shadow), kShadowOpacity * s), kShadowBlur, -2,
               QPointF(0, kShadowDy));
  }
}

} // namespace qj
