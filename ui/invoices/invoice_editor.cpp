/*
 * Lays out the invoice editor panel and keeps it in step with an InvoiceForm. Every edit writes
 * into form_. Edits that affect shown figures (total, rate, kind, status, date) then call rebuild.
 * rebuild recomputes data_ with invoiceEditor and pushes the date, chip selection, split figures,
 * total error and segment selections into the widgets. Only save and deleteInvoice touch the
 * store. They and cancel set closed_ before closing, so later taps and a date dialog that returns
 * late do nothing.
 */
#include "ui/invoices/invoice_editor.h"
#include "ui/components/bare_column.h"
#include "ui/components/clear_scroll.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/base/clock.h"
#include "core/store/store.h"
#include "ui/components/app_field.h"
#include "ui/components/btn.h"
#include "ui/components/date_dialog.h"
#include "ui/components/error_line.h"
#include "ui/components/icon_button.h"
#include "ui/components/label.h"
#include "ui/components/panel_frame.h"
#include "ui/components/segmented.h"
#include "ui/components/text_line.h"
#include "ui/invoices/invoice_date_box.h"
#include "ui/invoices/rate_chip.h"
#include "ui/overlay/dialog.h"
#include "ui/overlay/toast.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

namespace qj {

namespace {
constexpr int kFormTop = 14;
constexpr int kGap = 16;     // between the form's rows
constexpr int kLabelGap = 8; // under a label
constexpr int kChipGap = 8;
constexpr int kSideGap = 12; // between fields side by side
constexpr int kCalcHeight = 76;
constexpr qreal kCalcRadius = 16;
constexpr int kCalcPadX = 18;
constexpr int kButtonTop = 14;
constexpr int kButtonGap = 8;

// The three figures side by side on a faint panel.
class CalcPanel : public QWidget {
public:
  CalcPanel() { setFixedHeight(kCalcHeight); }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(superellipse(QRectF(rect()), kCalcRadius), col(Skin::cur().subtle));
  }
};

// A bold figure line left empty; rebuild fills it.
TextLine* figure() {
  return new TextLine(QString(), txt(16, col(Skin::cur().ink), 0, 0, true, 600), &Skin::ink);
}
} // namespace

