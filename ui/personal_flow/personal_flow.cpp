#include "ui/personal_flow/personal_flow.h"

#include <QHBoxLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/base/clock.h"
#include "core/base/tokens.h"
#include "core/store/store.h"
#include "ui/components/btn.h"
#include "ui/components/empty_state.h"
#include "ui/components/glass.h"
#include "ui/components/lazy_rows.h"
#include "ui/components/month_steps.h"
#include "ui/components/table_head.h"
#include "ui/components/table_row_lite.h"
#include "ui/components/tag.h"
#include "ui/components/text_line.h"
#include "ui/components/thin_divider.h"
#include "ui/overlay/panel.h"
#include "ui/personal_flow/entry_editor.h"
#include "ui/shell/page_factories.h"
#include "ui/style/style.h"

namespace qj {

namespace {
constexpr qreal kGlassRadius = 26;
constexpr qreal kGlassBlur = 18;
constexpr int kPadX = 20;
constexpr int kTopBarHeight = 64;
constexpr int kMonthLabelWidth = 96;
constexpr int kHeadHeight = 38;
constexpr int kRowHeight = 46;
constexpr int kFooterHeight = 50;
constexpr int kEditorWidth = 520;
constexpr qreal kCellText = 13;
const QList<int> kFlex{10, 14, 38, 10, 16};
const QMargins kTableInsets{kPadX, 0, kPadX, 0};

TextLine* cell(const QString& s, Argb Skin::*role, int weight = 400) {
  auto* t = new TextLine(s, txt(kCellText, col(Skin::cur().*role), 0, 0, true, weight), role);
  t->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed); // long notes elide
  return t;
}
} // namespace

PersonalFlow::PersonalFlow(AppStore& store, QWidget* parent) : QWidget(parent), store_(store) {
  setObjectName(QStringLiteral("personalFlow"));
  const Skin& k = Skin::cur();
  month_ = initialFlowMonth(store_, Clock::now());

  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  // Top bar: month steps, the month's two totals, free space, the add button.
  auto* top = new QWidget;
  top->setFixedHeight(kTopBarHeight);
  auto* bar = new QHBoxLayout(top);
  bar->setContentsMargins(kPadX, 0, kPadX, 0);
  bar->setSpacing(0);
  monthLabel_ = addMonthSteps(
      bar, QStringLiteral("personalFlow"), [this] { showPreviousMonth(); },
      [this] { showNextMonth(); }, {.size = 15, .labelWidth = kMonthLabelWidth});
  bar->addSpacing(16);
  tags_ = new QHBoxLayout;
  tags_->setSpacing(8);
  bar->addLayout(tags_);
  bar->addStretch(1);
  auto* add = new Btn({.label = QStringLiteral("新增流水"),
                       .icon = QStringLiteral("add"),
                       .onTap = [this] { addEntry(); },
                       .primary = true});
  add->setObjectName(QStringLiteral("personalFlow.add"));
  bar->addWidget(add);
  column->addWidget(top);
  column->addWidget(new ThinDivider(1));

  auto* head =
      new TableHead({QStringLiteral("日期"), QStringLiteral("类别"), QStringLiteral("摘要"),
                     QStringLiteral("类型"), QStringLiteral("金额")},
                    kFlex, kTableInsets);
  head->setFixedHeight(kHeadHeight);
  column->addWidget(head);

  body_ = new QStackedWidget;
  rows_ = new LazyRows(kRowHeight);
  rows_->setObjectName(QStringLiteral("personalFlow.rows"));
  body_->addWidget(rows_);
  empty_ = new EmptyState(QStringLiteral("inbox"), QStringLiteral("本月还没有流水"),
                          QStringLiteral("点右上角「新增流水」，收入支出都记在这里"));
  empty_->setObjectName(QStringLiteral("personalFlow.empty"));
  body_->addWidget(empty_);
  column->addWidget(body_, 1);

  // Footer under a rule: the count left, the balance right.
  column->addWidget(new ThinDivider(1));
  auto* foot = new QWidget;
  foot->setFixedHeight(kFooterHeight);
  auto* footRow = new QHBoxLayout(foot);
  footRow->setContentsMargins(kPadX, 0, kPadX, 0);
  footRow->setSpacing(0);
  count_ = new TextLine(QString(), txt(12, col(k.muted)), &Skin::muted);
  count_->setObjectName(QStringLiteral("personalFlow.count"));
  footRow->addWidget(count_);
  footRow->addStretch(1);
  balance_ = new TextLine(QString(), txt(13, col(k.ink), 0, 0, true, 600), &Skin::ink);
  balance_->setObjectName(QStringLiteral("personalFlow.balance"));
  balance_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  footRow->addWidget(balance_);
  column->addWidget(foot);

  auto* glass = new Glass({.radius = kGlassRadius, .blur = kGlassBlur}, content);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0); // the frame keeps the page area's margins
  outer->addWidget(glass);

  rebuild();
}

