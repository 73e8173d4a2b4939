/*
 * Edits a voucher in a side panel while holding its own copy v_, never the store's record. Each
 * row built by makeRow reports edits through hooks that carry the row, and rows_ stays
 * index-parallel to v_->lines. Every accepted edit goes through touch, which recomputes data_ with
 * voucherEditor and pushes it into the widgets in rebuild, then restarts the single-shot auto-save
 * timer. Saving goes through commit, which hands the store a fresh copy and takes back its status
 * and number; saveKeepingStatus decides between draft and posted. closed_, set by endEditing,
 * makes late dialog answers, timer ticks and store signals do nothing.
 */
#include "ui/vouchers/voucher_editor.h"
#include "ui/components/bare_column.h"
#include "ui/components/clear_scroll.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <cmath>

#include "core/store/store.h"
#include "ui/components/btn.h"
#include "ui/components/date_dialog.h"
#include "ui/components/error_line.h"
#include "ui/components/flex_row.h"
#include "ui/components/icon_button.h"
#include "ui/components/panel_frame.h"
#include "ui/components/table_head.h"
#include "ui/components/tag.h"
#include "ui/components/text_line.h"
#include "ui/components/thin_divider.h"
#include "ui/overlay/dialog.h"
#include "ui/overlay/panel.h"
#include "ui/overlay/toast.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"
#include "ui/vouchers/account_picker.h"
#include "ui/vouchers/voucher_line_row.h"

namespace qj {

namespace {
constexpr int kHeaderTop = 16;
constexpr int kHeaderHeight = 34;
constexpr int kNumberPadX = 12;
constexpr qreal kNumberRadius = 11;
constexpr int kHeadTop = 14;
constexpr int kHeadHeight = 32;
constexpr int kUnderGap = 12;
constexpr int kFooterTop = 12;
constexpr int kTotalsHeight = 36;
// The sums start at 14 and shrink by 0.5 down to 9, so fit tries at most eleven sizes.
constexpr qreal kTotalSize = 14, kTotalMinSize = 9, kTotalStep = 0.5;
constexpr qreal kTotalGap = 8;
constexpr int kButtonGap = 8;
// Weights of the five columns, shared with the table head and the totals row and equal to those
// used by the line rows, so all columns line up; indexes 2 and 3 are the debit and credit columns.
const QList<int> kFlex{30, 26, 19, 19, 6};

// The number box of the header: "凭证号 记-3" on a faint fill.
class NumberBox : public QWidget {
public:
  // The box's width follows the text plus 12 on each side, because the policy is Fixed and the
  // text sits in its layout.
  explicit NumberBox(TextLine* text) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kNumberPadX, 0, kNumberPadX, 0);
    row->addWidget(text);
    setFixedHeight(30);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(superellipse(QRectF(rect()), kNumberRadius), col(Skin::cur().subtle));
  }
};

TextStyle totalStyle(qreal size) { return txt(size, col(Skin::cur().ink), 0, 0, true, 600); }

constexpr int kDebitColumn = 2, kCreditColumn = 3;

// Shown only after an auto-save has run; until then status_ stays empty.
const QString kSaved = QStringLiteral("已自动保存");
// Stored, but the data file does not have it yet: the store's last write failed.
const QString kUnwritten = QStringLiteral("已保存在内存，尚未写入磁盘");
} // namespace

// The totals row: "合计" and the two sums in the lines' columns. Both sums take one size, the
// largest up to kTotalSize at which each fits its column, so that sums of hundreds of millions
// show whole and the two still look alike.
class TotalsRow : public QWidget {
public:
  // Both lines are put into this row's own layout by the editor, so the row only measures and
  // restyles them.
  TotalsRow(TextLine* debit, TextLine* credit) : debit_(debit), credit_(credit) {}

