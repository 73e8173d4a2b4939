/*
 * Builds the filing page: a calendar card with the year title, year step buttons and twelve
 * MonthCells, a card for the selected month's tasks, a tax-kind table and a channels card, all
 * inside a scroll page. view_ holds the shown year and selected month. Each rebuild recomputes
 * data_ from the store and view_ with filingPage(). The year title and cells are updated in place,
 * while the month card, kind table and channels are rebuilt and swapped in through replace. Each
 * user action changes view_ or the store (through TaxPlanner::refresh, the tax wizard or a task
 * panel) and then rebuilds. On the first paint, an empty task list makes the planner fill the
 * shown year.
 */
#include "ui/filing/filing_page.h"
#include "ui/components/bare_column.h"
#include "ui/components/card.h"
#include "ui/components/clear_scroll.h"

#include "core/base/clock.h"
#include "core/base/tokens.h"
#include "core/base/while_alive.h"
#include "core/store/store.h"
#include "core/tax/tax.h"
#include "core/tax/tax_planner.h"
#include "ui/components/btn.h"
#include "ui/components/clamp_text.h"
#include "ui/components/empty_state.h"
#include "ui/components/flex_row.h"
#include "ui/components/glass.h"
#include "ui/components/icon_glyph.h"
#include "ui/components/section_title.h"
#include "ui/components/soft_chip.h"
#include "ui/components/step_button.h"
#include "ui/components/table_head.h"
#include "ui/components/tag.h"
#include "ui/components/tap_box.h"
#include "ui/components/text_line.h"
#include "ui/components/thin_divider.h"
#include "ui/components/wrap_row.h"
#include "ui/filing/month_cell.h"
#include "ui/filing/package_export.h"
#include "ui/filing/task_panel.h"
#include "ui/overlay/dialog.h"
#include "ui/overlay/toast.h"
#include "ui/shell/dialog_openers.h"
#include "ui/shell/page_factories.h"
#include "ui/style/style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace qj {

