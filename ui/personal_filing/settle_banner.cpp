/*
 * Builds the annual settlement banner from a PersonalSettleBanner: a ring for banner.ring given
 * the day count label, the title and status in a stretching middle column, the caption and amount
 * right-aligned, and a primary handle button only when the banner names a task. The amount is
 * green for a refund and amber otherwise. paintEvent draws a pink-to-blue gradient superellipse
 * with a 1 px border in the current scheme's line colour; the height is fixed at kHeight.
 */
#include "ui/personal_filing/settle_banner.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/components/btn.h"
#include "ui/components/ring.h"
#include "ui/components/text_line.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

namespace qj {

namespace {
constexpr qreal kRadius = 22;
constexpr qreal kRingSide = 64, kRingStroke = 6;
constexpr int kPadX = 22;
// Fixed in both schemes: the settlement's own colours.
constexpr qreal kPinkOpacity = 0.16, kBlueOpacity = 0.12;

// The colour is read from the current skin through the role pointer, and the role itself is handed
// to TextLine as well; the object name is set only when one is given.
TextLine* line(const QString& s, qreal size, Argb Skin::*role, int weight = 400,
               const char* name = nullptr) {
  auto* t = new TextLine(s, txt(size, col(Skin::cur().*role), 0, 0, true, weight), role);
  if (name) {
    t->setObjectName(QLatin1String(name));
  }
  return t;
}
} // namespace

SettleBanner::SettleBanner(const PersonalSettleBanner& banner, std::function<void()> onHandle,
                           QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("personalFiling.banner"));
  setFixedHeight(kHeight);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(kPadX, 0, kPadX, 0);
  row->setSpacing(0);

  auto* days = line(QString::number(banner.days), 15, &Skin::ink, 700, "personalFiling.days");
  days->setAlignment(Qt::AlignCenter);
  ring_ = new Ring(banner.ring, kRingSide, kRingStroke, col(fixed::purple), days);
  ring_->setObjectName(QStringLiteral("personalFiling.ring"));
  row->addWidget(ring_);
  row->addSpacing(18);

  auto* middle = new QVBoxLayout;
  middle->setSpacing(4);
  middle->addStretch(1);
  middle->addWidget(line(banner.title, 15, &Skin::ink, 600, "personalFiling.settleTitle"));
  middle->addWidget(line(banner.subtitle, 12, &Skin::muted, 400, "personalFiling.settleStatus"));
  middle->addStretch(1);
  row->addLayout(middle, 1);

  auto* right = new QVBoxLayout;
  right->setSpacing(2);
  right->addStretch(1);
  auto* caption = line(banner.caption, 11.5, &Skin::muted, 400, "personalFiling.settleCaption");
  caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  right->addWidget(caption, 0, Qt::AlignRight);
  // The tone is a role pointer rather than a colour, so line resolves it against the current skin
  // like the other texts.
  Argb Skin::*tone = banner.refund ? &Skin::green : &Skin::amber;
  auto* amount = line(banner.amount, 20, tone, 700, "personalFiling.settleAmount");
  amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  right->addWidget(amount, 0, Qt::AlignRight);
  right->addStretch(1);
  row->addLayout(right);

  // Without a task no button is made and onHandle is dropped.
  if (banner.task) {
    row->addSpacing(20);
    auto* handle =
        new Btn({.label = QStringLiteral("办理"), .onTap = std::move(onHandle), .primary = true});
    handle->setObjectName(QStringLiteral("personalFiling.handle"));
    row->addWidget(handle);
  }
}

void SettleBanner::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  // The gradient runs horizontally, pink at the left edge and blue at the right.
  QLinearGradient fill(r.topLeft(), r.topRight());
  fill.setColorAt(0, withOpacity(fixed::pink, kPinkOpacity));
  fill.setColorAt(1, withOpacity(fixed::blue, kBlueOpacity));
  const QPainterPath shape = superellipse(r, kRadius);
  p.fillPath(shape, fill);
  p.setPen(QPen(col(Skin::cur().line), 1));
  p.drawPath(shape);
}

} // namespace qj
