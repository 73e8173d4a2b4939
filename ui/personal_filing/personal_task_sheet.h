#pragma once
// The side panel of one personal filing task: its period, deadline, status and estimate, and
// the mark "已申报" or its undoing. The panel closes with the mark asked for; the calendar has the
// store set and write it (the store puts it back when the write fails).
#include <memory>

#include "core/books/models.h"
#include "core/pages/personal_filing_page.h"
#include "ui/overlay/panel.h"

namespace qj {

struct TaskMarkChange {
  std::shared_ptr<TaxTask> task;
  TaskMark after;
};

class PersonalTaskSheet : public PanelContent<TaskMarkChange> {
  Q_OBJECT
public:
  static constexpr qreal kWidth = 460;

  explicit PersonalTaskSheet(std::shared_ptr<TaxTask> task, QWidget* parent = nullptr);

  const PersonalTaskSheetData& data() const { return data_; }

  // The user's actions.
  void markFiled();
  void undoMark();
  void closeSheet() { close(); }

private:
  void change(const TaskMark& after);

  std::shared_ptr<TaxTask> task_;
  PersonalTaskSheetData data_;
};

} // namespace qj