namespace {
// No backdrop blur: the cards scroll, and a blurred backdrop would lag behind them.
constexpr qreal kRadius = 22, kBlur = 0;
// The one look shared by all four cards of the page.
constexpr CardLook kCard{.radius = kRadius, .blur = kBlur, .insets = QMargins(20, 18, 20, 18)};
constexpr int kGap = 14;
constexpr int kCellGap = 8;
constexpr int kTaskRowHeight = 58;
// Width and height of the status bar painted at the left of each task row; the row's left margin
// of kBarW + 14 keeps the text clear of it.
constexpr int kBarW = 3, kBarH = 24;
constexpr int kKindRowMin = 46;
// Relative widths of the five kind-table columns; the header and every row use the same list, so
// the columns line up.
const QList<int> kKindFlex{20, 10, 30, 42, 14};

// A task of the month card: the status bar, the label over its receipt or deadline, the amount
// and the status.
class TaskRowBox : public TapBox {
public:
  // The status is kept for painting the bar. The task id is exposed as the "taskId" property.
  TaskRowBox(const FilingTaskRow& row, std::function<void()> onTap)
      : TapBox(QStringLiteral("filing.task"), std::move(onTap)), status_(row.status) {
    setProperty("taskId", row.task->id);
    setFixedHeight(kTaskRowHeight);
    const QColor c = col(taskStatusColor(row.status, Skin::cur()));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(kBarW + 14, 0, 8, 0);
    line->setSpacing(10);
    auto* column = new QVBoxLayout;
    column->setSpacing(3);
    column->addStretch(1);
    auto* label = passiveTextLine(row.label, 13, &Skin::ink, 600);
    label->setObjectName(QStringLiteral("filing.taskLabel"));
    column->addWidget(label);
    auto* sub = passiveTextLine(row.sub, 11, &Skin::muted);
    sub->setObjectName(QStringLiteral("filing.taskSub"));
    column->addWidget(sub);
    column->addStretch(1);
    line->addLayout(column, 1);
    auto* amount = passiveTextLine(row.amount, 13, &Skin::ink, 600);
    amount->setObjectName(QStringLiteral("filing.taskAmount"));
    line->addWidget(amount);
    auto* tag = new Tag(row.statusLabel, c);
    tag->setObjectName(QStringLiteral("filing.taskStatus"));
    // The tag lets mouse events through, so a tap on the status still reaches the row.
    tag->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(tag);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const Skin& k = Skin::cur();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The hover background is painted before the bar, so the bar stays on top of it.
    if (hover()) {
      p.setPen(Qt::NoPen);
      p.setBrush(withOpacity(k.subtle, 0.7));
      p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(col(taskStatusColor(status_, k)));
    // The bar sits 4 px in and is centred vertically: on a 58 px row its top is (58 - 24) / 2 =
    // 17.
    p.drawRoundedRect(QRectF(4, (height() - kBarH) / 2.0, kBarW, kBarH), 1.5, 1.5);
  }

private:
  TaskStatus status_;
};

// Maps a due tone to a skin colour; blue leaves the switch and takes the shared return below it.
QColor toneColor(DueTone tone) {
  const Skin& k = Skin::cur();
  switch (tone) {
  case DueTone::red:
    return col(k.red);
  case DueTone::amber:
    return col(k.amber);
  case DueTone::blue:
    break;
  }
  return col(k.blue);
}

// Builds a small button with an icon and an object name, used for every action button on the month
// card.
Btn* smallButton(const QString& label, const QString& icon, const char* name,
                 std::function<void()> tap) {
  auto* b = new Btn({.label = label, .icon = icon, .onTap = std::move(tap), .small = true});
  b->setObjectName(QLatin1String(name));
  return b;
}

} // namespace

FilingPage::FilingPage(AppStore& store, const AppServices& services, QWidget* parent)
    : QWidget(parent), store_(store), desktop_(services.desktop) {
  setObjectName(QStringLiteral("filing"));
  view_ = initialFilingView(store_, Clock::now());

  auto* content = new QWidget;
  auto* column = bareColumn(content, kGap);

  // The calendar card.
  auto* cal = new QWidget;
  auto* calColumn = bareColumn(cal, 12);
  auto* head = new QHBoxLayout;
  head->setSpacing(8);
  yearTitle_ = passiveTextLine(QString(), 16, &Skin::ink, 700);
  yearTitle_->setObjectName(QStringLiteral("filing.year"));
  head->addWidget(yearTitle_);
  head->addWidget(new Tag(QStringLiteral("每月15日顺延"), col(Skin::cur().muted)));
  head->addStretch(1);
  auto* prev = new StepButton(false, [this] { showPreviousYear(); });
  prev->setObjectName(QStringLiteral("filing.prevYear"));
  head->addWidget(prev);
  auto* next = new StepButton(true, [this] { showNextYear(); });
  next->setObjectName(QStringLiteral("filing.nextYear"));
  head->addWidget(next);
  calColumn->addLayout(head);
  auto* grid = new QGridLayout;
  grid->setSpacing(kCellGap);
  // Months fill three rows of four: month m goes to row (m - 1) / 4, column (m - 1) % 4, so month
  // 7 lands in row 1, column 2. Each cell's lambda captures its own m.
  for (int m = 1; m <= 12; ++m) {
    auto* cell = new MonthCell([this, m] { selectMonth(m); });
    grid->addWidget(cell, (m - 1) / 4, (m - 1) % 4);
    cells_.append(cell);
  }
  calColumn->addLayout(grid);
  auto* foot = new QHBoxLayout;
  foot->setSpacing(6);
  foot->addWidget(new IconGlyph(QStringLiteral("tips"), 14, &Skin::muted));
  foot->addWidget(passiveTextLine(QStringLiteral("依据 税总办征科函〔2025〕64号，节假日顺延已内置"),
                                  10.5, &Skin::muted));
  foot->addStretch(1);
  calColumn->addLayout(foot);
  calColumn->addStretch(1);

  auto* month = new QWidget;
  // monthBox_, kindBox_ and channelBox_ stay empty here; rebuild puts the swappable content into
  // them.
  monthBox_ = bareColumn(month);

  auto* top = new QHBoxLayout;
  top->setSpacing(kGap);
  // The calendar card and the month card share the top row in a 5:4 ratio.
  top->addWidget(pageCard(cal, kCard), 5);
  top->addWidget(pageCard(month, kCard), 4);
  column->addLayout(top);

  auto* kinds = new QWidget;
  kindBox_ = bareColumn(kinds);
  column->addWidget(pageCard(kinds, kCard));
  auto* channels = new QWidget;
  channelBox_ = bareColumn(channels);
  column->addWidget(pageCard(channels, kCard));
  column->addStretch(1);

  scrollPage(this, content);

  // The wizard reports its answers only through the store's notification.
  rebuild();
}

void FilingPage::paintEvent(QPaintEvent*) {
  // The page paints nothing itself. The first paint only schedules firstFrame on a zero-delay
  // timer, so the planning runs after this paint returns, and painted_ limits this to once.
  if (!painted_) {
    painted_ = true;
    QTimer::singleShot(0, this, [this] { firstFrame(); });
  }
}

void FilingPage::firstFrame() {
  // Existing tasks are left as they are; the planner runs here only when the store has none.
  if (!store_.tasks.isEmpty())
    return;
  TaxPlanner::refresh(store_, view_.year);
  rebuild();
}

void FilingPage::replace(QWidget*& slot, QVBoxLayout* box, QWidget* fresh) {
  // The old widget is hidden at once and deleted later. A tap inside it (for example "刷新日历") leads
  // to this swap while its own handler is still running.
  if (slot) {
    slot->hide();
    slot->deleteLater();
  }
  slot = fresh;
  box->addWidget(fresh);
}

void FilingPage::rebuild() {
  // Counts every rebuild; rebuilds() reports it.
  ++rebuilds_;
  data_ = filingPage(store_, view_, Clock::now());
  yearTitle_->setText(data_.yearTitle);
  // The loop is bounded by both sizes, so a data list of a different length never indexes past
  // either one.
  for (int i = 0; i < cells_.size() && i < data_.cells.size(); ++i)
    cells_[i]->setCell(data_.cells[i]);
  replace(monthCard_, monthBox_, makeMonthCard());
  replace(kindTable_, kindBox_, makeKindTable());
  replace(channels_, channelBox_, makeChannels());
}

QWidget* FilingPage::makeMonthCard() {
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("filing.monthCard"));
  auto* column = bareColumn(box);
  auto* head = new QHBoxLayout;
  head->setSpacing(8);
  auto* title = passiveTextLine(data_.monthTitle, 16, &Skin::ink, 700);
  title->setObjectName(QStringLiteral("filing.monthTitle"));
  head->addWidget(title);
  auto* tag = new Tag(data_.dueTag, toneColor(data_.dueTone));
  tag->setObjectName(QStringLiteral("filing.dueTag"));
  head->addWidget(tag);
  head->addStretch(1);
  head->addWidget(smallButton(QStringLiteral("导出申报包"), QStringLiteral("upload"),
                              "filing.export", [this] { exportPackage(); }));
  column->addLayout(head);
  column->addSpacing(6);
  auto* due = passiveTextLine(data_.dueLine, 11.5, &Skin::muted);
  due->setObjectName(QStringLiteral("filing.dueLine"));
  column->addWidget(due);
  column->addSpacing(10);
  column->addWidget(new ThinDivider(1));
  column->addSpacing(6);

