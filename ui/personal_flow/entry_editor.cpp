/*
 * A side panel that edits one personal income or expense entry, or makes a new one when entry_ is
 * null. Every change goes into draft_, and data_ is recomputed from draft_ by entryEditor.
 * Switching type or kind rebuilds the whole form, while typing only updates the draft, and the
 * date also refreshes its error mark. Save checks the draft with entryToSave and either shows an
 * error toast or writes to the store and closes; closed_ then makes every later action do nothing.
 */
#include "ui/personal_flow/entry_editor.h"
#include "ui/components/bare_column.h"
#include "ui/components/clear_scroll.h"
#include "ui/components/let_go_later.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/base/clock.h"
#include "core/store/store.h"
#include "ui/components/app_field.h"
#include "ui/components/btn.h"
#include "ui/components/error_line.h"
#include "ui/components/icon_button.h"
#include "ui/components/panel_frame.h"
#include "ui/components/segmented.h"
#include "ui/components/tag.h"
#include "ui/components/tap_cell.h"
#include "ui/components/text_line.h"
#include "ui/overlay/toast.h"
#include "ui/style/style.h"

namespace qj {

namespace {
constexpr int kBodyTop = 18;
constexpr int kFieldGap = 14;
constexpr int kCaptionGap = 8;
constexpr int kKindGap = 8;

// A kind of income to pick: its tag, tappable.
TapCell* kindChip(const QString& label, bool selected, std::function<void()> onTap) {
  // A fixed-size chip; the selected property mirrors whether its kind is the draft's.
  auto* chip = new TapCell(QStringLiteral("entryEditor.kind"), std::move(onTap));
  chip->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(chip);
  row->setContentsMargins(0, 0, 0, 0);
  // The chosen kind keeps the light scheme's purple in both schemes.
  row->addWidget(new Tag(label, selected ? col(fixed::purple) : col(Skin::cur().muted), chip));
  chip->setProperty("selected", selected);
  return chip;
}
} // namespace

EntryEditor::EntryEditor(AppStore& store, std::shared_ptr<PersonalEntry> entry, QWidget* parent)
    : PanelContent<std::monostate>(parent), store_(store), entry_(std::move(entry)) {
  setObjectName(QStringLiteral("entryEditor"));
  // An existing entry is loaded into the draft; otherwise a new draft is made for the current
  // time.
  draft_ = entry_ ? entryDraftOf(*entry_) : newEntryDraft(Clock::now());
  data_ = entryEditor(draft_, !entry_);

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, kBodyTop, 0, 0);
  column->setSpacing(0);
  type_ = new Segmented({QStringLiteral("收入"), QStringLiteral("支出")}, data_.segment,
                        [this](int i) { chooseType(i); });
  type_->setObjectName(QStringLiteral("entryEditor.type"));
  column->addWidget(type_, 0, Qt::AlignLeft);
  column->addSpacing(kFieldGap);

  // The fields sit in a scroll area so a long form scrolls while the type switch and the frame's
  // buttons stay in place.
  auto* scroll = clearScrollArea();
  auto* holder = new QWidget;
  fields_ = bareColumn(holder);
  setClearContent(scroll, holder);
  column->addWidget(scroll, 1);

  auto* saveBtn =
      new Btn({.label = QStringLiteral("保存"), .onTap = [this] { save(); }, .primary = true});
  saveBtn->setObjectName(QStringLiteral("entryEditor.save"));
  auto* frame =
      new PanelFrame(data_.title, data_.subtitle, body, {saveBtn}, [this] { closeEditor(); });
  frame->closeButton()->setObjectName(QStringLiteral("entryEditor.close"));
  bareColumn(this)->addWidget(frame);

  // Builds the first form; form_ is still null here.
  rebuildBody();
}

