/*
 * Shows a delayed tooltip bubble for one widget. HoverTip is parented to its target and filters
 * the target's events. On Enter it arms a 260 ms show timer and cancels any pending hide. On Leave
 * or Hide it arms an 80 ms hide timer. showBubble creates a TipBubble in the target's window and
 * centres it above the target. hideBubble deletes it, and the QPointer then reads null, which lets
 * the next Enter show it again.
 */
#include "ui/shell/hover_tip.h"

#include "ui/style/style.h"

#include <QEvent>
#include <QPainter>

namespace qj {

namespace {
constexpr Argb kFillLight = 0xFF2B3444, kFillDark = 0xFF2A3348;
constexpr qreal kRadius = 10;
constexpr qreal kTextSize = 10.5;
constexpr int kPadX = 10, kPadY = 5;
constexpr int kGap = 6; // between the bubble and the button
TextStyle tipText() { return txt(kTextSize, QColor(Qt::white)); }
} // namespace

TipBubble::TipBubble(const QString& text, QWidget* parent) : QWidget(parent), text_(text) {
  setObjectName(QStringLiteral("shell.tip"));
  // Pointer events pass through the bubble to whatever lies under it.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  resize(sizeHint());
}

QSize TipBubble::sizeHint() const {
  const TextStyle s = tipText();
  // Text width and line box are rounded up, so the text is never clipped before the padding is
  // added.
  return QSize(int(std::ceil(textWidth(s, text_))) + 2 * kPadX,
               int(std::ceil(s.lineBox())) + 2 * kPadY);
}

void TipBubble::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(col(Skin::cur().dark ? kFillDark : kFillLight));
  p.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
  drawText(p, QRectF(rect()), Qt::AlignCenter, text_, tipText());
}

HoverTip::HoverTip(QWidget* target, const QString& text)
    : QObject(target), target_(target), text_(text) {
  showTimer_.setSingleShot(true);
  showTimer_.setInterval(kShowMs);
  hideTimer_.setSingleShot(true);
  hideTimer_.setInterval(kHideMs);
  connect(&showTimer_, &QTimer::timeout, this, &HoverTip::showBubble);
  connect(&hideTimer_, &QTimer::timeout, this, &HoverTip::hideBubble);
  target->installEventFilter(this);
}

// The bubble's parent is the window, not this object, so without this delete it would outlive the
// tip.
HoverTip::~HoverTip() { delete bubble_.data(); }

TipBubble* HoverTip::bubble() const { return bubble_.data(); }

bool HoverTip::eventFilter(QObject* watched, QEvent* event) {
  if (watched != target_) {
    return false;
  }
  switch (event->type()) {
  case QEvent::Enter:
    hideTimer_.stop();
    // Re-entering while the bubble still shows only cancels the pending hide, so the bubble stays
    // up.
    if (!bubble_) {
      showTimer_.start();
    }
    break;
  case QEvent::Leave:
  case QEvent::Hide:
    showTimer_.stop();
    if (bubble_) {
      hideTimer_.start();
    }
    break;
  default:
    break;
  }
  return false;
}

void HoverTip::showBubble() {
  QWidget* win = target_->window();
  // The target may have been hidden or left its window during the delay.
  if (!win || !target_->isVisible()) {
    return;
  }
  bubble_ = new TipBubble(text_, win);
  const QPoint top = target_->mapTo(win, QPoint(target_->width() / 2, 0));
  int x = top.x() - bubble_->width() / 2;
  // max(0, …) keeps clamp's upper bound from falling below 0. For example, a bubble 120 px wide in
  // a window 100 px wide gives the range [0, 0].
  x = std::clamp(x, 0, std::max(0, win->width() - bubble_->width()));
  // The bubble sits kGap above the target. If there is no room above, it is pinned at the window's
  // top edge.
  bubble_->move(x, std::max(0, top.y() - kGap - bubble_->height()));
  bubble_->show();
  // Raising it puts the bubble over siblings that were added to the window later.
  bubble_->raise();
}

void HoverTip::hideBubble() { delete bubble_.data(); }

} // namespace qj