  if (!data_.rows.isEmpty()) {
    for (const FilingTaskRow& row : data_.rows) {
      // The row's tap holds only a weak_ptr to the task. If the task is gone by the time of the
      // tap, nothing opens.
      std::weak_ptr<TaxTask> weak = row.task;
      column->addWidget(new TaskRowBox(row, [this, weak] {
        if (auto t = weak.lock())
          openTask(t);
      }));
    }
    // The quarter note appears only below a non-empty task list.
    if (data_.quarterNote) {
      column->addSpacing(8);
      auto* note = new ClampText(kQuarterNote, txt(11, QColor(), 1.5), &Skin::muted, 3);
      note->setObjectName(QStringLiteral("filing.quarterNote"));
      column->addWidget(note);
    }
  } else {
    // With no tasks, the empty state carries its own "识别税种" button, next to the one in the action
    // row below.
    auto* empty =
        new EmptyState(QStringLiteral("inbox"), QStringLiteral("本月无申报任务"),
                       QStringLiteral("点击“识别税种”生成申报日历"),
                       smallButton(QStringLiteral("识别税种"), QStringLiteral("magic_wand"),
                                   "filing.emptyIdentify", [this] { identifyTaxes(); }));
    empty->setObjectName(QStringLiteral("filing.empty"));
    column->addWidget(empty);
  }
  column->addStretch(1);
  column->addSpacing(10);
  auto* actions = new QHBoxLayout;
  actions->setSpacing(8);
  actions->addWidget(smallButton(QStringLiteral("识别税种"), QStringLiteral("magic_wand"),
                                 "filing.identify", [this] { identifyTaxes(); }));
  actions->addWidget(smallButton(QStringLiteral("刷新日历"), QStringLiteral("refresh"),
                                 "filing.refresh", [this] { refreshCalendar(); }));
  actions->addStretch(1);
  column->addLayout(actions);
  return box;
}

