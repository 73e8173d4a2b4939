/*
 * Builds the ledgers page: a bar with three tabs, month steps and an export button above a body
 * that is thrown away and rebuilt on every change of tab, month or account. rebuild() gets data_
 * from ledgerPage() for view_, writes the account it settled on back into view_, then deletes the
 * old body and builds the trial balance, detail ledger or general ledger widget. Rows are made
 * lazily by index from data_, so each row maker checks its index against the current data_. rows_
 * is reset on every rebuild and set only by a tab that builds a table.
 */
#include "ui/ledger/ledger_page.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/base/clock.h"
#include "core/base/tokens.h"
#include "core/pages/vouchers_page.h"
#include "core/xlsx/exporter.h"
#include "ui/components/bare_column.h"
#include "ui/components/btn.h"
#include "ui/components/empty_state.h"
#include "ui/components/lazy_rows.h"
#include "ui/components/ledger_cells.h"
#include "ui/components/list_page_frame.h"
#include "ui/components/segmented.h"
#include "ui/components/table_row_lite.h"
#include "ui/components/text_line.h"
#include "ui/ledger/ledger_account_cell.h"
#include "ui/overlay/file_outcome.h"
#include "ui/shell/page_factories.h"
#include "ui/style/style.h"

namespace qj {

namespace {
constexpr ListPageLook kLook{};
constexpr int kHeadHeight = kLook.headHeight; // the tabs' own heads
constexpr int kRowHeight = 40;
constexpr int kFooterHeight = 46;
constexpr int kAccountColumn = 214;
constexpr int kDetailHeaderHeight = 52;
// One weight per column, matching the eight, seven and eight head labels; the trial's 26 of 108
// gives the account name about a quarter of the width.
const QList<int> kTrialFlex{10, 26, 12, 12, 12, 12, 12, 12};
const QList<int> kDetailFlex{10, 10, 34, 13, 13, 8, 16};
const QList<int> kGeneralFlex{10, 26, 10, 14, 14, 14, 10, 14};
constexpr QMargins kTableInsets = kLook.tableInsets();

// Amount cells align right; footers pass weight 600, detail balances 500 and general closing
// balances 600.
LedgerCell amount(const QString& text, int weight = 400) {
  return {.text = text, .weight = weight, .right = true};
}
LedgerCell muted(const QString& text) { return {.text = text, .role = &Skin::muted}; }

// Each row is a single LedgerCells stretched inside the shared table insets, so its columns line
// up with a head built from the same flex and insets.
QWidget* tableRow(QList<LedgerCell> cells, const QList<int>& flex) {
  return new TableRowLite({new LedgerCells(std::move(cells), flex)}, {1}, nullptr, kTableInsets);
}

// amounts lists the column indexes that hold amounts, such as 2 to 7 for the trial balance. The
// head's height is forced to the frame look's head height.
QWidget* head(const QStringList& labels, const QList<int>& flex, const QList<int>& amounts) {
  QWidget* h = makeLedgerHead(labels, flex, amounts, kTableInsets);
  h->setFixedHeight(kHeadHeight);
  return h;
}

// The 214-pixel account list's right border.
class AccountColumn : public QWidget {
public:
  // Its width is fixed, and it draws a 1-px rule down its right edge. The account list's right
  // margin of 1 keeps the list off that rule.
  AccountColumn() { setFixedWidth(kAccountColumn); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(QRectF(width() - 1, 0, 1, height()), col(Skin::cur().line));
  }
};

} // namespace

LedgerPage::LedgerPage(AppStore& store, const AppServices& services, QWidget* parent)
    : QWidget(parent), store_(store), desktop_(services.desktop) {
  setObjectName(QStringLiteral("ledger"));
  // The starting month comes from initialVoucherMonth for the current clock time.
  view_.month = initialVoucherMonth(store_, Clock::now());
  frame_ = new ListPageFrame;

  // Top bar: the tabs, free space, the month steps and the export.
  QHBoxLayout* bar = frame_->bar();
  tabs_ = new Segmented(
      {QStringLiteral("科目余额表"), QStringLiteral("明细账"), QStringLiteral("总账")}, view_.tab,
      [this](int tab) { showTab(tab); });
  tabs_->setObjectName(QStringLiteral("ledger.tabs"));
  bar->addWidget(tabs_);
  bar->addStretch(1);
  // The steps change view_.month in place and then rebuild, and rebuild refreshes the returned
  // label from data_.monthLabel.
  month_ = frame_->addMonthSteps(QStringLiteral("ledger"), &view_.month, [this] { rebuild(); });
  bar->addSpacing(14);
  auto* exportButton = new Btn({.label = QStringLiteral("导出"),
                                .icon = QStringLiteral("download"),
                                .onTap = [this] { exportBook(); },
                                .small = true});
  exportButton->setObjectName(QStringLiteral("ledger.export"));
  bar->addWidget(exportButton);

  // Each tab brings its own head (and footer).
  auto* holder = new QWidget;
  // Every rebuild adds its new body to bodyColumn_.
  bodyColumn_ = bareColumn(holder);
  frame_->setBody(holder);

  frame_->fillPage(this);

  // This runs last because rebuild uses month_, bodyColumn_ and tabs_, which must exist first.
  rebuild();
}

void LedgerPage::rebuild() {
  data_ = ledgerPage(store_, view_);
  // Writing it back makes later rebuilds ask for the account actually shown.
  view_.account = data_.account; // a fallback to the first candidate is kept
  month_->setText(data_.monthLabel);
  // rows_ is cleared before the body is deleted, because the old table is a child of that body. A
  // tab that builds no table leaves it null.
  rows_ = nullptr;
  // On the first call body_ is null, and deleting null does nothing.
  delete body_;
  switch (view_.tab) {
  case ledgerTab::detail:
    body_ = makeDetail();
    break;
  case ledgerTab::general:
    body_ = makeGeneral();
    break;
  // Any other tab value, trial included, builds the trial balance.
  default:
    body_ = makeTrial();
    break;
  }
  bodyColumn_->addWidget(body_);
  body_->show(); // now, not on the layout's next turn
}

QWidget* LedgerPage::makeTrial() {
  auto* view = new QWidget;
  view->setObjectName(QStringLiteral("ledger.trial"));
  auto* column = bareColumn(view);
  column->addWidget(
      head({QStringLiteral("编码"), QStringLiteral("科目"), QStringLiteral("期初借方"),
            QStringLiteral("期初贷方"), QStringLiteral("本期借方"), QStringLiteral("本期贷方"),
            QStringLiteral("期末借方"), QStringLiteral("期末贷方")},
           kTrialFlex, {2, 3, 4, 5, 6, 7}));
  // Without trial rows an empty state takes the table's space, but the head and footer are still
  // built.
  if (data_.trialRows.isEmpty()) {
    auto* empty = new EmptyState(QStringLiteral("inbox"), QStringLiteral("本期没有发生额"),
                                 QStringLiteral("录入凭证后自动生成账簿"));
    empty->setObjectName(QStringLiteral("ledger.empty"));
    column->addWidget(empty, 1);
  } else {
    rows_ = new LazyRows(kRowHeight);
    rows_->setObjectName(QStringLiteral("ledger.rows"));
    rows_->setRows(int(data_.trialRows.size()), [this](int i) { return makeTrialRow(i); });
    column->addWidget(rows_, 1);
  }
  // Two empty cells stand under code and name, then one bold amount per footer string, so the
  // footer lines up with kTrialFlex.
  QList<LedgerCell> sums{{}, {}};
  for (const QString& s : data_.trialFooter) {
    sums << amount(s, 600);
  }
  auto* cells = new LedgerCells(sums, kTrialFlex);
  cells->setObjectName(QStringLiteral("ledger.footer"));
  frame_->addFooter(column, kFooterHeight)->addWidget(cells);
  return view;
}

QWidget* LedgerPage::makeTrialRow(int index) {
  // Indexes outside data_ get nullptr instead of a row.
  if (index < 0 || index >= data_.trialRows.size()) {
    return nullptr;
  }
  const TrialRow& r = data_.trialRows[index];
  // Parent accounts' names are drawn at weight 600, other accounts at 400.
  QList<LedgerCell> cells{muted(r.code), {.text = r.name, .weight = r.parent ? 600 : 400}};
  for (const QString& a : r.amounts) {
    cells << amount(a);
  }
  QWidget* row = tableRow(std::move(cells), kTrialFlex);
  row->setObjectName(QStringLiteral("ledger.row"));
  row->setProperty("code", r.code);
  return row;
}

QWidget* LedgerPage::makeDetail() {
  // With no candidate accounts the whole tab is one empty state with no account list, head or
  // table, and rows_ stays null.
  if (data_.candidates.isEmpty()) {
    auto* empty = new EmptyState(QStringLiteral("inbox"), QStringLiteral("本期没有发生额的科目"),
                                 QStringLiteral("先录入凭证"));
    empty->setObjectName(QStringLiteral("ledger.empty"));
    return empty;
  }
  const Skin& k = Skin::cur();
  auto* view = new QWidget;
  view->setObjectName(QStringLiteral("ledger.detail"));
  auto* split = new QHBoxLayout(view);
  split->setContentsMargins(0, 0, 0, 0);
  split->setSpacing(0);

  auto* accounts = new AccountColumn;
  auto* accountColumn = bareColumn(accounts);
  accountColumn->setContentsMargins(0, 6, 1, 6);
  auto* list = new LazyRows(LedgerAccountCell::kHeight);
  list->setObjectName(QStringLiteral("ledger.accounts"));
  // Each cell is marked selected by comparing its code with data_.account. The code is copied into
  // the tap callback because data_ is replaced by the rebuild that the tap triggers.
  list->setRows(int(data_.candidates.size()), [this](int i) -> QWidget* {
    if (i < 0 || i >= data_.candidates.size()) {
      return nullptr;
    }
    const DetailAccount& a = data_.candidates[i];
    const QString code = a.code;
    return new LedgerAccountCell(a.code, a.name, a.code == data_.account,
                                 [this, code] { selectAccount(code); });
  });
  accountColumn->addWidget(list);
  split->addWidget(accounts);

  auto* right = new QWidget;
  auto* column = bareColumn(right);
  auto* header = new QWidget;
  header->setFixedHeight(kDetailHeaderHeight);
  auto* headRow = new QHBoxLayout(header);
  headRow->setContentsMargins(kTableInsets);
  headRow->setSpacing(14);
  auto* title = new TextLine(data_.accountTitle, txt(13, col(k.ink), 0, 0, true, 600), &Skin::ink);
  title->setObjectName(QStringLiteral("ledger.accountTitle"));
  headRow->addWidget(title);
  auto* opening = new TextLine(data_.openingText, txt(12, col(k.muted)), &Skin::muted);
  opening->setObjectName(QStringLiteral("ledger.opening"));
  headRow->addWidget(opening);
  headRow->addStretch(1);
  auto* closing =
      new TextLine(data_.closingText, txt(12.5, col(k.ink), 0, 0, true, 600), &Skin::ink);
  closing->setObjectName(QStringLiteral("ledger.closing"));
  headRow->addWidget(closing);
  column->addWidget(header);
  column->addWidget(head({QStringLiteral("日期"), QStringLiteral("凭证"), QStringLiteral("摘要"),
                          QStringLiteral("借方"), QStringLiteral("贷方"), QStringLiteral("方向"),
                          QStringLiteral("余额")},
                         kDetailFlex, {3, 4, 6}));
  if (data_.entries.isEmpty()) {
    auto* empty = new EmptyState(QStringLiteral("inbox"), QStringLiteral("本期无发生额"));
    empty->setObjectName(QStringLiteral("ledger.noEntries"));
    column->addWidget(empty, 1);
  } else {
    rows_ = new LazyRows(kRowHeight);
    rows_->setObjectName(QStringLiteral("ledger.rows"));
    rows_->setRows(int(data_.entries.size()), [this](int i) { return makeEntryRow(i); });
    column->addWidget(rows_, 1);
  }
  split->addWidget(right, 1);
  return view;
}

QWidget* LedgerPage::makeEntryRow(int index) {
  if (index < 0 || index >= data_.entries.size()) {
    return nullptr;
  }
  // detailEntryText formats entry index of data_ into the texts of the seven columns.
  const DetailEntryText e = detailEntryText(data_, index);
  QWidget* row = tableRow({muted(e.date),
                           muted(e.code),
                           {.text = e.summary},
                           amount(e.debit),
                           amount(e.credit),
                           {.text = e.direction},
                           amount(e.balance, 500)},
                          kDetailFlex);
  row->setObjectName(QStringLiteral("ledger.row"));
  // Each entry row carries its voucher's id as the "voucherId" property.
  row->setProperty("voucherId", data_.entries[index].voucher->id);
  return row;
}

QWidget* LedgerPage::makeGeneral() {
  auto* view = new QWidget;
  view->setObjectName(QStringLiteral("ledger.general"));
  auto* column = bareColumn(view);
  column->addWidget(
      head({QStringLiteral("编码"), QStringLiteral("科目"), QStringLiteral("期初方向"),
            QStringLiteral("期初余额"), QStringLiteral("本期借方"), QStringLiteral("本期贷方"),
            QStringLiteral("期末方向"), QStringLiteral("期末余额")},
           kGeneralFlex, {3, 4, 5, 7}));
  // Unlike the other tabs, the general ledger always builds its table, even with no rows, and
  // shows no empty state.
  rows_ = new LazyRows(kRowHeight);
  rows_->setObjectName(QStringLiteral("ledger.rows"));
  rows_->setRows(int(data_.generalRows.size()), [this](int i) { return makeGeneralRow(i); });
  column->addWidget(rows_, 1);
  return view;
}

QWidget* LedgerPage::makeGeneralRow(int index) {
  if (index < 0 || index >= data_.generalRows.size()) {
    return nullptr;
  }
  const GeneralRow& r = data_.generalRows[index];
  QWidget* row = tableRow({muted(r.code),
                           {.text = r.name},
                           {.text = r.openDirection},
                           amount(r.openBalance),
                           amount(r.periodDr),
                           amount(r.periodCr),
                           {.text = r.closeDirection},
                           amount(r.closeBalance, 600)},
                          kGeneralFlex);
  row->setObjectName(QStringLiteral("ledger.row"));
  row->setProperty("code", r.code);
  return row;
}

void LedgerPage::showTab(int tab) {
  // Out-of-range tabs are ignored, leaving view_ and the tab bar unchanged.
  if (tab < ledgerTab::trial || tab > ledgerTab::general) {
    return;
  }
  view_.tab = tab;
  tabs_->setSelected(tab);
  rebuild();
}

// Choosing an account rebuilds the whole body, the account list included.
void LedgerPage::selectAccount(const QString& code) {
  view_.account = code;
  rebuild();
}

void LedgerPage::exportBook() {
  // The trial balance of the shown month, whichever tab is open.
  reportFileOutcome(
      this, Exporter::trialBalanceBook(store_, view_.month, monthEnd(view_.month)),
      {QStringLiteral("已导出科目余额表"), QStringLiteral("导出失败："), OpenAfter::folderOfFile},
      desktop_);
}

// Page factory: a ledger page with the context's services and no parent.
QWidget* makeLedgerPage(AppStore& store, const PageContext& context) {
  return new LedgerPage(store, context.services);
}

} // namespace qj
