/*
 * Builds the restore dialog's content: a title, a subtitle and a divider, then either an empty
 * state or a scrolling list with one BackupRowWidget per backup row, and a close button, all
 * inside a frosted card. Each row paints itself: a hover fill faded in and out by an Anim that the
 * PointerTracker's hover callback drives, a box icon, the name at the left and the size at the
 * right. A tap on a row passes that row's path to the pick callback, unless the dialog has been
 * set busy.
 */
#include "ui/settings/restore_dialog.h"
#include "ui/components/bare_column.h"
#include "ui/components/card.h"
#include "ui/components/clear_scroll.h"

#include "ui/components/btn.h"
#include "ui/components/empty_state.h"
#include "ui/components/glass.h"
#include "ui/components/pointer_tracker.h"
#include "ui/components/text_line.h"
#include "ui/components/thin_divider.h"
#include "ui/icons.h"
#include "ui/motion/anim.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qj {

namespace {

constexpr qreal kRadius = 26;
constexpr int kInset = 20;
constexpr qreal kTitle = 16, kSubtitle = 10.5;
constexpr int kRowPadX = 4, kRowPadY = 10;
constexpr qreal kIcon = 14, kIconGap = 10;
constexpr qreal kName = 11.5, kSize = 10;
constexpr qreal kRowRadius = 10;
constexpr int kHoverMs = 120;
// Hover fill for dark and light skins; paintEvent scales its opacity again by the eased hover
// value.
constexpr Argb kHoverDark = 0x0FFFFFFF, kHoverLight = 0x061A2233;

TextStyle nameStyle() { return txt(kName, col(Skin::cur().ink)); }

} // namespace

BackupRowWidget::BackupRowWidget(const BackupRow& row, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), row_(row), pointer_(new PointerTracker(this)),
      hover_(new Anim(kHoverMs, this)) {
  setCursor(Qt::PointingHandCursor);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The height is fixed at one line of name text plus the vertical padding on both sides. For
  // example, a 16.2 px line gives ceil 17 + 2 × 10 = 37 px.
  setFixedHeight(sizeHint().height());
  // A tick only repaints; paintEvent reads the eased hover value itself.
  hover_->onTick = [this](qreal) { update(); };
  pointer_->onHover = [this](bool on) { hover_->animateTo(on ? 1 : 0, true); };
  pointer_->onTap = std::move(onTap);
}

QSize BackupRowWidget::sizeHint() const {
  // The 300 px width is only a hint; the Expanding horizontal policy lets the row fill the list.
  return QSize(300, int(std::ceil(nameStyle().blockHeight(1))) + 2 * kRowPadY);
}

void BackupRowWidget::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // At h = 0 nothing is filled, so a row that is not hovered shows no background.
  if (const qreal h = hover_->eased(Curve::easeOutCubic); h > 0) {
    p.fillPath(superellipse(QRectF(rect()), kRowRadius),
               withOpacity(k.dark ? kHoverDark : kHoverLight, h));
  }
  qreal x = kRowPadX;
  paintIcon(p, QStringLiteral("box"), QRectF(x, (height() - kIcon) / 2, kIcon, kIcon),
            col(k.muted));
  x += kIcon + kIconGap;
  const TextStyle size = txt(kSize, col(k.muted));
  // The size is measured first and set flush right; the name then gets whatever room is left of
  // it.
  const qreal sizeW = textWidth(size, row_.size) + 1;
  const qreal right = width() - kRowPadX;
  drawText(p, QRectF(right - sizeW, 0, sizeW, height()), Qt::AlignRight | Qt::AlignVCenter,
           row_.size, size);
  // The name width is clamped at 0. For example, width 120 with a 60 px size gives 116 − 61 − 10 −
  // 28 = 17 px for the name; a longer size would otherwise make the width negative.
  drawText(p, QRectF(x, 0, std::max<qreal>(right - sizeW - kIconGap - x, 0), height()),
           Qt::AlignLeft | Qt::AlignVCenter, row_.name, nameStyle());
}

RestoreDialog::RestoreDialog(const QList<BackupRow>& rows,
                             std::function<void(const QString&)> onPick, QWidget* parent)
    : PanelContent<QString>(parent), onPick_(std::move(onPick)) {
  setObjectName(QStringLiteral("restoreDialog"));
  setFixedHeight(kHeight);
  auto* body = new QWidget;
  auto* column = bareColumn(body);
  column->addWidget(
      new TextLine(QStringLiteral("恢复账套"), txt(kTitle, QColor(), 0, 0, true, 600), &Skin::ink));
  column->addSpacing(4);
  column->addWidget(
      new TextLine(QStringLiteral("选择本机备份文件覆盖当前账套"), txt(kSubtitle), &Skin::muted));
  column->addSpacing(12);
  column->addWidget(new ThinDivider);
  column->addSpacing(6);

  // With no backups the empty state takes the stretch that the list would have had.
  if (rows.isEmpty()) {
    auto* empty = new EmptyState(QStringLiteral("inbox"), QStringLiteral("暂无备份"),
                                 QStringLiteral("先执行一次立即备份"));
    empty->setObjectName(QStringLiteral("restoreDialog.empty"));
    column->addWidget(empty, 1);
  } else {
    auto* scroll = clearScrollArea();
    auto* list = new QWidget;
    auto* lines = bareColumn(list);
    for (const BackupRow& r : rows) {
      // Each row keeps its own copy of the path. While busy_ is set, taps on any row are ignored
      // rather than queued.
      auto* w = new BackupRowWidget(r, [this, path = r.path] {
        if (!busy_ && onPick_) {
          onPick_(path);
        }
      });
      w->setObjectName(QStringLiteral("restoreDialog.row"));
      lines->addWidget(w);
    }
    // The stretch keeps the rows at the top when they are fewer than the scroll area can show.
    lines->addStretch(1);
    setClearContent(scroll, list);
    column->addWidget(scroll, 1);
  }

  column->addSpacing(12);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  // The local variable is also named close and is already in scope inside its own initializer, so
  // this-> picks the widget's close().
  auto* close = new Btn({.label = QStringLiteral("关闭"), .onTap = [this] { this->close(); }});
  close->setObjectName(QStringLiteral("restoreDialog.close"));
  bottom->addWidget(close);
  column->addLayout(bottom);

  // The whole body sits in one frosted card with radius 26 and a 20 px inset on every side.
  bareColumn(this)->addWidget(
      frostedCard(body, kRadius, 0, QMargins(kInset, kInset, kInset, kInset)));
}

} // namespace qj
