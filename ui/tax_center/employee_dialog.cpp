/*
 * Builds the employee form inside a dialog card. It has a title that depends on whether an
 * employee was given, four AppFields filled from employeeFields, an ErrorLine and a row of
 * buttons. Each field edit calls recheck, which validates again only while an error is shown. save
 * validates through checkEmployee and either shows the error or finishes with the edit.
 * deleteEmployee removes the employee from the store before closing. event keeps the surrounding
 * DialogLayer sized to the content as the error line comes and goes.
 */
#include "ui/tax_center/employee_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/store/store.h"
#include "ui/components/app_field.h"
#include "ui/components/bare_column.h"
#include "ui/components/btn.h"
#include "ui/components/card.h"
#include "ui/components/error_line.h"
#include "ui/components/glass.h"
#include "ui/components/text_line.h"
#include "ui/overlay/dialog.h"
#include "ui/style/style.h"

namespace qj {

namespace {
constexpr int kFieldGap = 12;
constexpr qreal kErrorBand = 6;
} // namespace

EmployeeDialog::EmployeeDialog(AppStore& store, std::shared_ptr<Employee> employee, QWidget* parent)
    : PanelContent<EmployeeEdit>(parent), store_(store), employee_(std::move(employee)) {
  setObjectName(QStringLiteral("employeeDialog"));
  // The starting texts come from the existing employee, or from employeeFields with a null pointer
  // when no employee was given.
  const EmployeeFields start = employeeFields(employee_.get());

  auto* body = new QWidget;
  auto* column = bareColumn(body);
  auto* title = new TextLine(employee_ ? QStringLiteral("编辑员工") : QStringLiteral("新增员工"),
                             txt(16, QColor(), 0, 0, true, 600), &Skin::ink);
  title->setObjectName(QStringLiteral("employeeDialog.title"));
  column->addWidget(title);
  column->addSpacing(16);

  // Each field is appended to the column with a fixed gap after it, so the order of the four calls
  // below is the order on screen; every keystroke goes to recheck.
  const auto field = [&](const QString& label, const QString& text, const char* name,
                         std::optional<InputKind> kind) {
    auto* f = new AppField({.label = label,
                            .text = text,
                            .onChanged = [this](const QString&) { recheck(); },
                            .keyboardType = kind});
    f->setObjectName(QLatin1String(name));
    column->addWidget(f);
    column->addSpacing(kFieldGap);
    return f;
  };
  name_ = field(QStringLiteral("姓名"), start.name, "employeeDialog.name", std::nullopt);
  salary_ = field(QStringLiteral("月应发工资"), start.salary, "employeeDialog.salary",
                  InputKind::decimal);
  insurance_ = field(QStringLiteral("三险一金（个人）"), start.insurance,
                     "employeeDialog.insurance", InputKind::decimal);
  special_ = field(QStringLiteral("专项附加扣除"), start.special, "employeeDialog.special",
                   InputKind::decimal);

  // The error line's changing height is what the LayoutRequest handling in event reacts to.
  error_ = new ErrorLine(kErrorBand);
  error_->setObjectName(QStringLiteral("employeeDialog.error"));
  column->addWidget(error_);
  column->addSpacing(10);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(8);
  const auto button = [&](Btn::Params p, const char* name) {
    p.small = true;
    auto* b = new Btn(p);
    b->setObjectName(QLatin1String(name));
    buttons->addWidget(b);
  };
  // Only an existing employee gets a delete button. It goes before the stretch, so it sits at the
  // left while cancel and save are pushed to the right.
  if (employee_) {
    button({.label = QStringLiteral("删除"), .onTap = [this] { deleteEmployee(); }, .danger = true},
           "employeeDialog.delete");
  }
  buttons->addStretch(1);
  button({.label = QStringLiteral("取消"), .onTap = [this] { cancel(); }}, "employeeDialog.cancel");
  button({.label = QStringLiteral("保存"), .onTap = [this] { save(); }, .primary = true},
         "employeeDialog.save");
  column->addLayout(buttons);

  // The whole body sits in a dialog card, the one widget in this widget's own column.
  bareColumn(this)->addWidget(dialogCard(body));
}

EmployeeFields EmployeeDialog::fields() const {
  return {name_->text(), salary_->text(), insurance_->text(), special_->text()};
}

std::optional<QString> EmployeeDialog::error() const { return error_->error(); }

bool EmployeeDialog::event(QEvent* e) {
  // The base class handles the event first, and its result is returned unchanged after the resize
  // step.
  const bool done = PanelContent<EmployeeEdit>::event(e);
  // The red line changes the dialog's height: the box follows it, the fields keep theirs.
  if (e->type() == QEvent::LayoutRequest) {
    // Walks up the parent chain to the nearest DialogLayer and stops there; with no such ancestor
    // nothing is refitted.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
      if (auto* layer = qobject_cast<DialogLayer*>(w)) {
        layer->fitContent();
        break;
      }
    }
  }
  return done;
}

void EmployeeDialog::recheck() {
  // A shown error follows the fields: it goes once they read, or names the field still wrong.
  if (error_ && error_->error()) {
    const EmployeeCheck check = checkEmployee(fields());
    error_->setError(check.edit ? std::nullopt : std::optional<QString>(check.error));
  }
}

void EmployeeDialog::save() {
  const EmployeeCheck check = checkEmployee(fields());
  // A check without an edit keeps the dialog open with the check's message; finish is reached only
  // with a valid edit.
  if (!check.edit) {
    error_->setError(check.error);
    return;
  }
  finish(*check.edit);
}

void EmployeeDialog::deleteEmployee() {
  // The removal is done here, directly on the store, and close ends the dialog without a value, so
  // the caller receives no edit.
  if (employee_) {
    store_.removeEmployee(employee_);
  }
  close();
}

} // namespace qj
