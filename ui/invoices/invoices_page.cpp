/*
 * Builds the invoices page: four stat cards over a list frame with tabs, search, export and add
 * buttons, a table head, rows and a footer note. Everything shown comes from data_, which rebuild
 * recomputes with invoicesPage from the store and view_. Switching tabs, searching, making a
 * voucher and closing any editor panel all end in rebuild, which refreshes the cards, the arrow,
 * the note and the rows. Rows hold only weak pointers to their invoices, and the editor works on
 * the store's own records.
 */
#include "ui/invoices/invoices_page.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/base/clock.h"
#include "core/store/store.h"
#include "core/xlsx/exporter.h"
#include "ui/components/bare_column.h"
#include "ui/components/btn.h"
#include "ui/components/empty_state.h"
#include "ui/components/glass.h"
#include "ui/components/list_page_frame.h"
#include "ui/components/rows_or_empty.h"
#include "ui/components/search_field.h"
#include "ui/components/segmented.h"
#include "ui/components/table_head.h"
#include "ui/components/table_row_lite.h"
#include "ui/components/text_line.h"
#include "ui/invoices/invoice_editor.h"
#include "ui/invoices/invoice_row_cells.h"
#include "ui/invoices/invoice_stat_card.h"
#include "ui/overlay/file_outcome.h"
#include "ui/overlay/panel.h"
#include "ui/overlay/toast.h"
#include "ui/shell/page_factories.h"
#include "ui/style/style.h"

