/*
 * Builds and paints the tax-schedule side panel. The constructor wraps the widget tree from body()
 * in a PanelFrame. body() shows either an empty state alone, or a row of KpiCell figures, a
 * heading, a scrolling list of SchedRow entries with a note, and a footer with a primary button.
 * KpiCell and SchedRow keep a copy of their view data and draw everything in paintEvent from the
 * current Skin, so a skin change shows on the next repaint. Every row tap and the footer button
 * call openFiling, which finishes the panel with the view's filing page.
 */
#include "ui/shell/tax_schedule.h"
#include "ui/components/bare_column.h"
#include "ui/components/clear_scroll.h"

#include "ui/components/btn.h"
#include "ui/components/empty_state.h"
#include "ui/components/panel_frame.h"
#include "ui/components/pointer_tracker.h"
#include "ui/components/text_line.h"
#include "ui/components/thin_divider.h"
#include "ui/components/wrap_text.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qj {

namespace {
constexpr int kFigureGap = 10;
constexpr qreal kFigureRadius = 16;
constexpr int kFigureHeight = 82;
constexpr QMargins kFigurePad{14, 12, 14, 12};
constexpr qreal kDangerFrom = 0.10, kDangerTo = 0.04, kPinkFrom = 0.10, kPurpleTo = 0.06;

constexpr int kRowHeight = 60;
constexpr int kRowGap = 8;
constexpr qreal kRowRadius = 14;
constexpr Argb kRowLight = 0x9EFFFFFF; // white at 62 %
constexpr Argb kRowDark = 0x0EFFFFFF;
// The status stripe at the row's left: 3 wide, 26 tall, centred on the row's middle.
constexpr qreal kStripeW = 3, kStripeH = 26, kStripeOpacity = 0.7;
constexpr qreal kRowPadX = 14;
// The status chip: opacity of its tint, corner radius, padding on each side of the text, and
// height.
constexpr qreal kChipOpacity = 0.12, kChipRadius = 6, kChipPadX = 7, kChipH = 18;
constexpr int kSectionGap = 14;
constexpr int kEmptyRoom = 40;

// Fills and strokes a superellipse. The half-pixel inset puts the 1-pixel pen on pixel centres, so
// the stroke stays crisp and inside r.
void paintBox(QPainter& p, const QRectF& r, qreal radius, const QBrush& fill, const QColor& line) {
  p.setBrush(fill);
  p.setPen(QPen(line, 1));
  p.drawPath(superellipse(r.adjusted(0.5, 0.5, -0.5, -0.5), radius));
}

} // namespace

KpiCell::KpiCell(const KpiView& kpi, QWidget* parent) : QWidget(parent), kpi_(kpi) {
  setObjectName(QStringLiteral("taxSchedule.figure"));
  setFixedHeight(kFigureHeight);
  // The height is fixed but the width hint is ignored, so the stretch factor of 1 in body() gives
  // every figure an equal share whatever its text.
  setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void KpiCell::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(rect());
  QLinearGradient g(r.topLeft(), r.bottomRight());
  // A danger figure gets a red tint here and a red value below; every other figure gets the
  // pink-to-purple tint and ink.
  if (kpi_.danger) {
    g.setColorAt(0, withOpacity(k.red, kDangerFrom));
    g.setColorAt(1, withOpacity(k.red, kDangerTo));
  } else {
    g.setColorAt(0, withOpacity(fixed::pink, kPinkFrom));
    g.setColorAt(1, withOpacity(fixed::purple, kPurpleTo));
  }
  paintBox(p, r, kFigureRadius, g, col(k.line));
  const QRectF in = r.marginsRemoved(QMarginsF(kFigurePad));
  const TextStyle label = txt(10, col(k.muted)).withWeight(500);
  const TextStyle value = txt(17, col(kpi_.danger ? k.red : k.ink)).withWeight(700);
  const TextStyle caption = txt(10, col(k.muted));
  // The label sits at the top, the value 2 pixels below it, and the caption is pinned to the
  // bottom. With a height of 82 and vertical padding of 12 the inner box is 58 tall, and the space
  // between value and caption takes up what is left.
  qreal y = in.top();
  drawText(p, QRectF(in.left(), y, in.width(), label.lineBox()), Qt::AlignLeft, kpi_.label, label);
  y += label.lineBox() + 2;
  drawText(p, QRectF(in.left(), y, in.width(), value.lineBox()), Qt::AlignLeft, kpi_.value, value);
  drawText(p, QRectF(in.left(), in.bottom() - caption.lineBox(), in.width(), caption.lineBox()),
           Qt::AlignLeft, kpi_.caption, caption);
}

