#pragma once
// The employee dialog: name and the three monthly amounts of a new or an existing employee.
// "保存" closes with the checked edit (a wrong amount keeps it open with a red line), "删除"
// removes the employee from the store and closes without a value.
#include <memory>

#include "core/books/models.h"
#include "core/pages/employee_form.h"
#include "ui/overlay/panel.h"

namespace qj {

class AppField;
class AppStore;
class ErrorLine;

inline constexpr qreal kEmployeeDialogWidth = 380;

class EmployeeDialog : public PanelContent<EmployeeEdit> {
  Q_OBJECT
public:
  // `employee` null: a new one.
  EmployeeDialog(AppStore& store, std::shared_ptr<Employee> employee, QWidget* parent = nullptr);

  EmployeeFields fields() const;
  std::optional<QString> error() const;

  // Bound to "employeeDialog.save", "employeeDialog.cancel" and "employeeDialog.delete".
  void save();
  void cancel() { close(); }
  void deleteEmployee();

protected:
  bool event(QEvent* e) override;

private:
  void recheck();

  AppStore& store_;
  std::shared_ptr<Employee> employee_;
  AppField* name_ = nullptr;
  AppField* salary_ = nullptr;
  AppField* insurance_ = nullptr;
  AppField* special_ = nullptr;
  ErrorLine* error_ = nullptr;
};

} // namespace qj
