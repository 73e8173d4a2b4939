/*
 * Converts between an employee's amounts in cents and the text fields of the employee form.
 * `employeeFields` formats each stored amount as yuan with two decimals. `checkEmployee` trims the
 * name, reads the three amount fields and returns either an edit or a message naming the first bad
 * field. `applyEmployeeEdit` copies a checked edit onto the employee.
 */
#include "core/pages/employee_form.h"

#include "core/base/amount_parse.h"

namespace qj {

namespace {

// The sign comes from `cents` because `whole` is 0 for less than one yuan. −1234 gives "-12.34",
// and −5 gives "-0.05".
QString yuanText(qint64 cents) {
  const qint64 whole = cents / 100;
  const qint64 part = cents % 100;
  QString out = (cents < 0 ? QStringLiteral("-") : QString()) + QString::number(std::abs(whole)) +
                u'.' + QString::number(std::abs(part)).rightJustified(2, u'0');
  return out;
}

// True when `text` reads as an amount; empty text is 0.
bool readAmount(const QString& text, qint64& cents) {
  if (text.trimmed().isEmpty()) {
    cents = 0;
    return true;
  }
  const auto parsed = parseCents(text, kTypedAmount);
  // Text that does not parse under the typed-amount rules, or parses negative, is rejected.
  if (!parsed || *parsed < 0) {
    return false;
  }
  cents = *parsed;
  return true;
}

} // namespace

EmployeeFields employeeFields(const Employee* employee) {
  // A null employee gives empty fields.
  if (!employee) {
    return {};
  }
  return {employee->name, yuanText(employee->salary), yuanText(employee->insurance),
          yuanText(employee->special)};
}

EmployeeCheck checkEmployee(const EmployeeFields& fields) {
  EmployeeCheck out;
  EmployeeEdit edit;
  edit.name = fields.name.trimmed();
  if (edit.name.isEmpty()) {
    edit.name = QStringLiteral("未命名");
  }
  // Binds each field's text to the cents field it fills and to the label used in the message. One
  // loop then checks all three, in form order.
  const struct {
    const QString& text;
    qint64& cents;
    const char16_t* label;
  } amounts[] = {{fields.salary, edit.salary, u"月应发工资"},
                 {fields.insurance, edit.insurance, u"三险一金（个人）"},
                 {fields.special, edit.special, u"专项附加扣除"}};
  for (const auto& a : amounts) {
    // The first bad field stops the check, so the edit is set only when all three amounts read.
    if (!readAmount(a.text, a.cents)) {
      out.error = QString::fromUtf16(a.label) + QStringLiteral("请填写有效金额");
      return out;
    }
  }
  out.edit = edit;
  return out;
}

void applyEmployeeEdit(Employee& employee, const EmployeeEdit& edit) {
  employee.name = edit.name;
  employee.salary = edit.salary;
  employee.insurance = edit.insurance;
  employee.special = edit.special;
}

} // namespace qj