QWidget* FilingPage::makeKindTable() {
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("filing.kinds"));
  auto* column = bareColumn(box);
  auto* title = new SectionTitle(QStringLiteral("企业税种与申报期"), data_.kindHint);
  title->setObjectName(QStringLiteral("filing.kindTitle"));
  column->addWidget(title);
  column->addSpacing(10);
  auto* head =
      new TableHead({QStringLiteral("税种"), QStringLiteral("频率"), QStringLiteral("申报期限"),
                     QStringLiteral("口径"), QStringLiteral("最近期限")},
                    kKindFlex, QMargins());
  head->setFixedHeight(34);
  column->addWidget(head);
  for (const FilingKindRow& r : data_.kinds) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("filing.kindRow"));
    row->setProperty("kind", r.name);
    row->setProperty("next", r.next);
    row->setMinimumHeight(kKindRowMin);
    const TextStyle cellStyle = txt(11.5, QColor(), 1.4);
    // The texts follow the header's column order. Column 0 is bold ink, and column 4, the next
    // deadline, is right-aligned.
    const QStringList texts{r.name, r.freq, r.deadline, r.basis, r.next};
    QList<QWidget*> cells;
    for (int i = 0; i < texts.size(); ++i)
      cells << new ClampText(texts[i], i == 0 ? cellStyle.withWeight(600) : cellStyle,
                             i == 0 ? &Skin::ink : &Skin::sub, 2,
                             i == 4 ? Qt::AlignRight : Qt::AlignLeft);
    // The first four columns get 12 px of right padding to separate them; the right-aligned last
    // column gets none.
    for (int i = 0; i < 4; ++i)
      cells[i]->setContentsMargins(0, 0, 12, 0);
    fillFlexRow(new QHBoxLayout(row), cells, kKindFlex, QMargins(0, 6, 0, 6));
    column->addWidget(row);
    column->addWidget(new ThinDivider(1));
  }
  column->addSpacing(10);
  auto* foot = new QHBoxLayout;
  foot->setSpacing(6);
  foot->addWidget(new IconGlyph(QStringLiteral("info"), 14, &Skin::muted), 0, Qt::AlignTop);
  foot->addWidget(
      new ClampText(QStringLiteral("社保费、残保金、工会经费由税务代收或工会核定，具体期限以当地"
                                   "税局/社保通知为准；本页只做提醒与台账。"),
                    txt(10.5, QColor(), 1.4), &Skin::muted, 2),
      1);
  column->addLayout(foot);
  return box;
}

