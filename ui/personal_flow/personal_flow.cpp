/*
 * Shows one month of personal-book entries as a table, with the month's income and expense tags in
 * the top bar and the entry count and balance in the footer. The constructor builds the fixed
 * frame once (bar, table head, body, footer) and then calls rebuild, which reads fresh page data
 * for month_ from the store and refills only the parts that change. The month steps are handed a
 * pointer to month_ and the rebuild callback. A row click or the add button opens the entry editor
 * as a side panel, and the page rebuilds when that panel ends.
 */
#include "ui/personal_flow/personal_flow.h"

#include <QHBoxLayout>

#include "core/base/clock.h"
#include "core/store/store.h"
#include "ui/components/btn.h"
#include "ui/components/empty_state.h"
#include "ui/components/list_page_frame.h"
#include "ui/components/rows_or_empty.h"
#include "ui/components/table_head.h"
#include "ui/components/table_row_lite.h"
#include "ui/components/tag.h"
#include "ui/components/text_line.h"
#include "ui/overlay/panel.h"
#include "ui/personal_flow/entry_editor.h"
#include "ui/shell/page_factories.h"
#include "ui/style/style.h"

namespace qj {

namespace {
constexpr int kMonthLabelWidth = 96;
constexpr int kRowHeight = 46;
constexpr int kFooterHeight = 50;
constexpr int kEditorWidth = 520;
constexpr qreal kCellText = 13;
// Relative widths of the five columns (date, category, note, type, amount); the head and every row
// get the same list, so their columns line up.
const QList<int> kFlex{10, 14, 38, 10, 16};

// Builds one table cell: role points at a Skin colour member, read from the current skin for the
// starting colour and also handed to the TextLine.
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
  frame_ = new ListPageFrame({.footerHeight = kFooterHeight});

  // Top bar: month steps, the month's two totals, free space, the add button.
  QHBoxLayout* bar = frame_->bar();
  // addMonthSteps gets a pointer to month_ and the rebuild callback; the label it returns is the
  // one each rebuild rewrites with the month label.
  monthLabel_ =
      frame_->addMonthSteps(QStringLiteral("personalFlow"), &month_, [this] { rebuild(); },
                            {.size = 15, .labelWidth = kMonthLabelWidth});
  bar->addSpacing(16);
  // Holds only the two total tags, which rebuild deletes and makes anew each time.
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

  frame_->setHead(
      new TableHead({QStringLiteral("日期"), QStringLiteral("类别"), QStringLiteral("摘要"),
                     QStringLiteral("类型"), QStringLiteral("金额")},
                    kFlex, frame_->tableInsets()));
  body_ = new RowsOrEmpty(kRowHeight, QStringLiteral("personalFlow.rows"));
  frame_->setBody(body_);

  // Footer: the count left, the balance right.
  QHBoxLayout* footRow = frame_->footer();
  count_ = new TextLine(QString(), txt(12, col(k.muted)), &Skin::muted);
  count_->setObjectName(QStringLiteral("personalFlow.count"));
  footRow->addWidget(count_);
  footRow->addStretch(1);
  balance_ = new TextLine(QString(), txt(13, col(k.ink), 0, 0, true, 600), &Skin::ink);
  balance_->setObjectName(QStringLiteral("personalFlow.balance"));
  balance_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  footRow->addWidget(balance_);

  frame_->fillPage(this);

  // The first fill, so the page has its month, totals and rows before it is shown.
  rebuild();
}

void PersonalFlow::rebuild() {
  const Skin& k = Skin::cur();
  // data_ is replaced whole; makeRow later reads rows from it by index, so it must match what
  // body_ is told to show below.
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
  // A month with no rows gets the hint instead of a table.
  if (data_.rows.isEmpty()) {
    auto* empty = new EmptyState(QStringLiteral("inbox"), QStringLiteral("本月还没有流水"),
                                 QStringLiteral("点右上角「新增流水」，收入支出都记在这里"));
    empty->setObjectName(QStringLiteral("personalFlow.empty"));
    body_->showEmpty(empty);
  } else {
    // body_ gets the row count and a factory; the factory reads data_ when it is called, not when
    // it is handed over.
    body_->showRows(int(data_.rows.size()), [this](int i) { return makeRow(i); });
  }
}

QWidget* PersonalFlow::makeRow(int index) {
  // An index outside the rows, such as 5 when there are 5 rows, gives null instead of a row.
  if (index < 0 || index >= data_.rows.size()) {
    return nullptr;
  }
  const Skin& k = Skin::cur();
  const PersonalFlowRow& r = data_.rows[index];
  auto* type = new Tag(r.type, col(r.income ? k.green : k.muted));
  auto* amount = cell(r.amount, r.income ? &Skin::green : &Skin::ink, 600);
  // The row keeps only a weak reference: once no owner holds the entry any more, lock gives null
  // and the click does nothing.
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
      frame_->tableInsets());
  row->setObjectName(QStringLiteral("personalFlow.open"));
  // Tags the row with its entry's id as a dynamic property beside the shared personalFlow.open
  // name.
  row->setProperty("entryId", r.entry->id);
  return row;
}

void PersonalFlow::addEntry() { editEntry(nullptr); }

void PersonalFlow::editEntry(const std::shared_ptr<PersonalEntry>& entry) {
  auto* editor = new EntryEditor(store_, entry);
  // The panel's result is ignored: saved, removed or just closed, the month is rebuilt from the
  // store once the panel ends, with this as the context of the callback.
  showPanel(this, editor, kEditorWidth).then(this, [this](std::optional<std::monostate>) {
    rebuild();
  });
}

QWidget* makePersonalFlow(AppStore& store, const PageContext&) { return new PersonalFlow(store); }

} // namespace qj
