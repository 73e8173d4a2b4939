/*
 * A fixed-height row for one task: a coloured bar at the left, label and detail stacked in the
 * middle, and a status tag at the right, bar and tag amber while the task is to do and green when
 * done. Hover animates a subtle background in and out; a tap calls the callback through the
 * pointer tracker.
 */
#include "ui/personal_filing/task_row.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/components/pointer_tracker.h"
#include "ui/components/tag.h"
#include "ui/components/text_line.h"
#include "ui/motion/anim.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

namespace qj {

namespace {
constexpr int kBarWidth = 3, kBarHeight = 24;
constexpr int kPadX = 10;
constexpr int kHoverMs = 160;
constexpr qreal kRadius = 12;

QColor tone(const PersonalTaskRow& r) {
  return col(r.todo ? Skin::cur().amber : Skin::cur().green);
}
} // namespace

PersonalTaskRowWidget::PersonalTaskRowWidget(const PersonalTaskRow& row,
                                             std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), row_(row), pointer_(new PointerTracker(this)),
      hover_(new Anim(kHoverMs, this)) {
  setObjectName(QStringLiteral("personalFiling.task"));
  setProperty("taskId", row.id);
  setFixedHeight(kHeight);
  setCursor(Qt::PointingHandCursor);
  pointer_->onTap = std::move(onTap);
  hover_->onTick = [this](qreal) { update(); };
  pointer_->onHover = [this](bool on) { hover_->animateTo(on ? 1 : 0, true); };

  const Skin& k = Skin::cur();
  auto* line = new QHBoxLayout(this);
  // The left margin clears the padding, the bar and a 12 px gap: 10 + 3 + 12 = 25 px.
  line->setContentsMargins(kPadX + kBarWidth + 12, 0, kPadX, 0);
  line->setSpacing(0);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  texts->addStretch(1);
  texts->addWidget(new TextLine(row.label, txt(13.5, col(k.ink), 0, 0, true, 500), &Skin::ink));
  texts->addWidget(new TextLine(row.detail, txt(11.5, col(k.muted)), &Skin::muted));
  texts->addStretch(1);
  line->addLayout(texts, 1);
  auto* tag = new Tag(row.statusLabel, tone(row));
  tag->setObjectName(QStringLiteral("personalFiling.taskStatus"));
  line->addWidget(tag, 0, Qt::AlignVCenter);
}

void PersonalTaskRowWidget::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The eased hover value is also the background's opacity; at 0 nothing is filled.
  const qreal h = hover_->eased(Curve::easeOutCubic);
  if (h > 0) {
    p.fillPath(superellipse(QRectF(rect()), kRadius), withOpacity(k.subtle, h));
  }
  p.setPen(Qt::NoPen);
  p.setBrush(tone(row_));
  // The 3 by 24 bar is centred vertically; at the row's 58 px its top is at 17.
  p.drawRoundedRect(QRectF(kPadX, (height() - kBarHeight) / 2.0, kBarWidth, kBarHeight), 1.5, 1.5);
}

} // namespace qj