// The tap callback goes to a PointerTracker child that is parented to the row, so it lives exactly
// as long as the row.
SchedRow::SchedRow(const ScheduleRow& row, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), row_(row) {
  setObjectName(QStringLiteral("taxSchedule.row"));
  setFixedHeight(kRowHeight);
  setCursor(Qt::PointingHandCursor);
  auto* pointer = new PointerTracker(this);
  pointer->onTap = std::move(onTap);
}

void SchedRow::paintEvent(QPaintEvent*) {
  const Skin& k = Skin::cur();
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(rect());
  paintBox(p, r, kRowRadius, col(k.dark ? kRowDark : kRowLight), col(k.line));
  // One status colour drives the stripe, the chip tint and the chip text, so the three always
  // match.
  const QColor status = col(statusColor(row_.status, k));
  const qreal midY = r.center().y();
  p.setPen(Qt::NoPen);
  p.setBrush(withOpacity(status, kStripeOpacity));
  p.drawRoundedRect(QRectF(kRowPadX, midY - kStripeH / 2, kStripeW, kStripeH), 1.5, 1.5);

  // The chip at the far right, the date and days just before it.
  const TextStyle chip = txt(9, status).withWeight(500);
  // The chip grows with its text. Text 30 wide gives a chip 44 wide, whose right edge is 14 in
  // from the row's right edge.
  const qreal chipW = textWidth(chip, row_.statusText) + 2 * kChipPadX;
  const QRectF chipBox(r.right() - kRowPadX - chipW, midY - kChipH / 2, chipW, kChipH);
  p.setBrush(withOpacity(status, kChipOpacity));
  p.drawPath(superellipse(chipBox, kChipRadius));
  drawText(p, chipBox, Qt::AlignCenter, row_.statusText, chip);

  const TextStyle date = txt(13, col(k.ink)).withWeight(600);
  const QColor daysColor = row_.overdue ? col(k.red) : row_.near ? col(k.amber) : col(k.muted);
  const TextStyle days = txt(10, daysColor);
  // The date column is 140 wide and ends 12 left of the chip, so it moves with the chip's width.
  const qreal rightEdge = chipBox.left() - 12;
  // Centres the two-line block of date and days on the row's middle, counting the 2-pixel gap
  // between the lines.
  const qreal top = midY - (date.lineBox() + 2 + days.lineBox()) / 2;
  const qreal colW = 140;
  drawText(p, QRectF(rightEdge - colW, top, colW, date.lineBox()), Qt::AlignRight, row_.dueText,
           date);
  drawText(p, QRectF(rightEdge - colW, top + date.lineBox() + 2, colW, days.lineBox()),
           Qt::AlignRight, row_.daysText, days);

  const TextStyle label = txt(12.5, col(k.ink)).withWeight(600);
  const TextStyle cadence = txt(10, col(k.muted));
  // Label and cadence start 12 past the stripe. Their box stops 12 short of the date column, so
  // the left text and the right column don't overlap.
  const qreal left = kRowPadX + kStripeW + 12;
  const qreal textW = rightEdge - colW - 12 - left;
  const qreal top2 = midY - (label.lineBox() + 2 + cadence.lineBox()) / 2;
  drawText(p, QRectF(left, top2, textW, label.lineBox()), Qt::AlignLeft, row_.label, label);
  drawText(p, QRectF(left, top2 + label.lineBox() + 2, textW, cadence.lineBox()), Qt::AlignLeft,
           row_.cadence, cadence);
}