QWidget* FilingPage::makeChannels() {
  auto* box = new QWidget;
  box->setObjectName(QStringLiteral("filing.channels"));
  auto* column = bareColumn(box);
  column->addWidget(
      new SectionTitle(QStringLiteral("申报通道"), QStringLiteral("数据出厂前可校验")));
  column->addSpacing(12);
  struct Channel {
    QString icon, title, text;
    bool available;
  };
  // A fixed list of channels; available sets the icon colour and picks the green "可用" tag or the
  // muted "待接入" tag.
  const Channel channels[] = {
      {QStringLiteral("folder_zip"), QStringLiteral("本地申报包"),
       QStringLiteral("生成 xlsx + manifest，可直接导入电子税务局"), true},
      {QStringLiteral("cloud_check"), QStringLiteral("服务商接口"),
       QStringLiteral("接入云帐房 / 百望等开放平台后自动上传"), false},
      {QStringLiteral("archive"), QStringLiteral("回执台账"),
       QStringLiteral("登记受理编号与缴款凭证，可追溯"), true},
  };
  const Skin& k = Skin::cur();
  auto* tiles = new QHBoxLayout;
  tiles->setSpacing(12);
  for (const Channel& c : channels) {
    auto* tile = new QWidget;
    tile->setObjectName(QStringLiteral("filing.channel"));
    tile->setProperty("title", c.title);
    auto* tc = new QVBoxLayout;
    tc->setSpacing(6);
    auto* th = new QHBoxLayout;
    th->setSpacing(8);
    th->addWidget(new IconGlyph(c.icon, 18, c.available ? &Skin::blue : &Skin::muted));
    th->addWidget(passiveTextLine(c.title, 13, &Skin::ink, 600));
    th->addStretch(1);
    th->addWidget(new Tag(c.available ? QStringLiteral("可用") : QStringLiteral("待接入"),
                          col(c.available ? k.green : k.muted)));
    tc->addLayout(th);
    tc->addWidget(new ClampText(c.text, txt(11, QColor(), 1.4), &Skin::muted, 2));
    auto* inner = new QWidget;
    inner->setLayout(tc);
    tc->setContentsMargins(0, 0, 0, 0);
    // Each tile wraps its content in a glass frame with its own small radius and insets.
    auto* frame = new Glass({.radius = 14, .insets = QMargins(14, 12, 14, 12)}, inner, tile);
    auto* tl = bareColumn(tile);
    tl->addWidget(frame);
    tiles->addWidget(tile, 1);
  }
  column->addLayout(tiles);
  // The annual chips, with a divider above them, appear only when data_ has any.
  if (!data_.annualChips.isEmpty()) {
    column->addSpacing(14);
    column->addWidget(new ThinDivider(1));
    column->addSpacing(12);
    auto* chips = new WrapRow(8, 6);
    chips->setObjectName(QStringLiteral("filing.annual"));
    for (const QString& chip : data_.annualChips) {
      auto* c = new SoftChip(chip);
      c->setObjectName(QStringLiteral("filing.annualChip"));
      chips->addWidget(c);
    }
    column->addWidget(chips);
  }
  return box;
}

void FilingPage::showPreviousYear() {
  // Only the year changes; view_.sel is left as it is and rebuild recomputes everything from
  // view_.
  --view_.year;
  rebuild();
}

void FilingPage::showNextYear() {
  ++view_.year;
  rebuild();
}

void FilingPage::selectMonth(int month) {
  // Months outside 1 to 12 are ignored. The selection becomes the first day of that month in the
  // shown year.
  if (month < 1 || month > 12)
    return;
  view_.sel = DateTime::of(view_.year, month, 1);
  rebuild();
}

void FilingPage::refreshCalendar() {
  // Replans the shown year in the store, rebuilds and confirms with a toast.
  TaxPlanner::refresh(store_, view_.year);
  rebuild();
  showToast(this, QStringLiteral("征期已刷新"));
}

void FilingPage::identifyTaxes() {
  // After "生成" the tasks of the year shown here follow the new answers.
  openTaxWizard(store_, this, whileAlive(this, [this] {
                  TaxPlanner::refresh(store_, view_.year);
                  rebuild();
                }));
}

void FilingPage::exportPackage() {
  // The package covers the period that starts at the selected month.
  const DateTime month = periodStart(monthStr(view_.sel));
  // Asked only while the page lives (the outcome helper guards it).
  exportFilingPackage(this, store_, month, desktop_, [this] { return isVisible(); });
}

void FilingPage::openTask(const std::shared_ptr<TaxTask>& task) {
  // A null task is ignored. The page rebuilds only when the panel finishes with true; false or no
  // value leaves it unchanged.
  if (!task)
    return;
  showPanel(this, new TaskPanel(store_, task, desktop_))
      .then(this, [this](std::optional<bool> changed) {
        if (changed.value_or(false))
          rebuild();
      });
}

// The page factory builds the page with the services from the page context.
QWidget* makeFilingPage(AppStore& store, const PageContext& context) {
  return new FilingPage(store, context.services);
}

} // namespace qj
