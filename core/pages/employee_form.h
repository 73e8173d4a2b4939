#pragma once
// The employee dialog's fields: their first texts, and the check of what was typed.

#include "core/books/models.h"

#include <QString>

#include <optional>

namespace qj {

struct EmployeeFields {
  QString name, salary, insurance, special;
};

// What "保存" hands back: the name and the three monthly amounts in cents.
struct EmployeeEdit {
  QString name;
  qint64 salary = 0;
  qint64 insurance = 0;
  qint64 special = 0;
  friend bool operator==(const EmployeeEdit&, const EmployeeEdit&) = default;
};

struct EmployeeCheck {
  std::optional<EmployeeEdit> edit; // none while an amount is wrong
  QString error;                    // the form's red line, naming the field
};

// The texts the fields start with: empty for a new employee, else the name and the amounts in
// yuan with two decimals.
EmployeeFields employeeFields(const Employee* employee);
// The name trimmed ("未命名" when empty); each amount read by the shared parser with ","
// removed; an empty amount is 0. Text that does not read, does not fit or is negative is an
// error, never a silent 0.
EmployeeCheck checkEmployee(const EmployeeFields& fields);
// Puts an edit into a record; other deductions stay as they are.
void applyEmployeeEdit(Employee& employee, const EmployeeEdit& edit);

} // namespace qj