  void fit() {
    if (width() <= 0) {
      return; // not laid out yet: the first resize fits them
    }
    // The room the line rows leave their amounts, so that the two sums never touch.
    const qreal debitRoom = flexColumn(kFlex, kDebitColumn, size()).width() - kTotalGap;
    const qreal creditRoom = flexColumn(kFlex, kCreditColumn, size()).width() - kTotalGap;
    qreal textSize = kTotalSize;
    const auto fits = [&textSize](const TextLine* t, qreal room) {
      return textWidth(totalStyle(textSize), t->text()) <= room;
    };
    // The loop ends at kTotalMinSize even if a sum still does not fit: for example, when only the
    // debit sum is too wide at 14 but fits at 12.5, both sums end up at 12.5.
    while (textSize > kTotalMinSize && !(fits(debit_, debitRoom) && fits(credit_, creditRoom))) {
      textSize -= kTotalStep;
    }
    for (TextLine* t : {debit_, credit_}) {
      // Restyles only on a real change, because fit runs on every rebuild and every resize.
      if (std::abs(t->style().size() - textSize) > 0.01) {
        t->setStyle(totalStyle(textSize), &Skin::ink);
      }
    }
  }

protected:
  // The room depends on the width, so every resize fits the sums again.
  void resizeEvent(QResizeEvent*) override { fit(); }

private:
  TextLine* debit_;
  TextLine* credit_;
};