InvoiceEditor::InvoiceEditor(AppStore& store, InvoiceDir dir, std::shared_ptr<Invoice> invoice,
                             QWidget* parent)
    : PanelContent<std::monostate>(parent), store_(store), dir_(dir), invoice_(std::move(invoice)),
      form_(invoiceForm(invoice_.get(), dir_, Clock::now())) {
  setObjectName(QStringLiteral("invoiceEditor"));
  // A first data_ is needed here because the chips, kinds, deletable flag and title below are
  // built from it; the third argument is whether there is no invoice to edit.
  data_ = invoiceEditor(form_, dir_, !invoice_);

  auto* formBox = new QWidget;
  auto* column = new QVBoxLayout(formBox);
  column->setContentsMargins(0, kFormTop, 0, 0);
  column->setSpacing(0);

  // Number and date side by side.
  auto* top = new QHBoxLayout;
  top->setSpacing(kSideGap);
  // Number, party and memo only write into form_ and do not call rebuild, so data_ reflects them
  // only at the next rebuild.
  auto* number = new AppField({.label = QStringLiteral("发票号码"),
                               .text = form_.number,
                               .hint = QStringLiteral("20 位发票号码"),
                               .onChanged = [this](const QString& t) { form_.number = t; }});
  number->setObjectName(QStringLiteral("invoiceEditor.number"));
  top->addWidget(number, 3);
  date_ = new InvoiceDateBox([this] { pickDate(); });
  // The date box as high as the field's box beside it, so the two line up.
  if (QWidget* box = number->editor()->parentWidget()) {
    date_->box()->setFixedHeight(box->sizeHint().height());
  }
  // Weighted 3 to 2 against the number field and aligned to the bottom, so the two boxes sit on
  // the same line even if the captions differ in height.
  top->addWidget(date_, 2, Qt::AlignBottom);
  column->addLayout(top);
  column->addSpacing(kGap);

  auto* party = new AppField({.label = QStringLiteral("对方单位"),
                              .text = form_.party,
                              .hint = QStringLiteral("购买方 / 销售方名称"),
                              .onChanged = [this](const QString& t) { form_.party = t; }});
  party->setObjectName(QStringLiteral("invoiceEditor.party"));
  column->addWidget(party);
  column->addSpacing(kGap);

  auto* total = new AppField({.label = QStringLiteral("价税合计（元）"),
                              .text = form_.total,
                              .hint = QStringLiteral("0.00"),
                              .onChanged =
                                  [this](const QString& t) {
                                    form_.total = t;
                                    // Each keystroke in the total re-splits it straight away into
                                    // amount and tax.
                                    rebuild();
                                  },
                              .keyboardType = InputKind::decimal});
  total->setObjectName(QStringLiteral("invoiceEditor.total"));
  column->addWidget(total);
  totalError_ = new ErrorLine(0);
  totalError_->setObjectName(QStringLiteral("invoiceEditor.totalError"));
  column->addWidget(totalError_);
  column->addSpacing(kGap);

  column->addWidget(new Label(QStringLiteral("税率 / 征收率")));
  column->addSpacing(kLabelGap);
  auto* chips = new QHBoxLayout;
  chips->setSpacing(kChipGap);
  // Chips are made once from the first data_; rebuild only flips their selection later. rate is
  // copied so each chip's lambda keeps its own value.
  for (const RateOption& c : data_.chips) {
    const double rate = c.rate;
    auto* chip = new RateChip(c.label, rate, c.selected, [this, rate] { pickRate(rate); });
    chips->addWidget(chip);
    chips_.append(chip);
  }
  chips->addStretch(1);
  column->addLayout(chips);
  column->addSpacing(kGap);

  // The split: amount without tax, tax, total.
  auto* calc = new CalcPanel;
  auto* calcRow = new QHBoxLayout(calc);
  calcRow->setContentsMargins(kCalcPadX, 0, kCalcPadX, 0);
  // Each figure is centred vertically between two stretches in an equal share of the panel; value
  // is a reference, so the caller's member is set.
  const auto part = [&](const QString& caption, TextLine*& value, const char* name) {
    auto* box = new QVBoxLayout;
    box->setSpacing(4);
    box->addStretch(1);
    box->addWidget(new Label(caption));
    value = figure();
    value->setObjectName(QLatin1String(name));
    box->addWidget(value);
    box->addStretch(1);
    calcRow->addLayout(box, 1);
  };
  part(QStringLiteral("不含税金额"), amount_, "invoiceEditor.amount");
  part(QStringLiteral("税额"), tax_, "invoiceEditor.tax");
  part(QStringLiteral("价税合计"), total_, "invoiceEditor.sum");
  column->addWidget(calc);
  column->addSpacing(kGap);

  const auto segmentedRow = [&](Segmented* control) {
    auto* row = new QHBoxLayout;
    row->addWidget(control);
    row->addStretch(1);
    column->addLayout(row);
  };
  column->addWidget(new Label(QStringLiteral("票据种类")));
  column->addSpacing(kLabelGap);
  // The kind control shows the derived data_.kindSegment but writes form_.kindIndex; status reads
  // and writes form_.statusIndex directly.
  kind_ = new Segmented(
      data_.kinds, data_.kindSegment,
      [this](int i) {
        form_.kindIndex = i;
        rebuild();
      },
      true);
  kind_->setObjectName(QStringLiteral("invoiceEditor.kind"));
  segmentedRow(kind_);
  column->addSpacing(kGap);

  column->addWidget(new Label(QStringLiteral("状态")));
  column->addSpacing(kLabelGap);
  status_ = new Segmented(
      data_.statuses, form_.statusIndex,
      [this](int i) {
        form_.statusIndex = i;
        rebuild();
      },
      true);
  status_->setObjectName(QStringLiteral("invoiceEditor.status"));
  segmentedRow(status_);
  column->addSpacing(kGap);

  auto* memo = new AppField({.label = QStringLiteral("备注"),
                             .text = form_.memo,
                             .hint = QStringLiteral("可选"),
                             .onChanged = [this](const QString& t) { form_.memo = t; },
                             .maxLines = 2});
  memo->setObjectName(QStringLiteral("invoiceEditor.memo"));
  column->addWidget(memo);
  column->addStretch(1);

  auto* scroll = clearScrollArea();
  setClearContent(scroll, formBox);

  auto* body = new QWidget;
  auto* bodyColumn = bareColumn(body);
  bodyColumn->addWidget(scroll, 1);
  bodyColumn->addSpacing(kButtonTop);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(kButtonGap);
  // Delete is offered only when data_ marks the invoice deletable; deleteInvoice also returns
  // early for a new invoice.
  if (data_.deletable) {
    auto* remove = new Btn(
        {.label = QStringLiteral("删除"), .onTap = [this] { deleteInvoice(); }, .danger = true});
    remove->setObjectName(QStringLiteral("invoiceEditor.delete"));
    buttons->addWidget(remove);
  }
  buttons->addStretch(1);
  auto* cancelBtn = new Btn({.label = QStringLiteral("取消"), .onTap = [this] { cancel(); }});
  cancelBtn->setObjectName(QStringLiteral("invoiceEditor.cancel"));
  buttons->addWidget(cancelBtn);
  auto* saveBtn =
      new Btn({.label = QStringLiteral("保存"), .onTap = [this] { save(); }, .primary = true});
  saveBtn->setObjectName(QStringLiteral("invoiceEditor.save"));
  buttons->addWidget(saveBtn);
  bodyColumn->addLayout(buttons);

  // The frame's close button cancels in the same way as the cancel button.
  auto* frame = new PanelFrame(data_.title, data_.subtitle, body, {}, [this] { cancel(); });
  frame->closeButton()->setObjectName(QStringLiteral("invoiceEditor.close"));
  bareColumn(this)->addWidget(frame);

  // This last rebuild fills the figures and error line, which start empty.
  rebuild();
}

