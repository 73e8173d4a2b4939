/*
 * Shows one month of vouchers as a table page: a top bar, a table head, a lazily filled body, and
 * a footer with the count and the two sums. Every change goes through rebuild: a month step, a
 * search, or the editor closing. rebuild recomputes data_ from the store with vouchersPage, then
 * pushes the labels, the pill and the rows. view_ holds the month and the query, which the bar
 * controls write and rebuild reads. Tapping a row, the add buttons and the N key all lead to
 * openVoucher, which shows the editor in a panel and rebuilds after the panel returns.
 */
#include "ui/vouchers/vouchers_page.h"

#include <QHBoxLayout>
#include <QShortcut>

#include "core/base/clock.h"
#include "core/store/store.h"
#include "ui/components/btn.h"
#include "ui/components/empty_state.h"
#include "ui/components/list_page_frame.h"
#include "ui/components/rows_or_empty.h"
#include "ui/components/search_field.h"
#include "ui/components/table_head.h"
#include "ui/components/table_row_lite.h"
#include "ui/components/text_line.h"
#include "ui/overlay/overlay_host.h"
#include "ui/overlay/panel.h"
#include "ui/shell/page_factories.h"
#include "ui/style/style.h"
#include "ui/vouchers/balance_pill.h"
#include "ui/vouchers/voucher_editor.h"
#include "ui/vouchers/voucher_row_cells.h"