// A null voucher gives a default Voucher; either way v_ is a new copy, and postedAtOpen_ is read
// from it before any edit.
VoucherEditor::VoucherEditor(AppStore& store, std::shared_ptr<Voucher> voucher, bool isNew,
                             QWidget* parent)
    : PanelContent<std::monostate>(parent), store_(store),
      v_(std::make_shared<Voucher>(voucher ? *voucher : Voucher{})), isNew_(isNew),
      postedAtOpen_(v_->status == VoucherStatus::posted) {
  setObjectName(QStringLiteral("voucherEditor"));
  // Single-shot, and touch restarts it on each edit, so it fires 600 ms after the last edit, not
  // every 600 ms.
  autoSave_.setSingleShot(true);
  autoSave_.setInterval(kAutoSaveMs);
  connect(&autoSave_, &QTimer::timeout, this, [this] { autoSave(); });
  // Closing the window, the tray's exit and the updater write right after this: what was
  // typed goes with them, by the auto-save's rule.
  connect(&store_, &AppStore::commitRequested, this, [this] { autoSaveNow(); });
  // The status text changes only if one is already shown; an editor that has not saved yet just
  // remembers the failed write for its next auto-save.
  connect(&store_, &AppStore::writeFailed, this, [this] {
    unwritten_ = true;
    if (!status_.isEmpty() && !closed_) {
      status_ = kUnwritten;
      rebuild();
    }
  });
  // Only the unwritten message is turned back into the saved one; an empty status stays empty.
  connect(&store_, &AppStore::written, this, [this] {
    unwritten_ = false;
    if (status_ == kUnwritten && !closed_) {
      status_ = kSaved;
      rebuild();
    }
  });
  // A first pass without typed amounts, since the rows do not exist yet; the labels below read
  // from it, and rebuild at the end recomputes it.
  data_ = voucherEditor(store_, *v_, isNew_, status_);

  auto* body = new QWidget;
  auto* column = bareColumn(body);

  // Header: date, number, and the draft mark.
  column->addSpacing(kHeaderTop);
  auto* header = new QHBoxLayout;
  header->setSpacing(0);
  date_ = new Btn({.label = data_.date,
                   .icon = QStringLiteral("calendar"),
                   .onTap = [this] { pickDate(); },
                   .small = true});
  date_->setObjectName(QStringLiteral("voucherEditor.date"));
  header->addWidget(date_);
  header->addSpacing(10);
  number_ = textLine(data_.number, 12.5, &Skin::sub, 500);
  number_->setObjectName(QStringLiteral("voucherEditor.number"));
  header->addWidget(new NumberBox(number_));
  header->addStretch(1);
  draftTag_ = new Tag(QStringLiteral("草稿"), col(Skin::lightSkin().amber));
  draftTag_->setObjectName(QStringLiteral("voucherEditor.draftTag"));
  header->addWidget(draftTag_);
  auto* headerBox = new QWidget;
  headerBox->setFixedHeight(kHeaderHeight);
  headerBox->setLayout(header);
  // Margins are cleared after setLayout; both orders give the same result, because the layout is
  // only laid out once the box is shown.
  header->setContentsMargins(0, 0, 0, 0);
  column->addWidget(headerBox);

  column->addSpacing(kHeadTop);
  auto* head = new TableHead({QStringLiteral("摘要"), QStringLiteral("会计科目"),
                              QStringLiteral("借方金额"), QStringLiteral("贷方金额"), QString()},
                             kFlex, QMargins());
  head->setFixedHeight(kHeadHeight);
  column->addWidget(head);

  auto* scroll = clearScrollArea();
  auto* linesBox = new QWidget;
  lines_ = bareColumn(linesBox);
  setClearContent(scroll, linesBox);
  // Rows are added in line order, which indexOf relies on: rows_[i] shows v_->lines[i].
  for (const VoucherLine& l : v_->lines) {
    VoucherLineRow* row = makeRow(l);
    lines_->addWidget(row);
    rows_.append(row);
  }

  // Under the lines: add a line, the key hint, and the gap while the totals differ.
  auto* under = new QHBoxLayout;
  under->setContentsMargins(0, kUnderGap, 0, 0);
  under->setSpacing(0);
  auto* add = new Btn({.label = QStringLiteral("添加分录"),
                       .icon = QStringLiteral("add"),
                       .onTap = [this] { addLine(); },
                       .small = true});
  add->setObjectName(QStringLiteral("voucherEditor.addLine"));
  under->addWidget(add);
  under->addSpacing(12);
  under->addWidget(textLine(QStringLiteral("Shift + Enter 快速加行"), 11.5, &Skin::muted));
  under->addStretch(1);
  difference_ = textLine(QString(), 12.5, &Skin::red, 500);
  difference_->setObjectName(QStringLiteral("voucherEditor.difference"));
  under->addWidget(difference_);

  // "添加分录" follows the last line and scrolls with the lines.
  lines_->addLayout(under);
  // The stretch keeps the rows at the top when they are fewer than the scroll area can hold.
  lines_->addStretch(1);
  column->addWidget(scroll, 1);
  amountError_ = new ErrorLine(0);
  amountError_->setObjectName(QStringLiteral("voucherEditor.amountError"));
  column->addWidget(amountError_);

  column->addSpacing(kFooterTop);
  column->addWidget(new ThinDivider(1));
  debitTotal_ = textLine(QString(), kTotalSize, &Skin::ink, 600);
  debitTotal_->setObjectName(QStringLiteral("voucherEditor.debitTotal"));
  creditTotal_ = textLine(QString(), kTotalSize, &Skin::ink, 600);
  creditTotal_->setObjectName(QStringLiteral("voucherEditor.creditTotal"));
  totals_ = new TotalsRow(debitTotal_, creditTotal_);
  auto* totals = totals_;
  totals->setFixedHeight(kTotalsHeight);
  fillFlexRow(new QHBoxLayout(totals),
              {textLine(QStringLiteral("合计"), 13, &Skin::sub, 600), new QWidget, debitTotal_,
               creditTotal_, new QWidget},
              kFlex, QMargins());
  column->addWidget(totals);

  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(0);
  upper_ = textLine(QString(), 12, &Skin::muted);
  upper_->setObjectName(QStringLiteral("voucherEditor.upper"));
  // With an Ignored horizontal policy and stretch 1, a long text in upper_ cannot widen the panel;
  // it only takes the room the buttons leave.
  upper_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  bottom->addWidget(upper_, 1);
  bottom->addSpacing(12);
  auto* draft = new Btn({.label = QStringLiteral("保存草稿"), .onTap = [this] { saveDraft(); }});
  draft->setObjectName(QStringLiteral("voucherEditor.saveDraft"));
  bottom->addWidget(draft);
  bottom->addSpacing(kButtonGap);
  auto* postBtn = new Btn(
      {.label = QStringLiteral("保存并过账"), .onTap = [this] { post(); }, .primary = true});
  postBtn->setObjectName(QStringLiteral("voucherEditor.post"));
  bottom->addWidget(postBtn);
  column->addLayout(bottom);

  frame_ = new PanelFrame(data_.title, data_.subtitle, body, {}, [this] { closeEditor(); });
  frame_->closeButton()->setObjectName(QStringLiteral("voucherEditor.close"));
  // Found by object name inside the frame; if it is not there, subtitle_ stays null and rebuild
  // skips it.
  subtitle_ = frame_->findChild<TextLine*>(QStringLiteral("panelSubtitle"));
  bareColumn(this)->addWidget(frame_);

  // Shift with either Return or the keypad Enter adds a line, and the shortcut also works while a
  // field inside the editor has focus.
  for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
    auto* shortcut = new QShortcut(QKeySequence(Qt::SHIFT | key), this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] { addLine(); });
  }

  // Fills what the constructor left empty: totals, difference, error, upper text and the rows'
  // account cells.
  rebuild();
}

