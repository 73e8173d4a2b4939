/*
 * Provides the dashboard's small painted pieces: a tinted icon square, a quick-action tile whose
 * hover fades in a tint of its colour, a tax share bar that grows from empty on its first showing,
 * and the hover background of a tappable row. Colours given as skin roles are read from the
 * current skin on each paint, and each animation only triggers repaints.
 */
#include "ui/dashboard/dashboard_parts.h"

#include "ui/components/clamp_text.h"
#include "ui/components/pointer_tracker.h"
#include "ui/components/text_line.h"
#include "ui/icons.h"
#include "ui/motion/anim.h"
#include "ui/style/style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace qj {

namespace {
constexpr int kIconTile = 34;
constexpr qreal kTileTint = 0.12, kHoverTint = 0.07;
} // namespace

IconTile::IconTile(const QString& icon, int side, Argb Skin::*color, QWidget* parent)
    : QWidget(parent), icon_(icon), color_(color) {
  setFixedSize(side, side);
  // The icon square ignores the mouse, so hovering and tapping reach the quick tile that contains
  // it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IconTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor c = col(Skin::cur().*color_);
  p.setPen(Qt::NoPen);
  p.setBrush(withOpacity(c, kTileTint));
  p.drawRoundedRect(QRectF(rect()), 10, 10);
  // The icon is inset by a quarter of the side on every edge. For a 34 pixel tile that is 8.5,
  // leaving 17 pixels for the icon.
  const qreal inset = width() * 0.25;
  paintIcon(p, icon_, QRectF(rect()).adjusted(inset, inset, -inset, -inset), c);
}

QuickTile::QuickTile(const QString& name, const QString& title, const QString& subtitle,
                     const QString& icon, Argb Skin::*color, std::function<void()> onTap,
                     QWidget* parent)
    : TapBox(name, std::move(onTap), parent), color_(color), hoverAnim_(new Anim(kHoverMs, this)) {
  setProperty("title", title);
  hoverAnim_->onTick = [this](qreal) { update(); };
  // Hovering animates the tint in and leaving animates it out, and each tick only repaints.
  pointer()->onHover = [this](bool on) { hoverAnim_->animateTo(on ? 1 : 0, true); };
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 12, 16, 12);
  row->setSpacing(12);
  row->addWidget(new IconTile(icon, kIconTile, color));
  auto* column = new QVBoxLayout;
  column->setSpacing(2);
  auto* t = new TextLine(title, txt(12.5, QColor(), 0, 0, true, 600), &Skin::ink);
  t->setAttribute(Qt::WA_TransparentForMouseEvents);
  column->addWidget(t);
  auto* s = new ClampText(subtitle, txt(9.5), &Skin::muted, 1);
  column->addWidget(s);
  row->addLayout(column, 1);
}

void QuickTile::paintEvent(QPaintEvent*) {
  const qreal t = hoverAnim_->eased(Curve::easeOutCubic);
  // Nothing is painted while the hover value is at 0, so the glass behind the tile shows through.
  if (t <= 0)
    return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(withOpacity(Skin::cur().*color_, kHoverTint * t));
  p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 14, 14);
}

TaxBar::TaxBar(qreal share, Argb color, QWidget* parent)
    : QWidget(parent), share_(std::clamp<qreal>(share, 0, 1)), color_(color),
      grow_(new Anim(kGrowMs, this)) {
  setFixedHeight(6);
  grow_->onTick = [this](qreal) { update(); };
}

void TaxBar::showEvent(QShowEvent*) {
  // The started_ flag makes the bar grow only on its first showing. Later shows keep it full.
  if (!started_) {
    started_ = true;
    grow_->run(0, 1);
  }
}

void TaxBar::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  const QRectF r(rect());
  const qreal radius = r.height() / 2;
  p.setBrush(col(k.line));
  p.drawRoundedRect(r, radius, radius);
  const qreal w = r.width() * share_ * grow_->eased(Curve::easeOutCubic);
  // At share 0, or before growth starts, only the grey track is drawn.
  if (w <= 0)
    return;
  // A colour of 0 falls back to the skin's muted colour.
  p.setBrush(col(color_ ? color_ : k.muted));
  // The filled part is at least as wide as it is tall, so a tiny share still draws a round dot.
  // With share 0.01 of a 200 pixel track, w is 2 but 6 is drawn.
  p.drawRoundedRect(QRectF(r.left(), r.top(), std::max(w, r.height()), r.height()), radius, radius);
}

void TapRow::paintEvent(QPaintEvent*) {
  // The rounded backdrop is painted only while the row is hovered.
  if (!hover())
    return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(withOpacity(Skin::cur().subtle, 0.7));
  p.drawRoundedRect(QRectF(rect()), 10, 10);
}

} // namespace qj
