#pragma once
// The entry editor of the personal book, shown as a side panel: one draft kept while the panel
// is open; "保存" stores it through the store, the close button drops it.
#include <memory>
#include <variant>

#include "core/books/models.h"
#include "core/pages/personal_entry_editor.h"
#include "ui/overlay/panel.h"

class QVBoxLayout;

namespace qj {

class AppField;
class AppStore;
class ErrorLine;
class Segmented;

class EntryEditor : public PanelContent<std::monostate> {
  Q_OBJECT
public:
  // `entry`: the store's record to edit, or null for a new entry.
  EntryEditor(AppStore& store, std::shared_ptr<PersonalEntry> entry, QWidget* parent = nullptr);

  const EntryDraft& draft() const { return draft_; }
  const EntryEditorData& data() const { return data_; }

  // The user's actions.
  void chooseType(int segment); // 0 income, 1 expense
  void chooseKind(IncomeKind kind);
  void save();
  void removeEntry();
  void closeEditor();

private:
  // Builds the fields anew from the draft.
  void rebuildBody();
  void editDate(const QString& text);
  // The date field's red mark and the message under it, while its text does not read.
  void showDateMark();

  AppStore& store_;
  std::shared_ptr<PersonalEntry> entry_;
  EntryDraft draft_;
  EntryEditorData data_;
  bool closed_ = false;
  QVBoxLayout* fields_;
  QWidget* form_ = nullptr;
  Segmented* type_;
  AppField* date_ = nullptr;
  ErrorLine* dateError_ = nullptr;
};

} // namespace qj