// The hooks pass the row, not an index, because a removal shifts the indexes; indexOf turns the
// row into an index at the time of the call.
VoucherLineRow* VoucherEditor::makeRow(const VoucherLine& line) {
  VoucherLineRow::Hooks hooks;
  hooks.summary = [this](VoucherLineRow* r, const QString& t) { editSummary(r, t); };
  hooks.debit = [this](VoucherLineRow* r, const QString& t) { editAmount(r, t, true); };
  hooks.credit = [this](VoucherLineRow* r, const QString& t) { editAmount(r, t, false); };
  hooks.account = [this](VoucherLineRow* r) { pickAccount(r); };
  hooks.remove = [this](VoucherLineRow* r) { removeLine(r); };
  return new VoucherLineRow(line, std::move(hooks));
}

int VoucherEditor::indexOf(VoucherLineRow* row) const {
  const int i = int(rows_.indexOf(row));
  // -1 for a row no longer in rows_, or one past the end of v_->lines, so no handler indexes out
  // of range.
  return i >= 0 && i < v_->lines.size() ? i : -1;
}

void VoucherEditor::editSummary(VoucherLineRow* row, const QString& text) {
  const int i = indexOf(row);
  if (i < 0) {
    return;
  }
  v_->lines[i].summary = text;
  touch();
}

// The field is filtered and the line updated on each keystroke, because the hooks are connected to
// textEdited.
void VoucherEditor::editAmount(VoucherLineRow* row, const QString& typed, bool debit) {
  const int i = indexOf(row);
  if (i < 0) {
    return;
  }
  FieldLineEdit* field = debit ? row->debitField() : row->creditField();
  const QString kept = amountFieldInput(typed);
  if (kept != typed) {
    // The cursor moves left by as many characters as the filter dropped: if "12a3" is typed with
    // the cursor at 3 and the filter keeps "123", the cursor goes to 2, right after the "2".
    const int cursor = field->cursorPosition() - int(typed.size() - kept.size());
    field->setText(kept);
    field->setCursorPosition(std::max(0, cursor));
  }
  // No cents, or a setter that returns false, leaves the stored line as it was.
  const std::optional<qint64> cents = amountFieldCents(kept);
  VoucherLine& line = v_->lines[i];
  // An amount that does not fit leaves the line as it was; the field is marked until mended.
  if (cents && (debit ? setLineDebit(line, *cents) : setLineCredit(line, *cents))) {
    // The other side is 0 now; its field must not show a figure that is not stored.
    (debit ? row->creditField() : row->debitField())->clear();
  }
  // Called even when nothing was stored, so rebuild can read the typed text and mark the field as
  // too large.
  touch();
}

