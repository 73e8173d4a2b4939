/*
 * Builds the personal filing page once (year bar, calendar grid of month cells, month card and
 * banner slot) and refreshes it in place through rebuild, which recomputes data_ from the store
 * for the current view_ of year and selected month. The month cells are created only in the
 * constructor and then updated with setCell, while the tag, the month card's content and the
 * banner are torn down and recreated on each rebuild. Each user action changes view_ or the store
 * and then calls rebuild; task marks come back from the side panel and are written by the store,
 * and a failed write is shown and rebuilt again.
 */
#include "ui/personal_filing/personal_filing_page.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/base/clock.h"
#include "core/base/while_alive.h"
#include "core/books/find_by_id.h"
#include "core/store/store.h"
#include "core/tax/personal_planner.h"
#include "ui/components/bare_column.h"
#include "ui/components/btn.h"
#include "ui/components/card.h"
#include "ui/components/empty_state.h"
#include "ui/components/glass.h"
#include "ui/components/section_title.h"
#include "ui/components/step_button.h"
#include "ui/components/tag.h"
#include "ui/components/text_line.h"
#include "ui/overlay/file_outcome.h"
#include "ui/overlay/panel.h"
#include "ui/overlay/toast.h"
#include "ui/personal_filing/month_cell.h"
#include "ui/personal_filing/personal_task_sheet.h"
#include "ui/personal_filing/settle_banner.h"
#include "ui/personal_filing/task_row.h"
#include "ui/shell/page_factories.h"
#include "ui/style/style.h"

namespace qj {

namespace {
constexpr CardLook kCard{.insets = QMargins(20, 18, 20, 18)};
constexpr int kBarHeight = 44;
constexpr int kGap = 16;
constexpr int kCalendarFlex = 5, kMonthFlex = 4;
constexpr int kColumns = 4;
constexpr int kCellGap = 8;
constexpr qreal kCellAspect = 1.28; // width over height
constexpr int kYearLabelWidth = 84;

// Twelve month cells in four columns, each 1.28 times as wide as high.
class CalendarGrid : public QWidget {
public:
  // A fixed vertical policy with height-for-width, so the height is derived from the width by
  // heightForWidth.
  explicit CalendarGrid(QWidget* parent = nullptr) : QWidget(parent) {
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Fixed);
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
  }
  void add(QWidget* cell) {
    cell->setParent(this);
    cells_.append(cell);
  }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int w) const override {
    // Rows round up. For example 12 cells in 4 columns make 3 rows; at width 560 each cell is (560
    // - 24) / 4 = 134 wide and round(134 / 1.28) = 105 high, so the grid is 3 * 105 + 2 * 8 = 331
    // high.
    const int rows = int((cells_.size() + kColumns - 1) / kColumns);
    return rows * cellHeight(w) + std::max(0, rows - 1) * kCellGap;
  }
  QSize sizeHint() const override { return QSize(560, heightForWidth(560)); }

protected:
  void resizeEvent(QResizeEvent*) override {
    // The layouts around the cards do not pass height-for-width on: hold the height ourselves.
    if (const int h = heightForWidth(width()); h != height()) {
      setFixedHeight(h);
    }
    const qreal w = cellWidth(width());
    const int h = cellHeight(width());
    for (int i = 0; i < cells_.size(); ++i) {
      const int c = i % kColumns, r = i / kColumns;
      // Both edges of a cell are rounded from fractional positions and the width is right minus
      // left, so rounding never accumulates across columns and each gap stays within a pixel of 8.
      const int x = int(std::round(c * (w + kCellGap)));
      const int right = int(std::round(c * (w + kCellGap) + w));
      cells_[i]->setGeometry(x, r * (h + kCellGap), right - x, h);
    }
  }

private:
  static qreal cellWidth(int w) { return (w - (kColumns - 1) * kCellGap) / qreal(kColumns); }
  static int cellHeight(int w) { return int(std::round(cellWidth(w) / kCellAspect)); }
  QList<QWidget*> cells_;
};

// Empties a layout of all its items. Widgets are hidden at once and deleted later, because the tap
// that led here may still be running inside one of them.
void clear(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* w = item->widget()) {
      w->hide();
      w->deleteLater(); // a row's own tap may have brought us here
    }
    delete item;
  }
}
} // namespace

