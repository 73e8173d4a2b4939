/*
 * Builds the window's own title bar and its two kinds of children. TitleBar lays out a leading
 * gap, the logo, the product name and a DragArea that takes all spare width. addButton then
 * appends each WinBtn after the drag area in call order, so the buttons sit at the right end.
 * DragArea turns mouse events into the onDrag, onDoubleClick and onMenu callbacks and leaves the
 * window handling to whoever sets them. WinBtn fades a rounded hover face in and out with an Anim
 * driven by its PointerTracker.
 */
#include "ui/shell/title_bar.h"

#include "ui/components/logo_mark.h"
#include "ui/components/pointer_tracker.h"
#include "ui/components/text_line.h"
#include "ui/icons.h"
#include "ui/motion/anim.h"
#include "ui/shell/frame_style.h"
#include "ui/style/style.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace qj {

namespace {
constexpr int kLeadGap = 18;
constexpr qreal kLogo = 21;
constexpr int kLogoGap = 8;
constexpr qreal kNameSize = 11, kNameSpacing = 0.2;
constexpr int kNameWeight = 500;
constexpr int kEndGap = 6;
constexpr int kBtnW = 44, kBtnH = 32;
constexpr qreal kBtnRadius = 9, kBtnIcon = 15;
constexpr int kHoverMs = 140;
constexpr Argb kCloseHover = 0xFFE0443E;
} // namespace

WinBtn::WinBtn(const QString& icon, std::function<void()> onTap, bool danger, QWidget* parent)
    : QWidget(parent), icon_(icon), danger_(danger), pointer_(new PointerTracker(this)),
      hoverAnim_(new Anim(kHoverMs, this)) {
  setFixedSize(kBtnW, kBtnH);
  // Each tick repaints, and paintEvent reads the current value.
  hoverAnim_->onTick = [this](qreal) { update(); };
  pointer_->onTap = std::move(onTap);
  // The target is 0 or 1, so h in paintEvent moves between them during the fade.
  pointer_->onHover = [this](bool on) { hoverAnim_->animateTo(on ? 1 : 0, true); };
}

bool WinBtn::hover() const { return pointer_->hover(); }

void WinBtn::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  const qreal h = hoverAnim_->value();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // Nothing is filled at rest. At h = 0.5 the face is drawn at half opacity.
  if (h > 0) {
    const QColor fill = danger_ ? col(kCloseHover) : col(k.line);
    p.setPen(Qt::NoPen);
    p.setBrush(withOpacity(fill, h));
    p.drawRoundedRect(QRectF(rect()), kBtnRadius, kBtnRadius);
  }
  QColor icon = col(k.muted);
  if (danger_ && h > 0) {
    // Only the danger button's icon moves toward white as its red face fades in, reaching full
    // white at h = 1.
    icon = frame::mixColor(icon, QColor(Qt::white), h);
  }
  const QRectF box(0, 0, kBtnIcon, kBtnIcon);
  paintIcon(p, icon_, box.translated(QRectF(rect()).center() - box.center()), icon);
}

DragArea::DragArea(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("shell.dragArea"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void DragArea::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    pressed_ = true;
    // The press point is kept in widget coordinates for the drag threshold in mouseMoveEvent.
    pressAt_ = e->position().toPoint();
  }
  e->accept();
}

void DragArea::mouseMoveEvent(QMouseEvent* e) {
  // The system takes over once the pointer really moves, so a double click stays a double click.
  if (pressed_ && (e->buttons() & Qt::LeftButton) &&
      (e->position().toPoint() - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
    // Cleared before onDrag, so one press fires it at most once.
    pressed_ = false;
    if (onDrag) {
      onDrag();
    }
  }
  e->accept();
}

void DragArea::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    pressed_ = false;
  } else if (e->button() == Qt::RightButton && onMenu) {
    // The menu gets the release point in global coordinates, ready for a popup at the pointer.
    onMenu(e->globalPosition().toPoint());
  }
  e->accept();
}

void DragArea::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    // Cancels any pending drag, so a double click doesn't also start one.
    pressed_ = false;
    if (onDoubleClick) {
      onDoubleClick();
    }
  }
  e->accept();
}

TitleBar::TitleBar(QWidget* parent) : QWidget(parent), drag_(new DragArea(this)) {
  setFixedHeight(kHeight);
  auto* lay = new QHBoxLayout(this);
  lay->setContentsMargins(0, 0, kEndGap, 0);
  lay->setSpacing(0);
  lay->addSpacing(kLeadGap);
  lay->addWidget(new LogoMark(kLogo, false, this), 0, Qt::AlignVCenter);
  lay->addSpacing(kLogoGap);
  auto* name = new TextLine(QStringLiteral("青简账税"),
                            txt(kNameSize, QColor(), 0, kNameSpacing, true, kNameWeight),
                            &Skin::muted, this);
  name->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  lay->addWidget(name, 0, Qt::AlignVCenter);
  // Stretch 1 lets the drag area fill the space between the name and the buttons added later.
  lay->addWidget(drag_, 1);
}

WinBtn* TitleBar::addButton(const QString& icon, std::function<void()> onTap, bool danger) {
  auto* b = new WinBtn(icon, std::move(onTap), danger, this);
  // The cast relies on the constructor having set a QHBoxLayout on this widget.
  static_cast<QHBoxLayout*>(layout())->addWidget(b, 0, Qt::AlignVCenter);
  return b;
}

} // namespace qj