TaxSchedulePanel::TaxSchedulePanel(const TaxScheduleView& view, QWidget* parent)
    : PanelContent<int>(parent), view_(view) {
  setObjectName(QStringLiteral("taxSchedule"));
  // body() is built first so it can be handed to the frame. The frame's close action closes the
  // panel without calling finish.
  auto* frame = new PanelFrame(view_.title, view_.subtitle, body(), {}, [this] { close(); });
  bareColumn(this)->addWidget(frame);
}

QWidget* TaxSchedulePanel::body() {
  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, kSectionGap, 0, 0);
  column->setSpacing(0);
  // With no rows, only the empty state shows, between two 40-pixel spacings. There are no figures,
  // list or footer, and the method returns early.
  if (view_.rows.isEmpty()) {
    column->addSpacing(kEmptyRoom);
    auto* empty = new EmptyState(QStringLiteral("inbox"), QStringLiteral("还没有税种日历"),
                                 QStringLiteral("去「申报」页点“识别税种”生成"));
    empty->setObjectName(QStringLiteral("taxSchedule.empty"));
    column->addWidget(empty);
    column->addSpacing(kEmptyRoom);
    column->addStretch(1);
    return body;
  }

  auto* figures = new QHBoxLayout;
  figures->setSpacing(kFigureGap);
  // One equal-width cell per figure; how many there are depends on the view.
  for (const KpiView& kpi : view_.figures) {
    figures->addWidget(new KpiCell(kpi), 1);
  }
  column->addLayout(figures);
  column->addSpacing(kSectionGap + 4);

  auto* heading = new QHBoxLayout;
  heading->addWidget(
      new TextLine(QStringLiteral("各税种下一个期限"), txt(11).withWeight(500), &Skin::muted), 1);
  heading->addWidget(new TextLine(QStringLiteral("点任意一行去申报"), txt(10), &Skin::muted));
  column->addLayout(heading);
  column->addSpacing(10);

  // Rows, the note and a bottom stretch sit in their own column inside a scroll area. The scroll
  // area takes the outer column's stretch, so the figures, heading and footer stay in place while
  // the list scrolls.
  auto* list = new QWidget;
  auto* rows = bareColumn(list, kRowGap);
  for (const ScheduleRow& r : view_.rows) {
    // Every row opens the same filing page; the tapped row is not passed on.
    rows->addWidget(new SchedRow(r, [this] { openFiling(); }));
  }
  rows->addSpacing(4);
  rows->addWidget(
      new WrapText(QStringLiteral("期限按征管日历推算，节假日顺延已内置；以电子税务局通知为准。"),
                   txt(10, QColor(), 1.6), &Skin::muted));
  // Keeps the rows packed at the top when the list is shorter than the viewport.
  rows->addStretch(1);
  auto* scroll = clearScrollArea();
  setClearContent(scroll, list);
  column->addWidget(scroll, 1);

  column->addWidget(new ThinDivider(1));
  column->addSpacing(12);
  auto* footer = new QHBoxLayout;
  // The footer text takes all spare width, which pushes the button to the right end.
  footer->addWidget(new TextLine(view_.footer, txt(10.5), &Skin::muted), 1);
  Btn::Params open;
  open.label = QStringLiteral("打开申报日历");
  open.icon = QStringLiteral("calendar");
  open.primary = true;
  open.onTap = [this] { openFiling(); };
  auto* button = new Btn(open);
  button->setObjectName(QStringLiteral("taxSchedule.openFiling"));
  footer->addWidget(button);
  column->addLayout(footer);
  return body;
}

} // namespace qj
