#include "ui/overlay/toast.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QTimer>

#include "ui/motion/anim.h"
#include "ui/overlay/overlay_host.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

namespace qj {

namespace {

constexpr int kEnterMs = 240;
constexpr qreal kRise = 12;
constexpr qreal kBottomGap = 34;
constexpr qreal kRadius = 14;
constexpr qreal kPadX = 18, kPadY = 10;
constexpr qreal kShadowBlur = 22, kShadowDy = 8;
constexpr qreal kSideMargin = 24;

TextStyle toastText() { return txt(12.5, QColor(), 0, 0, true, 500); }

qreal reach() { return shadowReach(kShadowBlur, 0, kShadowDy); }

} // namespace

ToastEntry::ToastEntry(const QString& message, bool error, QWidget* host)
    : QWidget(host), message_(message), error_(error), enter_(new Anim(kEnterMs, this)) {
  setObjectName(QStringLiteral("toast"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  enter_->onTick = [this](qreal) { update(); };
  place();
  enter_->run(0, 1);
}

QStringList ToastEntry::lines() const {
  const qreal maxText = std::max<qreal>(0, width() - 2 * kSideMargin - 2 * kPadX);
  return wrapText(toastText(), message_, maxText);
}

QRectF ToastEntry::pillRect() const {
  const TextStyle s = toastText();
  const QStringList shown = lines();
  qreal textW = 0;
  for (const QString& l : shown)
    textW = std::max(textW, textWidth(s, l));
  const qreal w = textW + 2 * kPadX;
  const qreal h = s.lineBox() * shown.size() + 2 * kPadY;
  // Its bottom edge stands exactly kBottomGap above the window's, whatever the entry's rounding.
  const QWidget* host = parentWidget();
  const qreal top = host ? host->height() - kBottomGap - h - y() : reach() + kRise;
  return QRectF((width() - w) / 2, top, w, h);
}

// A long message wraps onto more lines, so the pill grows upwards from its place.
void ToastEntry::place() {
  QWidget* host = parentWidget();
  if (!host)
    return;
  resize(host->width(), height()); // the wrapping follows the width
  const qreal h = pillRect().height();
  const qreal top = host->height() - kBottomGap - h - reach() - kRise;
  setGeometry(0, int(std::floor(top)), host->width(), int(std::ceil(h + 2 * reach() + kRise)));
}

void ToastEntry::paintEvent(QPaintEvent*) {
  const qreal t = enter_->eased(Curve::easeOutCubic);
  if (t <= 0)
    return;
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setOpacity(t);
  p.translate(0, (1 - t) * kRise);
  const QRectF pill = pillRect();
  drawShadow(p, pill, kRadius, col(k.shadow), kShadowBlur, 0, QPointF(0, kShadowDy));
  p.setPen(Qt::NoPen);
  p.setBrush(col(error_ ? k.red : k.ink));
  p.drawRoundedRect(pill, kRadius, kRadius);
  // White on red; on an ink fill the colour that reads in either scheme.
  const QColor text = error_ ? QColor(Qt::white) : col(k.onInk());
  drawText(p, pill.adjusted(kPadX, 0, -kPadX, 0), Qt::AlignCenter, lines().join(QLatin1Char('\n')),
           toastText().withColor(text));
}

void showToast(QWidget* context, const QString& message, bool error) {
  OverlayHost* host = OverlayHost::of(context);
  if (!host)
    return;
  auto* entry = new ToastEntry(message, error, host);
  host->addToast(entry);
  // The toast's own timer, so each lives from its own call (tests find it by name).
  auto* life = new QTimer(entry);
  life->setObjectName(QStringLiteral("toast.lifetime"));
  life->setSingleShot(true);
  QObject::connect(life, &QTimer::timeout, entry, &QObject::deleteLater);
  life->start(kToastLifetimeMs);
}

void copyText(QWidget* context, const QString& text) {
  if (QClipboard* cb = QGuiApplication::clipboard())
    cb->setText(text);
  showToast(context, QStringLiteral("账号已复制"));
}

} // namespace qj
