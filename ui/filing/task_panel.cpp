/*
 * Builds the side panel for one filing task and applies its actions to that task. The constructor
 * computes the panel data once from the store and task, then lays out three figures, the receipt
 * field, the action buttons and one row per detail pair in a scrolling body inside a frame whose
 * close button closes the panel. markFiled and markPaid both go through mark, which writes the
 * status and the receipt text into the shared task, saves it and finishes the panel with true.
 * generatePackage exports the package of the month the task's period starts in.
 */
#include "ui/filing/task_panel.h"
#include "ui/components/bare_column.h"
#include "ui/components/clear_scroll.h"

#include "core/base/clock.h"
#include "core/store/store.h"
#include "core/tax/tax.h"
#include "ui/components/app_field.h"
#include "ui/components/btn.h"
#include "ui/components/icon_button.h"
#include "ui/components/label.h"
#include "ui/components/panel_frame.h"
#include "ui/components/text_line.h"
#include "ui/components/thin_divider.h"
#include "ui/filing/package_export.h"
#include "ui/overlay/toast.h"
#include "ui/style/style.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qj {

namespace {
constexpr int kFigureGap = 12;
constexpr int kSectionGap = 18;
constexpr int kDetailRow = 34;

// A caption label above a value line; the value carries the given object name so it can be looked
// up by name.
QWidget* figure(const QString& caption, const QString& value, const char* name) {
  auto* box = new QWidget;
  auto* column = bareColumn(box, 6);
  column->addWidget(new Label(caption));
  auto* v = textLine(value, 17, &Skin::ink, 600);
  v->setObjectName(QLatin1String(name));
  column->addWidget(v);
  return box;
}
} // namespace

TaskPanel::TaskPanel(AppStore& store, std::shared_ptr<TaxTask> task, Desktop* desktop,
                     QWidget* parent)
    : PanelContent<bool>(parent), store_(store), task_(std::move(task)), desktop_(desktop) {
  setObjectName(QStringLiteral("taskPanel"));
  // A snapshot taken once: the figures and detail rows built from it are not refreshed afterwards.
  data_ = filingTaskPanel(store_, *task_);

  auto* body = new QWidget;
  auto* column = new QVBoxLayout(body);
  column->setContentsMargins(0, 14, 6, 0);
  column->setSpacing(0);

  auto* figures = new QHBoxLayout;
  figures->setSpacing(kFigureGap);
  figures->addWidget(figure(QStringLiteral("应缴金额"), data_.amount, "taskPanel.amount"), 1);
  figures->addWidget(figure(QStringLiteral("状态"), data_.status, "taskPanel.status"), 1);
  figures->addWidget(figure(QStringLiteral("通道"), data_.channel, "taskPanel.channel"), 1);
  column->addLayout(figures);
  column->addSpacing(kSectionGap);

  column->addWidget(new Label(QStringLiteral("回执号 / 受理编号")));
  column->addSpacing(6);
  // Starts from the receipt already stored on the task; mark reads whatever text the field holds
  // at the time of marking.
  receipt_ = new AppField({.text = task_->receipt, .hint = QStringLiteral("申报成功后填入")});
  receipt_->setObjectName(QStringLiteral("taskPanel.receipt"));
  column->addWidget(receipt_);
  column->addSpacing(14);

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(10);
  auto* generate = new Btn({.label = QStringLiteral("生成申报包"),
                            .icon = QStringLiteral("upload"),
                            .onTap = [this] { generatePackage(); }});
  generate->setObjectName(QStringLiteral("taskPanel.generate"));
  buttons->addWidget(generate);
  auto* filed = new Btn(
      {.label = QStringLiteral("标记已申报"), .onTap = [this] { markFiled(); }, .primary = true});
  filed->setObjectName(QStringLiteral("taskPanel.markFiled"));
  buttons->addWidget(filed);
  // The stretch pushes the paid button to the right edge, apart from the generate and filed
  // buttons.
  buttons->addStretch(1);
  auto* paid = new Btn({.label = QStringLiteral("标记已缴款"), .onTap = [this] { markPaid(); }});
  paid->setObjectName(QStringLiteral("taskPanel.markPaid"));
  buttons->addWidget(paid);
  column->addLayout(buttons);
  column->addSpacing(kSectionGap);
  column->addWidget(new ThinDivider(1));
  column->addSpacing(14);
  column->addWidget(textLine(QStringLiteral("申报明细"), 13, &Skin::ink, 600));
  column->addSpacing(6);
  // One fixed-height row per detail pair, label on the left and value on the right; both are also
  // stored as properties on the row.
  for (const auto& [label, value] : data_.details) {
    auto* row = new QWidget;
    row->setFixedHeight(kDetailRow);
    row->setObjectName(QStringLiteral("taskPanel.detail"));
    row->setProperty("label", label);
    row->setProperty("value", value);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(textLine(label, 12, &Skin::sub));
    line->addStretch(1);
    line->addWidget(textLine(value, 12.5, &Skin::ink, 500));
    column->addWidget(row);
  }
  // Keeps the rows at the top when the scroll area is taller than the content.
  column->addStretch(1);

  auto* scroll = clearScrollArea();
  setClearContent(scroll, body);

  auto* frame = new PanelFrame(data_.title, data_.subtitle, scroll, {}, [this] { close(); });
  frame->closeButton()->setObjectName(QStringLiteral("taskPanel.close"));
  bareColumn(this)->addWidget(frame);
}

void TaskPanel::mark(TaskStatus status, const QString& toast) {
  // Once the panel has finished, further clicks are ignored, so a quick second click cannot write
  // the task again.
  if (outcome()->done())
    return;
  // Sets the new status, the receipt text and the current time on the shared task, which is then
  // saved to the store.
  markTask(*task_, status, receipt_->text(), Clock::now());
  store_.upsertTask(task_);
  // Taken before finish(true); the QPointer becomes null if the window is destroyed before the
  // toast, and the toast is then skipped.
  QPointer<QWidget> window = this->window();
  finish(true);
  if (window)
    showToast(window, toast);
}

void TaskPanel::markFiled() { mark(TaskStatus::accepted, QStringLiteral("已登记申报回执")); }

void TaskPanel::markPaid() { mark(TaskStatus::paid, QStringLiteral("已标记缴款")); }

void TaskPanel::generatePackage() {
  const DateTime month = periodStart(task_->period);
  // An invalid date means the period does not start a month; an error toast on the panel is shown
  // instead of exporting.
  if (!month.isValid()) {
    showToast(this, QStringLiteral("申报包生成失败：所属期不是月份"), true);
    return;
  }
  // Asked only while the panel lives (the outcome helper guards it).
  exportFilingPackage(this, store_, month, desktop_, [this] { return !outcome()->done(); });
}

} // namespace qj