void VoucherEditor::pickDate() {
  auto* dialog = new DateDialog(v_->date);
  showDialog(this, dialog, dialog->sizeHint().width())
      .then(this, [this](std::optional<DateTime> picked) {
        // The dialog can answer after the editor has closed; the answer is then dropped.
        if (!picked || closed_) {
          return;
        }
        const DateTime old = v_->date;
        v_->date = *picked;
        // The number is worked out from the old and the new date together, so it is computed after
        // the date is set and before touch.
        v_->no = numberAfterDateChange(store_, *v_, old);
        touch();
      });
}

void VoucherEditor::pickAccount(VoucherLineRow* row) {
  const int i = indexOf(row);
  if (i < 0) {
    return;
  }
  // The row can be removed and deleted while the picker is open; QPointer becomes null then, and
  // the index is looked up again because an earlier removal may have shifted it.
  QPointer<VoucherLineRow> target(row);
  auto* picker = new AccountPicker(store_, v_->lines[i].accountCode);
  showDialog(this, picker, picker->sizeHint().width())
      .then(this, [this, target](std::optional<QString> code) {
        const int at = target ? indexOf(target) : -1;
        if (!code || closed_ || at < 0) {
          return;
        }
        v_->lines[at].accountCode = *code;
        touch();
      });
}

void VoucherEditor::addLine() {
  if (closed_) {
    return;
  }
  // The line is appended to v_ first, and the row is then built from that new last line.
  addVoucherLine(*v_);
  VoucherLineRow* row = makeRow(v_->lines.last());
  lines_->insertWidget(int(rows_.size()), row); // after the last row, before the button row
  row->show();
  rows_.append(row);
  touch();
  // Focus goes to the new summary, so Shift+Enter followed by typing fills the new line.
  row->summaryField()->setFocus();
}

void VoucherEditor::removeLine(VoucherLineRow* row) {
  const int i = indexOf(row);
  // removeVoucherLine can refuse; then the rows, v_ and the data stay untouched.
  if (closed_ || i < 0 || !removeVoucherLine(*v_, i)) {
    return;
  }
  // Removed at the same index as in v_ so that rows_ and v_->lines stay parallel.
  rows_.removeAt(i);
  lines_->removeWidget(row);
  row->hide();
  row->deleteLater(); // its own button's tap brought us here
  touch();
}

// Marks the voucher as edited; closeEditor saves only when this flag is set.
void VoucherEditor::touch() {
  if (closed_) {
    return;
  }
  edited_ = true;
  rebuild();
  autoSave_.start();
}

// Does nothing when no edit is pending, so a commit request from the store does not store the same
// voucher twice.
void VoucherEditor::autoSaveNow() {
  if (autoSave_.isActive()) {
    autoSave_.stop();
    autoSave();
  }
}

void VoucherEditor::autoSave() {
  // Nothing is stored while a field holds an amount the line cannot take; the field says so.
  if (closed_ || data_.amountError) {
    return;
  }
  saveKeepingStatus();
  // If a write failed earlier and no later write has succeeded, the status says so even after this
  // save.
  status_ = unwritten_ ? kUnwritten : kSaved;
  rebuild();
}

// On refusal v_ keeps its old status and number; on success it takes the ones the store assigned.
std::optional<Failure> VoucherEditor::commit(bool post) {
  // The store keeps the copy it is given, so the editor goes on with its own.
  auto copy = std::make_shared<Voucher>(*v_);
  std::optional<Failure> refused = store_.saveVoucher(copy, post);
  if (!refused) {
    v_->status = copy->status;
    v_->no = copy->no;
  }
  return refused;
}