PersonalFilingPage::PersonalFilingPage(AppStore& store, QWidget* parent)
    : QWidget(parent), store_(store) {
  setObjectName(QStringLiteral("personalFiling"));
  const Skin& k = Skin::cur();
  // The view starts at the current year with the month initialPersonalSel picks; data_ is computed
  // here already because the month cells below are made from data_.cells.
  const DateTime now = Clock::now();
  view_.year = now.year();
  view_.sel = initialPersonalSel(store_, now);
  data_ = personalFilingPage(store_, view_, now);

  auto* column = bareColumn(this, kGap);

  // Year bar.
  auto* bar = new QWidget;
  bar->setFixedHeight(kBarHeight);
  auto* barRow = new QHBoxLayout(bar);
  barRow->setContentsMargins(4, 0, 0, 0);
  barRow->setSpacing(0);
  auto* prev = new StepButton(false, [this] { showPreviousYear(); });
  prev->setObjectName(QStringLiteral("personalFiling.prevYear"));
  barRow->addWidget(prev);
  year_ = new TextLine(QString(), txt(15, col(k.ink), 0, 0, true, 600), &Skin::ink);
  year_->setObjectName(QStringLiteral("personalFiling.year"));
  year_->setAlignment(Qt::AlignCenter);
  year_->setFixedWidth(kYearLabelWidth);
  barRow->addWidget(year_);
  auto* next = new StepButton(true, [this] { showNextYear(); });
  next->setObjectName(QStringLiteral("personalFiling.nextYear"));
  barRow->addWidget(next);
  barRow->addSpacing(14);
  // tagSlot_, monthCard_ and bannerSlot_ are column layouts on their own host widgets, so rebuild
  // can clear and refill them without touching the surrounding layout.
  auto* tagHost = new QWidget;
  tagSlot_ = bareColumn(tagHost);
  barRow->addWidget(tagHost, 0, Qt::AlignVCenter);
  barRow->addStretch(1);
  auto* refresh = new Btn({.label = QStringLiteral("生成 / 刷新任务"),
                           .icon = QStringLiteral("refresh"),
                           .onTap = [this] { refreshTasks(); }});
  refresh->setObjectName(QStringLiteral("personalFiling.refresh"));
  barRow->addWidget(refresh);
  column->addWidget(bar);

  // Calendar and month cards.
  auto* cards = new QHBoxLayout;
  cards->setSpacing(kGap);
  auto* calendar = new QWidget;
  auto* calendarColumn = bareColumn(calendar, 14);
  calendarColumn->addWidget(
      new SectionTitle(QStringLiteral("征期日历"), QStringLiteral("月度预扣 / 季度经营所得")));
  auto* grid = new CalendarGrid;
  // One widget per cell of this first data_. rebuild only updates them by index up to the shorter
  // of the two lists, so later data is expected to keep the same cells in the same order; extra
  // entries on either side are ignored.
  for (const PersonalMonthCell& c : data_.cells) {
    const int month = c.month;
    // The month is captured by value so each cell's tap selects its own month.
    auto* cell = new PersonalMonthCellWidget(c, [this, month] { selectMonth(month); });
    grid->add(cell);
    cells_.append(cell);
  }
  calendarColumn->addWidget(grid);
  calendarColumn->addStretch(1);
  // The calendar and month cards share the row in the ratio 5 : 4.
  cards->addWidget(pageCard(calendar, kCard), kCalendarFlex);
  auto* month = new QWidget;
  monthCard_ = bareColumn(month);
  cards->addWidget(pageCard(month, kCard), kMonthFlex);
  column->addLayout(cards);

  auto* bannerHost = new QWidget;
  bannerSlot_ = bareColumn(bannerHost);
  column->addWidget(bannerHost);
  column->addStretch(1);

  // Fills the year label, tag, month card and banner, which the constructor leaves empty.
  rebuild();
}

