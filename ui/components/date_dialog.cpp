/*
 * Builds a month picker inside a shadowed glass card: a header with previous and next steps around
 * the month label, a row of weekday headings, and a fixed 7-by-6 grid of day cells. month_ holds
 * the shown month and sel_ the starting date. rebuild() asks dateGrid for month_'s layout and
 * recreates every day cell, so each month change runs it. Tapping a day calls pickDay, which
 * closes the panel through finish with pickedDate for that day. All sizes come from the constants,
 * so sizeHint and the fixed grid agree without measuring.
 */
#include "ui/components/date_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/base/tokens.h"
#include "ui/components/glass.h"
#include "ui/components/step_button.h"
#include "ui/components/tap_cell.h"
#include "ui/components/text_line.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"
#include "ui/style/tint.h"

namespace qj {

namespace {
constexpr int kWidth = 330;
constexpr int kShadowRoom = 28; // around the card, for its shadow
constexpr qreal kRadius = 24;
constexpr qreal kBlur = 20;
constexpr int kPad = 18;
constexpr int kHeaderHeight = 30;
constexpr int kWeekdayHeight = 24;
constexpr int kGap = 8;
constexpr qreal kCellAspect = 1.25; // width over height
constexpr qreal kDayRadius = 10;
constexpr qreal kDayMargin = 2;
constexpr int kColumns = 7;
constexpr int kRows = 6;

// Integer division: (330 - 2 × 18) / 7 = 294 / 7 = 42.
int cellWidth() { return (kWidth - 2 * kPad) / kColumns; }
// 42 / 1.25 = 33.6, rounded to 34.
int cellHeight() { return int(std::round(cellWidth() / kCellAspect)); }

class DayCell : public TapCell {
public:
  DayCell(int day, bool selected, std::function<void()> onTap)
      : TapCell(QStringLiteral("datePicker.day"), std::move(onTap)), day_(day),
        selected_(selected) {
    setFixedSize(cellWidth(), cellHeight());
    setProperty("day", day);
    setProperty("selected", selected);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const Skin& k = Skin::cur();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The hover or selection fill sits 2 px inside the cell, leaving gaps between neighbouring
    // days.
    const QRectF box = QRectF(rect()).adjusted(kDayMargin, kDayMargin, -kDayMargin, -kDayMargin);
    if (selected_) {
      p.fillPath(superellipse(box, kDayRadius), col(k.ink));
    } else if (hover()) {
      p.fillPath(superellipse(box, kDayRadius), hoverTint(k, Tint::icon));
    }
    // The selected day's number uses the background colour so it reads on the ink fill.
    drawText(p, QRectF(rect()), Qt::AlignCenter, QString::number(day_),
             txt(12, col(selected_ ? k.bgTop : k.ink)));
  }

private:
  int day_;
  bool selected_;
};
} // namespace

DateDialog::DateDialog(const DateTime& selected, QWidget* parent)
    : PanelContent<DateTime>(parent), sel_(selected), month_(monthStart(selected)) {
  setObjectName(QStringLiteral("datePicker"));
  const Skin& k = Skin::cur();
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(kPad, kPad, kPad, kPad);
  column->setSpacing(0);

  auto* header = new QHBoxLayout;
  header->setSpacing(0);
  auto* prev = new StepButton(
      false, [this] { showPreviousMonth(); }, kHeaderHeight);
  prev->setObjectName(QStringLiteral("datePicker.prevMonth"));
  header->addWidget(prev);
  label_ = new TextLine(QString(), txt(13, col(k.ink), 0, 0, true, 600), &Skin::ink);
  label_->setObjectName(QStringLiteral("datePicker.month"));
  label_->setAlignment(Qt::AlignCenter);
  header->addWidget(label_, 1);
  auto* next = new StepButton(
      true, [this] { showNextMonth(); }, kHeaderHeight);
  next->setObjectName(QStringLiteral("datePicker.nextMonth"));
  header->addWidget(next);
  column->addLayout(header);
  column->addSpacing(kGap);

  auto* weekdays = new QHBoxLayout;
  weekdays->setSpacing(0);
  for (const char* name : {"日", "一", "二", "三", "四", "五", "六"}) {
    auto* day = new TextLine(QString::fromUtf8(name), txt(10.5, col(k.muted)), &Skin::muted);
    day->setAlignment(Qt::AlignCenter);
    day->setFixedSize(cellWidth(), kWeekdayHeight);
    weekdays->addWidget(day);
  }
  column->addLayout(weekdays);

  days_ = new QWidget;
  cells_ = new QGridLayout(days_);
  cells_->setContentsMargins(0, 0, 0, 0);
  cells_->setSpacing(0);
  // 42 × 7 = 294 wide and 34 × 6 = 204 high, fixed whatever the number of weeks the month spans.
  days_->setFixedSize(cellWidth() * kColumns, cellHeight() * kRows);
  column->addWidget(days_);
  column->addStretch(1);

  auto* card =
      new Glass({.radius = kRadius, .blur = kBlur, .strong = true, .shadow = true}, content);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(kShadowRoom, kShadowRoom, kShadowRoom, kShadowRoom);
  outer->addWidget(card);
  rebuild();
}

QSize DateDialog::sizeHint() const {
  // The inner height is 36 + 30 + 8 + 24 + 204 = 302, so the hint is 386 × 358 once the shadow
  // room is added on each side.
  const int inner = kPad * 2 + kHeaderHeight + kGap + kWeekdayHeight + cellHeight() * kRows;
  return QSize(kWidth + 2 * kShadowRoom, inner + 2 * kShadowRoom);
}

void DateDialog::showPreviousMonth() {
  month_ = addMonths(month_, -1);
  rebuild();
}

void DateDialog::showNextMonth() {
  month_ = addMonths(month_, 1);
  rebuild();
}

void DateDialog::pickDay(int day) {
  // A day outside the shown month is ignored and the panel stays open.
  if (day < 1 || day > grid_.days) {
    return;
  }
  finish(pickedDate(month_, day));
}

void DateDialog::rebuild() {
  grid_ = dateGrid(month_, sel_);
  label_->setText(grid_.label);
  // Old cells are hidden at once and deleted on a later event-loop turn rather than immediately.
  while (QLayoutItem* item = cells_->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater();
    }
    delete item;
  }
  for (int day = 1; day <= grid_.days; ++day) {
    // The cell index counts from the grid's leading blanks: with 3 leading, day 1 lands at 3 (row
    // 0, column 3) and day 5 at 7 (row 1, column 0).
    const int at = grid_.leading + day - 1;
    auto* cell = new DayCell(day, day == grid_.selected, [this, day] { pickDay(day); });
    cells_->addWidget(cell, at / kColumns, at % kColumns);
    cell->show(); // now, not on the layout's next turn
  }
  // Columns keep their width when a week has empty cells.
  for (int c = 0; c < kColumns; ++c) {
    cells_->setColumnMinimumWidth(c, cellWidth());
  }
  for (int r = 0; r < kRows; ++r) {
    // Rows keep their height too, so cells keep their places in the fixed grid when a month fills
    // fewer than six weeks.
    cells_->setRowMinimumHeight(r, cellHeight());
  }
}

} // namespace qj