namespace qj {

namespace {
constexpr int kSearchWidth = 200;
constexpr int kRowHeight = 44;
constexpr int kFooterHeight = 50;
// There are seven weights, one per head caption and per VoucherRowCells column. The same list goes
// to both the head and the cells so that their columns line up.
const QList<int> kFlex{10, 10, 30, 22, 13, 13, 8};
const QList<int> kAmountColumns{4, 5}; // 借方, 贷方

} // namespace

VouchersPage::VouchersPage(AppStore& store, QWidget* parent) : QWidget(parent), store_(store) {
  setObjectName(QStringLiteral("vouchers"));
  const Skin& k = Skin::cur();
  view_.month = initialVoucherMonth(store_, Clock::now());
  frame_ = new ListPageFrame({.footerHeight = kFooterHeight});

  // Top bar: month steps, search, free space, the pill and the add button.
  QHBoxLayout* bar = frame_->bar();
  // addMonthSteps receives the address of view_.month and changes it in place. Its callback
  // rebuilds with the rows scrolled to the top.
  month_ = frame_->addMonthSteps(QStringLiteral("vouchers"), &view_.month,
                                 [this] { rebuild(RowsAt::top); });
  bar->addSpacing(16);
  search_ = new SearchField(QStringLiteral("摘要 / 凭证号"),
                            [this](const QString& q) { searchVouchers(q); });
  search_->setObjectName(QStringLiteral("vouchers.search"));
  search_->setFixedWidth(kSearchWidth);
  bar->addWidget(search_);
  bar->addStretch(1);
  pill_ = new BalancePill;
  pill_->setObjectName(QStringLiteral("vouchers.balance"));
  bar->addWidget(pill_);
  bar->addSpacing(10);
  auto* add = new Btn({.label = QStringLiteral("新增凭证"),
                       .icon = QStringLiteral("add"),
                       .onTap = [this] { addVoucher(); },
                       .primary = true});
  add->setObjectName(QStringLiteral("vouchers.add"));
  bar->addWidget(add);

  frame_->setHead(
      new TableHead({QStringLiteral("日期"), QStringLiteral("凭证号"), QStringLiteral("摘要"),
                     QStringLiteral("科目"), QStringLiteral("借方"), QStringLiteral("贷方"),
                     QStringLiteral("状态")},
                    kFlex, frame_->tableInsets(), kAmountColumns));
  body_ = new RowsOrEmpty(kRowHeight, QStringLiteral("vouchers.rows"));
  frame_->setBody(body_);

  // Footer: the count left, the sums right.
  QHBoxLayout* footRow = frame_->footer();
  count_ = new TextLine(QString(), txt(12, col(k.muted)), &Skin::muted);
  count_->setObjectName(QStringLiteral("vouchers.count"));
  footRow->addWidget(count_);
  footRow->addStretch(1);
  // Adds a muted caption and an empty value line, then returns the value line for rebuild to fill.
  const auto sum = [&](const QString& caption, const char* name) {
    footRow->addWidget(new TextLine(caption, txt(12, col(k.muted)), &Skin::muted));
    auto* value = new TextLine(QString(), txt(13, col(k.ink), 0, 0, true, 600), &Skin::ink);
    value->setObjectName(QLatin1String(name));
    footRow->addWidget(value);
    return value;
  };
  debitTotal_ = sum(QStringLiteral("借方合计 "), "vouchers.debitTotal");
  footRow->addSpacing(22);
  creditTotal_ = sum(QStringLiteral("贷方合计 "), "vouchers.creditTotal");

  // Called only after the bar, head, body and footer are all built.
  frame_->fillPage(this);

  // The empty state's hint names this key. It works wherever the focus is while the list is
  // shown (a text field keeps the letter), but not under a panel or dialog.
  auto* key = new QShortcut(QKeySequence(Qt::Key_N), this);
  key->setContext(Qt::WindowShortcut);
  connect(key, &QShortcut::activated, this, [this] {
    // With any modal open the key is ignored, so a second editor cannot open on top of a panel.
    if (OverlayHost::of(this)->modals().isEmpty()) {
      addVoucher();
    }
  });

  // Must run after every widget that rebuild writes to exists. The default RowsAt::kept applies
  // here.
  rebuild();
}

void VouchersPage::rebuild(RowsAt at) {
  // data_ is replaced as a whole. The row factory reads data_ by index when each row is built, so
  // rows built lazily later see the current data.
  data_ = vouchersPage(store_, view_);
  month_->setText(data_.monthLabel);
  pill_->setBalanced(data_.balanced);
  count_->setText(data_.count);
  debitTotal_->setText(data_.debitTotal);
  creditTotal_->setText(data_.creditTotal);
  // Whether the page is empty is decided by data_.list, while the number of rows comes from
  // data_.rows, which holds one entry per voucher line.
  if (data_.list.isEmpty()) {
    body_->showEmpty(makeEmptyState());
  } else {
    body_->showRows(
        int(data_.rows.size()), [this](int i) { return makeRow(i); }, at);
  }
}

QWidget* VouchersPage::makeEmptyState() {
  auto* add = new Btn({.label = QStringLiteral("新增凭证"),
                       .icon = QStringLiteral("add"),
                       .onTap = [this] { addVoucher(); },
                       .small = true});
  add->setObjectName(QStringLiteral("vouchers.emptyAdd"));
  auto* empty = new EmptyState(QStringLiteral("receipt"), data_.emptyTitle,
                               QStringLiteral("快捷键 N 新建"), add);
  empty->setObjectName(QStringLiteral("vouchers.empty"));
  return empty;
}

QWidget* VouchersPage::makeRow(int index) {
  // An index outside data_.rows yields no row.
  if (index < 0 || index >= data_.rows.size()) {
    return nullptr;
  }
  const std::shared_ptr<Voucher>& v = data_.rows[index].voucher;
  // The row keeps only a weak reference. If every owner of the voucher has released it by the time
  // of the tap, lock fails and nothing opens.
  std::weak_ptr<Voucher> voucher = v;
  // A single cell widget with weight 1 fills the whole row.
  auto* row = new TableRowLite(
      {new VoucherRowCells(voucherRowText(data_, index), kFlex)}, {1},
      [this, voucher] {
        if (auto shown = voucher.lock()) {
          openVoucher(shown, false);
        }
      },
      frame_->tableInsets());
  row->setObjectName(QStringLiteral("vouchers.open"));
  // These properties record which voucher and which of its lines the row shows.
  row->setProperty("voucherId", v->id);
  row->setProperty("line", data_.rows[index].line);
  return row;
}

void VouchersPage::searchVouchers(const QString& query) {
  view_.query = query;
  rebuild(RowsAt::top);
}

void VouchersPage::addVoucher() {
  // The draft's date is derived from the month being viewed and the current time. isNew is true.
  openVoucher(store_.createDraft(defaultVoucherDate(view_.month, Clock::now())), true);
}

void VouchersPage::openVoucher(const std::shared_ptr<Voucher>& voucher, bool isNew) {
  if (!voucher) {
    return;
  }
  auto* editor = new VoucherEditor(store_, voucher, isNew);
  // The page rebuilds whatever result the panel gives. Using the default RowsAt::kept keeps the
  // list's scroll position.
  showPanel(this, editor).then(this, [this](std::optional<std::monostate>) { rebuild(); });
}

// The PageContext is not used.
QWidget* makeVouchersPage(AppStore& store, const PageContext&) { return new VouchersPage(store); }

} // namespace qj