void PersonalFilingPage::rebuild() {
  // Recomputed with the current time on every call, so deadlines and countdowns follow the clock.
  data_ = personalFilingPage(store_, view_, Clock::now());
  year_->setText(data_.yearLabel);
  clear(tagSlot_);
  auto* tag =
      new Tag(data_.openTag, col(data_.openCount > 0 ? Skin::cur().amber : Skin::cur().green));
  tag->setObjectName(QStringLiteral("personalFiling.open"));
  tagSlot_->addWidget(tag);
  for (int i = 0; i < cells_.size() && i < data_.cells.size(); ++i) {
    cells_[i]->setCell(data_.cells[i]);
  }
  fillMonthCard();
  fillBanner();
}

void PersonalFilingPage::fillMonthCard() {
  clear(monthCard_);
  auto* title = new SectionTitle(data_.monthTitle, data_.monthHint);
  title->setObjectName(QStringLiteral("personalFiling.monthTitle"));
  monthCard_->addWidget(title);
  monthCard_->addSpacing(10);
  // A month with no rows shows the empty state in place of a list and no trailing stretch.
  if (data_.rows.isEmpty()) {
    auto* empty = new EmptyState(QStringLiteral("inbox"), QStringLiteral("本月无需申报"),
                                 QStringLiteral("仅劳务报酬、稿酬预扣与经营所得季报需要申报"));
    empty->setObjectName(QStringLiteral("personalFiling.empty"));
    monthCard_->addWidget(empty, 1);
    return;
  }
  for (const PersonalTaskRow& r : data_.rows) {
    // The id is copied out so the tap still opens the right task after data_ has been replaced.
    const QString id = r.id;
    monthCard_->addWidget(new PersonalTaskRowWidget(r, [this, id] { openTask(id); }));
  }
  monthCard_->addStretch(1);
}

void PersonalFilingPage::fillBanner() {
  clear(bannerSlot_);
  // The banner's task is copied out of data_ for the same reason; with no task the callback does
  // nothing.
  const std::optional<QString> task = data_.banner.task;
  bannerSlot_->addWidget(new SettleBanner(data_.banner, [this, task] {
    if (task) {
      openTask(*task);
    }
  }));
}

void PersonalFilingPage::showPreviousYear() {
  --view_.year;
  rebuild();
}

void PersonalFilingPage::showNextYear() {
  ++view_.year;
  rebuild();
}

void PersonalFilingPage::selectMonth(int month) {
  // Months outside 1 to 12 are ignored; the selection becomes the first day of that month in the
  // viewed year.
  if (month < 1 || month > 12) {
    return;
  }
  view_.sel = DateTime::of(view_.year, month, 1);
  rebuild();
}

void PersonalFilingPage::refreshTasks() {
  const int added = PersonalPlanner::refresh(store_, view_.year);
  // Due dates may have moved in place even when nothing was added: save and tell everyone.
  store_.noteEdited(store_.personalTasks);
  rebuild();
  // The toast reports how many tasks were added, or that none were.
  showToast(this, added != 0 ? QStringLiteral("新增 %1 条申报任务").arg(added)
                             : QStringLiteral("任务已是最新"));
}

void PersonalFilingPage::openTask(const QString& id) {
  // An id no longer in the store does nothing. The panel's result is the change asked for or
  // empty; only a change is saved.
  const std::shared_ptr<TaxTask> task = findById(store_.personalTasks, id);
  if (!task) {
    return;
  }
  showPanel(this, new PersonalTaskSheet(task), PersonalTaskSheet::kWidth)
      .then(this, [this](std::optional<TaskMarkChange> change) {
        if (change) {
          saveMark(*change);
        }
      });
}

void PersonalFilingPage::saveMark(const TaskMarkChange& change) {
  // Written at once; the sidebar's due-date card reads the same tasks and follows now. A mark
  // that did not reach the disk is taken back by the store.
  const auto written = [this](const FileOutcome& outcome) {
    if (outcome.ok()) {
      return;
    }
    rebuild(); // the store has taken the mark back
    showFileOutcome(this, outcome, {});
  };
  store_.markPersonalTask(change.task, change.after.status, change.after.filedAt)
      .then(QCoreApplication::instance(), whileAlive(this, written));
  rebuild();
}

// The page context is not used.
QWidget* makePersonalFiling(AppStore& store, const PageContext&) {
  return new PersonalFilingPage(store);
}

} // namespace qj
