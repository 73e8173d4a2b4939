#pragma once
// The side panel of one filing task: its amount, status and channel, the receipt number, the
// marks "filed" and "paid", the package of its month and the figures behind it. Closes with
// true once it changed the task.

#include "core/books/models.h"
#include "core/pages/filing_task.h"
#include "ui/overlay/panel.h"

#include <memory>

namespace qj {

class AppField;
class AppStore;
class Desktop;

class TaskPanel : public PanelContent<bool> {
  Q_OBJECT
public:
  // `desktop` opens the package's folder (null: nothing is opened).
  TaskPanel(AppStore& store, std::shared_ptr<TaxTask> task, Desktop* desktop = nullptr,
            QWidget* parent = nullptr);

  const FilingTaskPanelData& data() const { return data_; }
  AppField* receiptField() const { return receipt_; }

  // The user's actions.
  void markFiled();
  void markPaid();
  void generatePackage();

private:
  void mark(TaskStatus status, const QString& toast);

  AppStore& store_;
  std::shared_ptr<TaxTask> task_;
  Desktop* desktop_;
  FilingTaskPanelData data_;
  AppField* receipt_;
};

} // namespace qj