void PersonalFlow::rebuild() {
  const Skin& k = Skin::cur();
  data_ = personalFlowPage(store_, month_);
  monthLabel_->setText(data_.monthLabel);
  // A tag's text is fixed at creation: the two are made anew.
  delete incomeTag_;
  delete expenseTag_;
  incomeTag_ = new Tag(data_.incomeTag, col(k.green));
  incomeTag_->setObjectName(QStringLiteral("personalFlow.income"));
  expenseTag_ = new Tag(data_.expenseTag, col(k.muted));
  expenseTag_->setObjectName(QStringLiteral("personalFlow.expense"));
  tags_->addWidget(incomeTag_);
  tags_->addWidget(expenseTag_);
  incomeTag_->show(); // now, not on the layout's next turn
  expenseTag_->show();
  count_->setText(data_.count);
  balance_->setText(data_.balance);
  if (data_.rows.isEmpty()) {
    rows_->setRows(0, {});
    body_->setCurrentWidget(empty_);
  } else {
    rows_->setRows(int(data_.rows.size()), [this](int i) { return makeRow(i); });
    body_->setCurrentWidget(rows_);
  }
}

QWidget* PersonalFlow::makeRow(int index) {
  if (index < 0 || index >= data_.rows.size()) {
    return nullptr;
  }
  const Skin& k = Skin::cur();
  const PersonalFlowRow& r = data_.rows[index];
  auto* type = new Tag(r.type, col(r.income ? k.green : k.muted));
  auto* amount = cell(r.amount, r.income ? &Skin::green : &Skin::ink, 600);
  std::weak_ptr<PersonalEntry> entry = r.entry;
  auto* row = new TableRowLite(
      {cell(r.date, &Skin::muted), cell(r.category, &Skin::ink, 500), cell(r.note, &Skin::sub),
       type, amount},
      kFlex,
      [this, entry] {
        if (auto shown = entry.lock()) {
          editEntry(shown);
        }
      },
      kTableInsets);
  row->setObjectName(QStringLiteral("personalFlow.open"));
  row->setProperty("entryId", r.entry->id);
  return row;
}

void PersonalFlow::showPreviousMonth() {
  month_ = addMonths(month_, -1);
  rebuild();
}

void PersonalFlow::showNextMonth() {
  month_ = addMonths(month_, 1);
  rebuild();
}

void PersonalFlow::addEntry() { editEntry(nullptr); }

void PersonalFlow::editEntry(const std::shared_ptr<PersonalEntry>& entry) {
  auto* editor = new EntryEditor(store_, entry);
  showPanel(this, editor, kEditorWidth).then(this, [this](std::optional<std::monostate>) {
    rebuild();
  });
}

QWidget* makePersonalFlow(AppStore& store, const PageContext&) { return new PersonalFlow(store); }

} // namespace qj
