/*
 * Shows one month's financial statement in a list-page frame. The toolbar holds the statement
 * tabs, the month steps, an optional tag and the export button; the body is a CrossFade that
 * receives each newly built statement view. view_ holds the chosen tab and month, and every change
 * to either ends in rebuild, which recomputes data_ through reportsPage and hands a new view to
 * the cross-fade. When the data asks for a tag, the layout is the balance sheet's two lazily built
 * columns; otherwise it is one flat ledger list.
 */
#include "ui/reports/reports_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/base/clock.h"
#include "core/pages/vouchers_page.h"
#include "core/xlsx/exporter.h"
#include "ui/components/bare_column.h"
#include "ui/components/btn.h"
#include "ui/components/lazy_rows.h"
#include "ui/components/ledger_cells.h"
#include "ui/components/list_page_frame.h"
#include "ui/components/segmented.h"
#include "ui/components/table_row_lite.h"
#include "ui/components/tag.h"
#include "ui/components/text_line.h"
#include "ui/components/thin_divider.h"
#include "ui/components/v_rule.h"
#include "ui/overlay/file_outcome.h"
#include "ui/reports/cross_fade.h"
#include "ui/reports/statement_row.h"
#include "ui/shell/page_factories.h"
#include "ui/style/style.h"

namespace qj {

namespace {
constexpr ListPageLook kLook{};
constexpr int kColumnHeadHeight = 44;
constexpr int kHeadHeight = kLook.headHeight; // the flat statements' head
constexpr int kFlatRowHeight = 40;
constexpr qreal kFlatIndent = 18;
constexpr qreal kFlatIndentStep = 12;
// Relative widths of the flat statements' label, amount and second-amount columns, shared by the
// head and each row so that they line up.
const QList<int> kFlatFlex{50, 25, 25};
constexpr QMargins kTableInsets = kLook.tableInsets();

} // namespace

ReportsPage::ReportsPage(AppStore& store, const AppServices& services, QWidget* parent)
    : QWidget(parent), store_(store), desktop_(services.desktop) {
  setObjectName(QStringLiteral("reports"));
  // The month shown first is derived from the store and the current time.
  view_.month = initialVoucherMonth(store_, Clock::now());
  frame_ = new ListPageFrame;

  // Toolbar: the statements, the month steps, the tag and the export.
  QHBoxLayout* bar = frame_->bar();
  tabs_ = new Segmented(
      {QStringLiteral("资产负债表"), QStringLiteral("利润表"), QStringLiteral("现金流量表")},
      view_.tab, [this](int tab) { showTab(tab); });
  tabs_->setObjectName(QStringLiteral("reports.tabs"));
  bar->addWidget(tabs_);
  bar->addSpacing(16);
  month_ = frame_->addMonthSteps(QStringLiteral("reports"), &view_.month, [this] { rebuild(); });
  bar->addStretch(1);
  // An empty slot before the export button; rebuild adds and removes the tag here.
  tagSlot_ = new QHBoxLayout;
  tagSlot_->setContentsMargins(0, 0, 10, 0);
  bar->addLayout(tagSlot_);
  auto* exportButton = new Btn({.label = QStringLiteral("导出 Excel"),
                                .icon = QStringLiteral("download"),
                                .onTap = [this] { exportStatement(); },
                                .small = true});
  exportButton->setObjectName(QStringLiteral("reports.export"));
  bar->addWidget(exportButton);

  // Each statement brings its own heads.
  reveal_ = new CrossFade;
  reveal_->setObjectName(QStringLiteral("reports.reveal"));
  frame_->setBody(reveal_);

  frame_->fillPage(this);

  rebuild();
}

void ReportsPage::rebuild() {
  data_ = reportsPage(store_, view_);
  month_->setText(data_.monthLabel);
  // The old tag is deleted on every rebuild, and a new one is made only when the data shows one,
  // so tag() is null whenever showTag is false.
  delete tag_;
  tag_ = nullptr;
  if (data_.showTag) {
    const Skin& k = Skin::cur();
    tag_ = new Tag(data_.tagText, col(data_.tagOk ? k.green : k.red));
    tag_->setObjectName(QStringLiteral("reports.tag"));
    tagSlot_->addWidget(tag_);
  }
  // The tag flag also picks the layout: with it the two-column balance sheet, without it the flat
  // list.
  reveal_->setView(data_.showTag ? makeBalanceSheet() : makeFlat());
}

QWidget* ReportsPage::makeBalanceSheet() {
  auto* view = new QWidget;
  view->setObjectName(QStringLiteral("reports.balanceSheet"));
  auto* split = new QHBoxLayout(view);
  split->setContentsMargins(0, 0, 0, 0);
  split->setSpacing(0);
  split->addWidget(makeColumn(QStringLiteral("资产"), data_.left, "reports.assets"), 1);
  split->addWidget(new VRule(1)); // between the balance sheet's two columns
  split->addWidget(
      makeColumn(QStringLiteral("负债和所有者权益"), data_.right, "reports.liabilities"), 1);
  return view;
}

QWidget* ReportsPage::makeColumn(const QString& title, const QList<StatementLine>& lines,
                                 const char* name) {
  const Skin& k = Skin::cur();
  auto* part = new QWidget;
  part->setObjectName(QLatin1String(name));
  auto* column = bareColumn(part);
  auto* heading = new QWidget;
  heading->setFixedHeight(kColumnHeadHeight);
  auto* row = new QHBoxLayout(heading);
  row->setContentsMargins(kTableInsets);
  row->addWidget(new TextLine(title, txt(13, col(k.ink), 0, 0, true, 600), &Skin::ink));
  row->addStretch(1);
  row->addWidget(new TextLine(QStringLiteral("期末 / 年初"), txt(11, col(k.muted)), &Skin::muted));
  column->addWidget(heading);
  column->addWidget(new ThinDivider(1));
  auto* list = new LazyRows(StatementRow::kHeight);
  // The row factory captures its own copy of the lines, so rows built later while scrolling do not
  // depend on data_ after the next rebuild; an index out of range yields no row.
  list->setRows(int(lines.size()), [lines](int i) -> QWidget* {
    return i >= 0 && i < lines.size() ? new StatementRow(lines[i]) : nullptr;
  });
  column->addWidget(list, 1);
  return part;
}

QWidget* ReportsPage::makeFlat() {
  auto* view = new QWidget;
  view->setObjectName(QStringLiteral("reports.flat"));
  auto* column = bareColumn(view);
  QWidget* head = makeLedgerHead(data_.header, kFlatFlex, {1, 2}, kTableInsets);
  head->setFixedHeight(kHeadHeight);
  column->addWidget(head);
  auto* list = new LazyRows(kFlatRowHeight);
  list->setObjectName(QStringLiteral("reports.rows"));
  // The rows and the second-amount flag are copied out for the same reason: the factory lives on
  // after this call returns.
  const QList<StatementLine> lines = data_.rows;
  const bool second = data_.secondAmount;
  list->setRows(int(lines.size()), [lines, second](int i) -> QWidget* {
    if (i < 0 || i >= lines.size()) {
      return nullptr;
    }
    const StatementLine& l = lines[i];
    // The label indent starts at 18 and grows by 12 per level, so a line at indent 2 sits 18 + 24
    // = 42 pixels in. Bold lines get the ink colour and weight 600, and totals get a weight-700
    // amount.
    QList<LedgerCell> cells{{.text = l.label,
                             .role = l.bold ? &Skin::ink : &Skin::sub,
                             .weight = l.bold ? 600 : 400,
                             .indent = kFlatIndent + kFlatIndentStep * l.indent},
                            {.text = l.amount, .weight = l.total ? 700 : 400, .right = true}};
    // The third, muted amount cell is added only when the statement has a second amount column.
    if (second) {
      cells << LedgerCell{.text = l.amount2, .role = &Skin::muted, .right = true};
    }
    auto* row = new TableRowLite({new LedgerCells(std::move(cells), kFlatFlex)}, {1}, nullptr,
                                 kTableInsets);
    row->setObjectName(QStringLiteral("reports.line"));
    return row;
  });
  column->addWidget(list, 1);
  return view;
}

void ReportsPage::showTab(int tab) {
  // A tab outside the three statements is ignored, and the view and selection stay as they were.
  if (tab < reportTab::balanceSheet || tab > reportTab::cashFlow) {
    return;
  }
  view_.tab = tab;
  tabs_->setSelected(tab);
  rebuild();
}

void ReportsPage::exportStatement() {
  // Exports the statement and period computed by the last rebuild, so the file matches what is on
  // screen; whether a folder is opened afterwards goes through desktop_, which may be null.
  reportFileOutcome(
      this, Exporter::statement(store_, data_.statement, data_.periodKey),
      {QStringLiteral("报表已导出"), QStringLiteral("导出失败："), OpenAfter::folderOfFile},
      desktop_);
}

QWidget* makeReportsPage(AppStore& store, const PageContext& context) {
  return new ReportsPage(store, context.services);
}

} // namespace qj