void InvoiceEditor::rebuild() {
  data_ = invoiceEditor(form_, dir_, !invoice_);
  date_->setDate(data_.date);
  // Bounded by both lists, so if data_.chips ever has a different length than the chips built, the
  // extra entries on either side are skipped.
  for (int i = 0; i < chips_.size() && i < data_.chips.size(); ++i) {
    chips_[i]->setSelected(data_.chips[i].selected);
  }
  amount_->setText(data_.amount);
  tax_->setText(data_.tax);
  total_->setText(data_.total);
  totalError_->setError(data_.totalError);
  kind_->setSelected(data_.kindSegment);
  status_->setSelected(form_.statusIndex);
}

void InvoiceEditor::pickDate() {
  // Every user action returns at once after the panel has been closed.
  if (closed_) {
    return;
  }
  // The picker opens at invoicePickerStart of the form's date. The continuation is tied to this
  // and ignores a cancelled pick, a panel closed while the dialog was up, and a date
  // invoiceDatePickable rejects.
  auto* dialog = new DateDialog(invoicePickerStart(form_.date));
  showDialog(this, dialog, dialog->sizeHint().width())
      .then(this, [this](std::optional<DateTime> picked) {
        if (!picked || closed_ || !invoiceDatePickable(*picked)) {
          return;
        }
        form_.date = *picked;
        rebuild();
      });
}

void InvoiceEditor::pickRate(double rate) {
  if (closed_) {
    return;
  }
  form_.rate = rate;
  rebuild();
}

void InvoiceEditor::save() {
  if (closed_) {
    return;
  }
  // invoiceSaveProblem gives a message when the form cannot be saved; it shows as an error toast
  // and the panel stays open with the form as it was.
  if (const std::optional<QString> problem = invoiceSaveProblem(form_)) {
    showToast(this, *problem, true);
    return;
  }
  if (invoice_) {
    // An edit is applied onto the store's own shared record, and then the store is told. A new
    // invoice gets a stamp that unusedInvoiceMicros picks, starting from the current epoch
    // microseconds.
    applyInvoiceForm(*invoice_, form_);
    store_.updateInvoice(invoice_);
  } else {
    const qint64 micros = unusedInvoiceMicros(store_, Clock::nowEpochMicros());
    store_.addInvoice(std::make_shared<Invoice>(newInvoice(form_, dir_, micros)));
  }
  // closed_ is set before the toast and close, so a second tap on save or a late dialog result
  // does nothing.
  closed_ = true;
  showToast(this, QStringLiteral("发票已保存"));
  close();
}

void InvoiceEditor::deleteInvoice() {
  if (closed_ || !invoice_) {
    return;
  }
  closed_ = true;
  store_.deleteInvoice(invoice_->id);
  close();
}

void InvoiceEditor::cancel() {
  // Cancel writes nothing: the edits lived only in form_ and are dropped with the panel.
  closed_ = true;
  close();
}

} // namespace qj