void VoucherEditor::saveKeepingStatus() {
  // A refused post falls through into the demoted case, so the voucher is stored as a draft and
  // the same toast is shown.
  switch (keptStatus(*v_, postedAtOpen_)) {
  case KeptStatus::draft:
    (void)commit(false); // a draft is always stored
    break;
  case KeptStatus::posted:
    if (!commit(true)) {
      break;
    }
    [[fallthrough]]; // refused as unbalanced: kept as a draft like any other
  case KeptStatus::demoted:
    (void)commit(false);
    showToast(this, QStringLiteral("凭证 %1 借贷不平衡，已转为草稿").arg(v_->code()), true);
    break;
  }
}

bool VoucherEditor::amountsFit() {
  // Rebuild first, so that amountError reflects the fields' text at this moment and not at the
  // last edit.
  rebuild();
  if (data_.amountError) {
    showToast(this, *data_.amountError, true);
    return false;
  }
  return true;
}

void VoucherEditor::saveDraft() {
  if (closed_ || !amountsFit()) {
    return;
  }
  // The timer is stopped before the commit so that no auto-save follows the explicit save.
  autoSave_.stop();
  (void)commit(false); // a draft is always stored
  endEditing();
}

void VoucherEditor::post() {
  if (closed_ || !amountsFit()) {
    return;
  }
  // Checked before commit so an unbalanced voucher never reaches the store with post set; the
  // editor stays open either way.
  if (!v_->balanced()) {
    showToast(this, QStringLiteral("借贷不平衡，无法过账"), true);
    return;
  }
  // The store can still refuse a balanced voucher; its reason is shown and the editor stays open.
  if (const std::optional<Failure> refused = commit(true)) {
    showToast(this, refused->reason, true);
    return;
  }
  autoSave_.stop();
  showToast(this, QStringLiteral("凭证 %1 已过账").arg(v_->code()));
  endEditing();
}

void VoucherEditor::closeEditor() {
  // Closing saves; with an amount that does not fit the panel stays until it is mended.
  if (closed_ || !amountsFit()) {
    return;
  }
  autoSave_.stop();
  // A new voucher closed untouched is not stored: nothing could ever delete it.
  if (edited_) {
    saveKeepingStatus();
  }
  endEditing();
}

void VoucherEditor::endEditing() {
  // closed_ is set before close(), so any signal or dialog answer that arrives afterwards finds it
  // set.
  closed_ = true;
  autoSave_.stop();
  close();
}

// The raw text of each row's amount fields, so the derived data can flag amounts that v_ could not
// take.
QList<VoucherAmountTexts> VoucherEditor::typedAmounts() const {
  QList<VoucherAmountTexts> out;
  out.reserve(rows_.size());
  for (const VoucherLineRow* row : rows_) {
    out.append({row->debitField()->text(), row->creditField()->text()});
  }
  return out;
}

void VoucherEditor::rebuild() {
  data_ = voucherEditor(store_, *v_, isNew_, status_, typedAmounts());
  if (subtitle_) {
    subtitle_->setText(data_.subtitle);
  }
  Btn::Params date = date_->params();
  date.label = data_.date;
  date_->setParams(date);
  number_->setText(data_.number);
  draftTag_->setVisible(data_.draft);
  // Bounded by both counts, so a row without a data line, or the reverse, is skipped.
  for (int i = 0; i < rows_.size() && i < data_.lines.size(); ++i) {
    rows_[i]->refresh(data_.lines[i], i == 0, data_.removable);
  }
  difference_->setText(data_.difference.value_or(QString()));
  difference_->setVisible(data_.difference.has_value());
  amountError_->setError(data_.amountError);
  debitTotal_->setText(data_.debitTotal);
  creditTotal_->setText(data_.creditTotal);
  // Fitted after both sums have their new text, since the size depends on the text width.
  totals_->fit();
  upper_->setText(data_.upper);
}

} // namespace qj
