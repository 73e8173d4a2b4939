/*
 * Shows an error icon and wrapped red text, or an empty band of emptyHeight when there is no
 * error. The layout reads the height from sizeHint, which interpolates from from_ to to_ by the
 * animation's eased value, so each tick only has to ask for a new layout. Setting or clearing an
 * error retargets the animation, while a width change jumps straight to the new height when no
 * animation is running.
 */
#include "ui/components/error_line.h"

#include "ui/components/wrap_text.h"
#include "ui/icons.h"
#include "ui/motion/anim.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qj {

namespace {
constexpr qreal kErrorIcon = 13;
constexpr qreal kErrorGap = 6;
constexpr qreal kErrorText = 11.5;
constexpr int kErrorMs = 200;

TextStyle errorStyle() { return txt(kErrorText, col(Skin::cur().red), 1.4); }
} // namespace

ErrorLine::ErrorLine(qreal emptyHeight, QWidget* parent)
    : QWidget(parent), emptyHeight_(emptyHeight), from_(emptyHeight), to_(emptyHeight),
      anim_(new Anim(kErrorMs, this, 1)) {
  setObjectName(QStringLiteral("errorLine"));
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  anim_->onTick = [this](qreal) { updateGeometry(); };
}

qreal ErrorLine::targetHeight() const {
  if (!error_) {
    return emptyHeight_;
  }
  const TextStyle s = errorStyle();
  // The text's width leaves out the icon and the gap, and is kept at least 1.
  const qreal textW = std::max<qreal>(width() - kErrorIcon - kErrorGap, 1);
  // The band is never shorter than the icon, even for a single short line.
  return std::max(kErrorIcon, WrapText::heightFor(*error_, s, textW));
}

void ErrorLine::retarget() {
  const qreal target = targetHeight();
  // Changes smaller than half a pixel don't start an animation.
  if (std::abs(target - to_) < 0.5) {
    return;
  }
  // Restarting from the current interpolated height avoids a jump: moving from 20 to 40 at eased
  // 0.5 gives a new start of 30.
  from_ = from_ + (to_ - from_) * anim_->eased(Curve::easeOutCubic);
  to_ = target;
  anim_->run(0, 1);
  updateGeometry();
}

void ErrorLine::setError(const std::optional<QString>& error) {
  if (error == error_) {
    return;
  }
  error_ = error;
  retarget();
  update();
}

void ErrorLine::resizeEvent(QResizeEvent*) {
  // The wrapped height depends on the width: follow it without animating.
  if (!anim_->running()) {
    to_ = from_ = targetHeight();
    updateGeometry();
  }
}

QSize ErrorLine::sizeHint() const {
  const qreal h = from_ + (to_ - from_) * anim_->eased(Curve::easeOutCubic);
  return QSize(200, int(std::ceil(h)));
}

void ErrorLine::paintEvent(QPaintEvent*) {
  if (!error_) {
    return;
  }
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor red = col(Skin::cur().red);
  const TextStyle s = errorStyle();
  // The icon sits on the first line.
  const qreal iconTop = (std::min(s.lineBox(), qreal(height())) - kErrorIcon) / 2;
  paintIcon(p, QStringLiteral("error_outline"),
            QRectF(0, std::max<qreal>(iconTop, 0), kErrorIcon, kErrorIcon), red);
  const qreal x = kErrorIcon + kErrorGap;
  const QStringList ls = wrapText(s, *error_, width() - x);
  drawText(p, QRectF(x, 0, width() - x, ls.size() * s.lineBox()), Qt::AlignLeft | Qt::AlignTop,
           ls.join(QLatin1Char('\n')), s);
}

} // namespace qj