namespace qj {

namespace {
constexpr qreal kCardRadius = 20;
constexpr qreal kCardBlur = ListPageLook{}.blur; // as frosted as the list's panel
constexpr int kCardGap = 14;
constexpr int kSearchWidth = 190;
constexpr int kSearchHeight = 32;
constexpr int kRowHeight = 46;
constexpr int kNoteHeight = 44;
constexpr qreal kArrow = 12;
// Nine column weights shared by the head and every row's cells so their columns line up;
// kAmountColumns names the same columns 3, 5 and 6 that InvoiceRowCells right-aligns.
const QList<int> kFlex{9, 17, 24, 11, 7, 10, 11, 8, 9};
const QList<int> kAmountColumns{3, 5, 6}; // 金额, 税额, 价税合计
constexpr Argb kSalesMark = fixed::pink;
constexpr Argb kPurchaseMark = fixed::blue;

// The arrow in front of the note: up in pink for sales, down in blue for purchases.
class NoteArrow : public QWidget {
public:
  NoteArrow() { setFixedSize(int(kArrow) + 2, int(kArrow) + 2); }
  bool up = true;

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(col(up ? kSalesMark : kPurchaseMark), 1.6, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    const qreal cx = width() / 2.0;
    // With kArrow at 12 the widget is 14 square; the shaft runs from 1.5 to 12.5, and each wing
    // reaches 3.84 sideways and 3.84 back from the tip.
    const qreal top = 1.5, bottom = height() - 1.5, wing = kArrow * 0.32;
    p.drawLine(QPointF(cx, top), QPointF(cx, bottom));
    const qreal tip = up ? top : bottom;
    const qreal back = up ? tip + wing : tip - wing;
    p.drawLine(QPointF(cx, tip), QPointF(cx - wing, back));
    p.drawLine(QPointF(cx, tip), QPointF(cx + wing, back));
  }
};
} // namespace

InvoicesPage::InvoicesPage(AppStore& store, const AppServices& services, QWidget* parent)
    : QWidget(parent), store_(store), desktop_(services.desktop) {
  setObjectName(QStringLiteral("invoices"));
  const Skin& k = Skin::cur();

  auto* outer = bareColumn(this, kCardGap); // the frame keeps the page area's margins

  // Four cards of equal share.
  auto* cardRow = new QHBoxLayout;
  cardRow->setSpacing(kCardGap);
  const auto card = [&](const QString& caption, Argb dot, Argb Skin::*role, const char* name) {
    auto* c = new InvoiceStatCard(caption, dot, role);
    c->setObjectName(QLatin1String(name));
    cards_.append(c);
    cardRow->addWidget(new Glass({.radius = kCardRadius, .blur = kCardBlur}, c), 1);
  };
  card(QStringLiteral("价税合计"), fixed::pink, nullptr, "invoices.totalCard");
  card(QStringLiteral("不含税金额"), fixed::blue, nullptr, "invoices.amountCard");
  card(QStringLiteral("税额"), fixed::purple, nullptr, "invoices.taxCard");
  // The pending card has no fixed colour and takes Skin::amber at paint time.
  card(QStringLiteral("待处理"), 0, &Skin::amber, "invoices.pendingCard");
  outer->addLayout(cardRow);

  frame_ = new ListPageFrame({.footerHeight = kNoteHeight});
  QHBoxLayout* bar = frame_->bar();
  // The tabs start at view_.tab; rebuild sets the selection again after each change.
  tabs_ = new Segmented({QStringLiteral("销项发票"), QStringLiteral("进项发票")}, view_.tab,
                        [this](int i) { showTab(i); });
  tabs_->setObjectName(QStringLiteral("invoices.tab"));
  bar->addWidget(tabs_);
  bar->addSpacing(14);
  search_ = new SearchField(QStringLiteral("发票号 / 对方单位"),
                            [this](const QString& q) { searchInvoices(q); });
  search_->setObjectName(QStringLiteral("invoices.search"));
  search_->setFixedSize(kSearchWidth, kSearchHeight);
  bar->addWidget(search_);
  bar->addStretch(1);
  auto* exportBtn = new Btn({.label = QStringLiteral("导出台账"),
                             .icon = QStringLiteral("download"),
                             .onTap = [this] { exportBook(); },
                             .small = true});
  exportBtn->setObjectName(QStringLiteral("invoices.export"));
  bar->addWidget(exportBtn);
  bar->addSpacing(8);
  auto* add = new Btn({.label = QStringLiteral("新增发票"),
                       .icon = QStringLiteral("add"),
                       .onTap = [this] { addInvoice(); },
                       .primary = true,
                       .small = true});
  add->setObjectName(QStringLiteral("invoices.add"));
  bar->addWidget(add);

  frame_->setHead(
      new TableHead({QStringLiteral("日期"), QStringLiteral("发票号码"), QStringLiteral("对方单位"),
                     QStringLiteral("金额"), QStringLiteral("税率"), QStringLiteral("税额"),
                     QStringLiteral("价税合计"), QStringLiteral("状态"), QString()},
                    kFlex, frame_->tableInsets(), kAmountColumns));
  body_ = new RowsOrEmpty(kRowHeight, QStringLiteral("invoices.rows"));
  frame_->setBody(body_);

  // The note line in the footer's place.
  QHBoxLayout* noteRow = frame_->footer();
  noteRow->setSpacing(6);
  noteArrow_ = new NoteArrow;
  noteRow->addWidget(noteArrow_);
  note_ = new TextLine(QString(), txt(11.5, col(k.muted)), &Skin::muted);
  note_->setObjectName(QStringLiteral("invoices.note"));
  noteRow->addWidget(note_);
  noteRow->addStretch(1);

  outer->addWidget(frame_, 1);

  rebuild();
}

void InvoicesPage::rebuild() {
  data_ = invoicesPage(store_, view_);
  tabs_->setSelected(view_.tab);
  // cards_ holds the cards in the order they were made: total, amount, tax, pending.
  cards_[0]->setTexts(data_.totalText, data_.count);
  cards_[1]->setTexts(data_.amountText, QStringLiteral("计税基础"));
  cards_[2]->setTexts(data_.taxText, data_.taxCaption);
  cards_[3]->setTexts(data_.pendingText, data_.pendingCaption);
  // noteArrow_ is always the NoteArrow made in the constructor; it points up for output invoices
  // and down otherwise.
  static_cast<NoteArrow*>(noteArrow_)->up = data_.dir == InvoiceDir::output;
  noteArrow_->update();
  note_->setText(data_.note);
  if (data_.list.isEmpty()) {
    body_->showEmpty(makeEmptyState());
  } else {
    // showRows gets the row count and makeRow, which builds the row for each index.
    body_->showRows(int(data_.list.size()), [this](int i) { return makeRow(i); });
  }
}

QWidget* InvoicesPage::makeEmptyState() {
  auto* add = new Btn({.label = QStringLiteral("新增发票"),
                       .icon = QStringLiteral("add"),
                       .onTap = [this] { addInvoice(); },
                       .small = true});
  add->setObjectName(QStringLiteral("invoices.emptyAdd"));
  auto* empty = new EmptyState(QStringLiteral("document"), data_.emptyTitle,
                               QStringLiteral("录入后可一键生成记账凭证"), add);
  empty->setObjectName(QStringLiteral("invoices.empty"));
  return empty;
}

QWidget* InvoicesPage::makeRow(int index) {
  // An index outside data_.list gives nullptr.
  if (index < 0 || index >= data_.list.size()) {
    return nullptr;
  }
  const std::shared_ptr<Invoice>& inv = data_.list[index];
  // Callbacks keep only a weak_ptr; if nothing else holds the invoice when the row or its button
  // is tapped, lock fails and the tap does nothing.
  std::weak_ptr<Invoice> weak = inv;
  auto* cells = new InvoiceRowCells(invoiceRowText(data_, index), kFlex, [this, weak] {
    if (auto shown = weak.lock()) {
      makeVoucher(shown);
    }
  });
  auto* row = new TableRowLite(
      {cells}, {1},
      [this, weak] {
        if (auto shown = weak.lock()) {
          openInvoice(shown);
        }
      },
      frame_->tableInsets());
  row->setObjectName(QStringLiteral("invoices.open"));
  // The row carries the invoice's id as a property.
  row->setProperty("invoiceId", inv->id);
  return row;
}

void InvoicesPage::showTab(int tab) {
  // Any tab other than 1 falls back to 0.
  view_.tab = tab == 1 ? 1 : 0;
  rebuild();
}

void InvoicesPage::searchInvoices(const QString& query) {
  view_.query = query;
  rebuild();
}

void InvoicesPage::addInvoice() { showEditor(nullptr); }

void InvoicesPage::openInvoice(const std::shared_ptr<Invoice>& invoice) {
  if (invoice) {
    showEditor(invoice);
  }
}

void InvoicesPage::showEditor(std::shared_ptr<Invoice> invoice) {
  // The editor gets the direction of the tab on view; when the panel closes, whatever its result,
  // the page rebuilds so saves and deletes show.
  auto* editor = new InvoiceEditor(store_, data_.dir, std::move(invoice));
  showPanel(this, editor).then(this, [this](std::optional<std::monostate>) { rebuild(); });
}

void InvoicesPage::makeVoucher(const std::shared_ptr<Invoice>& invoice) {
  // The button is not offered for a voided invoice; a stale one books nothing either.
  if (!invoice || invoice->status == InvoiceStatus::voided) {
    return;
  }
  // No id back means either a voucher is already linked or the store refused an unbalanced one.
  const bool linked = invoice->voucherId.has_value();
  if (store_.voucherFromInvoice(*invoice)) {
    showToast(this, QStringLiteral("已生成凭证"));
  } else if (linked) {
    showToast(this, QStringLiteral("该发票已关联凭证"), true);
  } else {
    showToast(this, QStringLiteral("生成凭证失败：金额与税额之和不等于价税合计"), true);
  }
  rebuild();
}

void InvoicesPage::exportBook() {
  // The export covers the range invoiceBookRange derives from the store and the current time;
  // reportFileOutcome shows success or failure and can open the file's folder.
  const InvoiceBookRange range = invoiceBookRange(store_, Clock::now());
  reportFileOutcome(this, Exporter::invoiceBook(store_, range.from, range.to),
                    {QStringLiteral("发票台账已导出"), QStringLiteral("发票台账导出失败："),
                     OpenAfter::folderOfFile},
                    desktop_);
}

QWidget* makeInvoicesPage(AppStore& store, const PageContext& context) {
  return new InvoicesPage(store, context.services);
}

} // namespace qj