void EntryEditor::rebuildBody() {
  // The body shows the last date that read; a text that did not is let go with the old body.
  draft_.unreadDate.reset();
  data_ = entryEditor(draft_, !entry_);
  type_->setSelected(data_.segment);
  // The old form leaves the layout and is handed to letGoLater, which on the first build gets a
  // null form_.
  if (form_) {
    fields_->removeWidget(form_);
  }
  letGoLater(form_);
  form_ = new QWidget;
  auto* column = bareColumn(form_);
  // Every field is added to the form's column followed by the standard gap.
  const auto field = [&](const QString& label, const QString& text, const QString& hint,
                         const char* name, std::function<void(const QString&)> onChanged,
                         std::optional<InputKind> kind = std::nullopt) {
    auto* f = new AppField({.label = label,
                            .text = text,
                            .hint = hint,
                            .onChanged = std::move(onChanged),
                            .keyboardType = kind});
    f->setObjectName(QLatin1String(name));
    column->addWidget(f);
    column->addSpacing(kFieldGap);
    return f;
  };

  // Kind chips appear only for income; an expense form has none.
  if (draft_.income) {
    auto* caption =
        new TextLine(QStringLiteral("收入类型"), txt(11, col(Skin::cur().muted)), &Skin::muted);
    column->addWidget(caption);
    column->addSpacing(kCaptionGap);
    auto* kinds = new QHBoxLayout;
    kinds->setContentsMargins(0, 0, 0, 0);
    kinds->setSpacing(kKindGap);
    for (int i = 0; i < data_.kinds.size(); ++i) {
      const IncomeKind k = data_.kinds[i];
      TapCell* chip = kindChip(data_.kindLabels[i], k == draft_.kind, [this, k] { chooseKind(k); });
      chip->setProperty("kind", i);
      kinds->addWidget(chip);
    }
    kinds->addStretch(1);
    column->addLayout(kinds);
    column->addSpacing(kFieldGap);
  }
  field(
      data_.amountLabel, draft_.amount, QStringLiteral("0.00"), "entryEditor.amount",
      [this](const QString& t) { draft_.amount = t; }, InputKind::number);
  field(data_.categoryLabel, draft_.category, data_.categoryHint, "entryEditor.category",
        [this](const QString& t) { draft_.category = t; });
  field(QStringLiteral("备注"), draft_.note, QStringLiteral("可不填"), "entryEditor.note",
        [this](const QString& t) { draft_.note = t; });
  // The date field shows data_.date, the draft's date as the editor data formats it.
  date_ = field(QStringLiteral("日期"), data_.date, QStringLiteral("YYYY-MM-DD"),
                "entryEditor.date", [this](const QString& t) { editDate(t); });
  // The error line starts empty; inserting it at count() - 1 puts it before the spacing the field
  // helper added last.
  dateError_ = new ErrorLine(0);
  dateError_->setObjectName(QStringLiteral("entryEditor.dateError"));
  // Right under the field it names, before the gap to what follows.
  column->insertWidget(column->count() - 1, dateError_);

  // Only an entry the editor data calls removable gets the delete button.
  if (data_.removable) {
    auto* remove = new Btn(
        {.label = QStringLiteral("删除这笔"), .onTap = [this] { removeEntry(); }, .danger = true});
    remove->setObjectName(QStringLiteral("entryEditor.remove"));
    column->addWidget(remove, 0, Qt::AlignLeft);
  }
  column->addStretch(1);
  fields_->addWidget(form_);
  form_->show();
}

void EntryEditor::editDate(const QString& text) {
  // The parsed date replaces the field's text only when it read and differs, so partial typing is
  // left as it is.
  const bool read = editEntryDate(draft_, text);
  data_ = entryEditor(draft_, !entry_);
  showDateMark();
  // Shown in the one form at once; the field keeps its focus and the cursor goes to the end.
  if (read && date_ && date_->text() != data_.date) {
    date_->setText(data_.date);
  }
}

void EntryEditor::showDateMark() {
  // date_ and dateError_ belong to the current form and are checked before use.
  if (date_) {
    date_->setMarked(data_.dateError.has_value());
  }
  if (dateError_) {
    dateError_->setError(data_.dateError);
  }
}

void EntryEditor::chooseType(int segment) {
  if (closed_) {
    return;
  }
  // Segment 0 is income; any other segment is expense.
  draft_.income = segment == 0;
  rebuildBody();
}

void EntryEditor::chooseKind(IncomeKind kind) {
  if (closed_) {
    return;
  }
  draft_.kind = kind;
  rebuildBody();
}

void EntryEditor::save() {
  if (closed_) {
    return;
  }
  const auto result = entryToSave(draft_, entry_.get());
  // On an error the panel stays open with the draft unchanged.
  if (const auto* error = std::get_if<EntrySaveError>(&result)) {
    showToast(this, error->message, true);
    return;
  }
  const PersonalEntry& e = std::get<PersonalEntry>(result);
  // An existing entry is updated in place field by field and then handed to the store; its id is
  // kept. A new entry is added from the checked values.
  if (entry_) {
    entry_->income = e.income;
    entry_->kind = e.kind;
    entry_->date = e.date;
    entry_->amount = e.amount;
    entry_->category = e.category;
    entry_->note = e.note;
    store_.updateEntry(entry_);
  } else {
    store_.addEntry(e.amount, e.category, e.date, e.income, e.kind, e.note);
  }
  closed_ = true;
  close();
}

void EntryEditor::removeEntry() {
  if (closed_ || !entry_) {
    return;
  }
  // Removal goes by the entry's id; the remove button is only built for removable entries.
  store_.removeEntry(entry_->id);
  closed_ = true;
  close();
}

void EntryEditor::closeEditor() {
  if (closed_) {
    return;
  }
  // Marked closed before close so any action arriving meanwhile does nothing.
  closed_ = true;
  close();
}

} // namespace qj
