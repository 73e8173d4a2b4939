/*
 * Owns an `UpdateRun` and rebuilds its heading, body text, progress bar and buttons from
 * `updateRunnerView` each time the run emits `changed`. The run is started when the dialog is
 * shown. Closing works only once the run is ready or has failed, through the `DialogLayer` found
 * among the widget's ancestors, and that layer is also refitted after every refresh.
 */
#include "ui/update/update_runner.h"

#include "core/pages/update_view.h"
#include "platform/desktop.h"
#include "ui/components/bare_column.h"
#include "ui/components/btn.h"
#include "ui/components/glass.h"
#include "ui/components/text_line.h"
#include "ui/components/wrap_text.h"
#include "ui/overlay/dialog.h"
#include "ui/style/style.h"
#include "ui/update/progress_bar.h"
#include "ui/update/update_parts.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qj {

UpdateRunner::UpdateRunner(AppStore& store, UpdateRun::Plan plan, Desktop& desktop,
                           HandOverTools handOver, QUrl siteHome, QWidget* parent)
    : QWidget(parent), desktop_(desktop), siteHome_(std::move(siteHome)), version_(plan.version) {
  setObjectName(QStringLiteral("updateRunner"));
  // The run is a child of this widget and is deleted with it.
  run_ = new UpdateRun(store, std::move(plan), handOver, this);
  auto* body = new QWidget;
  auto* column = bareColumn(body);
  heading_ = new TextLine(QString(), txt(15, QColor(), 0, 0, true, 700), &Skin::ink);
  column->addWidget(heading_);
  column->addSpacing(8);
  body_ = new WrapText(QString(), txt(11.5, QColor(), 1.6), &Skin::sub);
  column->addWidget(body_);
  column->addSpacing(14);
  bar_ = new UpdateProgressBar;
  column->addWidget(bar_);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 14, 0, 0);
  buttons->setSpacing(8);
  buttons->addStretch(1);
  manual_ = updateButton(
      QStringLiteral("updateRunner.manual"),
      {QStringLiteral("手动下载"), QStringLiteral("open_in_new"), [this] { openManual(); }});
  close_ = updateButton(QStringLiteral("updateRunner.close"),
                        {QStringLiteral("关闭"), {}, [this] { closeDialog(); }});
  buttons->addWidget(manual_);
  buttons->addWidget(close_);
  // The dialog keeps one size while its parts come and go.
  for (QWidget* w : std::initializer_list<QWidget*>{bar_, manual_, close_}) {
    QSizePolicy sp = w->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    w->setSizePolicy(sp);
  }
  column->addLayout(buttons);
  bareColumn(this)->addWidget(updateGlass(body));
  connect(run_, &UpdateRun::changed, this, &UpdateRunner::refresh);
  // One refresh right away fills in the texts and button states before the first `changed` signal.
  refresh();
}

void UpdateRunner::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  // Starting here rather than in the constructor means the run begins only when the dialog is on
  // screen.
  run_->start(); // once; later showings do nothing
}

DialogLayer* UpdateRunner::layer() const {
  // Walks up the parent chain to the nearest `DialogLayer`; returns null when the runner is not
  // inside one.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (auto* l = qobject_cast<DialogLayer*>(w)) {
      return l;
    }
  }
  return nullptr;
}

void UpdateRunner::refresh() {
  const UpdateRunnerView v =
      updateRunnerView(run_->phase(), version_, run_->message(), run_->error(), run_->fraction());
  heading_->setText(v.heading);
  body_->setText(v.body);
  bar_->setVisible(v.bar);
  // An indeterminate view passes −1, which switches the bar to its sweeping segment.
  bar_->setFraction(v.determinate ? v.fraction : -1);
  manual_->setVisible(v.manualButton);
  close_->setVisible(v.closeButton);
  // Changes only `primary` by reading the close button's params and writing them back whole.
  Btn::Params p = close_->params();
  p.primary = v.closePrimary;
  close_->setParams(p);
  // An error text can take more lines than the status did: the box grows with it.
  if (DialogLayer* l = layer()) {
    l->fitContent();
  }
}

void UpdateRunner::closeDialog() {
  if (run_->phase() != UpdatePhase::ready && run_->phase() != UpdatePhase::error) {
    return; // not while it downloads or checks
  }
  if (DialogLayer* l = layer()) {
    l->startClosing();
    return;
  }
  // Outside a dialog layer the runner simply hides itself.
  hide();
}

void UpdateRunner::openManual() { desktop_.openUrl(siteHome_); }

UpdateRunner* openUpdateRunner(QWidget* context, AppStore& store, UpdateRun::Plan plan,
                               Desktop& desktop, HandOverTools handOver, QUrl siteHome) {
  auto* runner = new UpdateRunner(store, std::move(plan), desktop, handOver, std::move(siteHome));
  // The layer gets an empty callback. If the layer cannot be opened the runner is deleted and null
  // is returned, so callers must check the result.
  if (!openDialogLayer(context, runner, UpdateRunner::kWidth, [] {})) {
    delete runner;
    return nullptr;
  }
  return runner;
}

} // namespace qj
