/*
 * Runs a dialog that keeps its own copy of the wizard answers, seeded from the store's company,
 * and lets four controls edit it. Each control's callback changes `answers_` and then calls
 * `sync()`, which pushes every answer back into all four controls and rewrites the preview text
 * from `wizardPreview`. `generate()` applies the answers to a copy of the company, saves it
 * through the store and closes the dialog with the answers. `openTaxWizard` shows the dialog and
 * acts only on a finished result: it runs the caller's follow-up, by default a refresh of the
 * current year's filing plan, and then shows a toast.
 */
#include "ui/tax_center/tax_wizard.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include "core/base/clock.h"
#include "core/store/store.h"
#include "core/tax/tax_planner.h"
#include "ui/components/answer_row.h"
#include "ui/components/bare_column.h"
#include "ui/components/card.h"
#include "ui/components/glass.h"
#include "ui/components/segmented.h"
#include "ui/components/text_line.h"
#include "ui/components/toggle_switch.h"
#include "ui/components/wrap_text.h"
#include "ui/overlay/dialog.h"
#include "ui/overlay/toast.h"
#include "ui/style/paint.h"
#include "ui/style/style.h"

namespace qj {

namespace {
// Corner radius and blur of the frosted card that holds the whole wizard; `kInsets` is the padding
// inside that card.
constexpr qreal kRadius = 24, kBlur = 24;
const QMargins kInsets(24, 22, 24, 20);
constexpr int kRowHeight = 46;
constexpr qreal kPreviewRadius = 12;
const QMargins kPreviewInsets(14, 11, 14, 11);

// The preview's `subtle` box.
class PreviewBox : public QWidget {
public:
  // The child sits in a column inset by `kPreviewInsets`; the box paints only its rounded fill and
  // the child draws the text on top.
  explicit PreviewBox(QWidget* child) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(kPreviewInsets);
    l->addWidget(child);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(superellipse(QRectF(rect()), kPreviewRadius), col(Skin::cur().subtle));
  }
};
} // namespace

// `initialWizardAnswers` derives the starting answers from the company, so every control opens
// showing the company's present state.
TaxWizard::TaxWizard(AppStore& store, QWidget* parent)
    : PanelContent<TaxWizardAnswers>(parent), store_(store),
      answers_(initialWizardAnswers(store.company)) {
  setObjectName(QStringLiteral("taxWizard"));
  auto* body = new QWidget;
  auto* column = bareColumn(body);
  column->addWidget(
      new TextLine(QStringLiteral("识别申报税种"), txt(17, QColor(), 0, 0, true, 600), &Skin::ink));
  column->addSpacing(6);
  column->addWidget(new TextLine(QStringLiteral("按企业实际情况生成税种清单与征期"),
                                 txt(12, QColor()), &Skin::muted));
  column->addSpacing(12);

  // Captures `column` by reference, which holds because the lambda is only called inside this
  // constructor. Each row is 46 pixels high, with the label at the left, a stretch, and the
  // control at the right, centred vertically and given the object name `name`.
  const auto question = [&](const QString& label, QWidget* control, const char* name) {
    control->setObjectName(QLatin1String(name));
    auto* row = new QWidget;
    row->setFixedHeight(kRowHeight);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new TextLine(label, txt(13, QColor(), 0, 0, true, 500), &Skin::ink));
    line->addStretch(1);
    line->addWidget(control, 0, Qt::AlignVCenter);
    column->addWidget(row);
  };
  // Index 0 is 小规模 (`smallScale` true) and index 1 is 一般纳税人. `chooseTaxpayer` and `sync` use the
  // same mapping, so all three places must agree.
  taxpayer_ = new Segmented(
      {QStringLiteral("小规模"), QStringLiteral("一般纳税人")}, answers_.smallScale ? 0 : 1,
      [this](int i) { chooseTaxpayer(i); }, true);
  question(QStringLiteral("纳税人身份"), taxpayer_, "taxWizard.taxpayer");
  cycle_ = new Segmented(
      {QStringLiteral("按季"), QStringLiteral("按月")}, answers_.quarterly ? 0 : 1,
      [this](int i) { chooseCycle(i); }, true);
  question(QStringLiteral("申报周期"), cycle_, "taxWizard.cycle");
  // The callback ignores the switch's bool and flips the answer itself. The switch changes its
  // look only when `sync` calls `setOn`.
  employees_ = new ToggleSwitch(
      answers_.employees, [this](bool) { toggleEmployees(); }, kFormSwitch);
  question(QStringLiteral("有雇员（个税）"), employees_, "taxWizard.employees");
  contracts_ = new ToggleSwitch(
      answers_.contracts, [this](bool) { toggleContracts(); }, kFormSwitch);
  question(QStringLiteral("有合同（印花税）"), contracts_, "taxWizard.contracts");

  column->addSpacing(12);
  // The same `wizardPreview(answers_)` text is rebuilt in `sync` after every change, so the
  // preview always reflects the current answers.
  preview_ = new WrapText(wizardPreview(answers_), txt(12, QColor(), 1.6), &Skin::sub);
  preview_->setObjectName(QStringLiteral("taxWizard.preview"));
  column->addWidget(new PreviewBox(preview_));
  column->addSpacing(18);

  // Cancel only closes the panel; the answer button runs `generate`, which saves the company and
  // then closes with the answers.
  column->addLayout(answerRow({.screen = QStringLiteral("taxWizard"),
                               .answer = QStringLiteral("生成"),
                               .answerAction = QStringLiteral("generate"),
                               .onCancel = [this] { cancel(); },
                               .onAnswer = [this] { generate(); }}));

  bareColumn(this)->addWidget(frostedCard(body, kRadius, kBlur, kInsets));
}

QString TaxWizard::preview() const { return preview_->text(); }

void TaxWizard::chooseTaxpayer(int index) {
  // Any index other than 0 counts as a general taxpayer.
  answers_.smallScale = index == 0;
  sync();
}

void TaxWizard::chooseCycle(int index) {
  answers_.quarterly = index == 0;
  sync();
}

void TaxWizard::toggleEmployees() {
  // Toggles the stored answer rather than taking a value from the switch; `sync` then slides the
  // switch to match.
  answers_.employees = !answers_.employees;
  sync();
}

void TaxWizard::toggleContracts() {
  answers_.contracts = !answers_.contracts;
  sync();
}

// Writes all four answers back to the controls on every change, so none of them can drift from
// `answers_`. A segment tap or switch tap takes visible effect here, and `setOn` does nothing when
// the state is already equal.
void TaxWizard::sync() {
  taxpayer_->setSelected(answers_.smallScale ? 0 : 1);
  cycle_->setSelected(answers_.quarterly ? 0 : 1);
  employees_->setOn(answers_.employees);
  contracts_->setOn(answers_.contracts);
  preview_->setText(wizardPreview(answers_));
}

void TaxWizard::generate() {
  // Edits a copy of the company and hands the whole result to `updateCompany` in a single call.
  Company edited = store_.company;
  applyWizardAnswers(edited, answers_);
  store_.updateCompany(edited);
  // Closes only after the store has been updated, so `onDone` in `openTaxWizard` already sees the
  // saved company.
  finish(answers_);
}

void openTaxWizard(AppStore& store, QWidget* from) {
  // The default follow-up refreshes the filing plan for the current year. It captures `store` by
  // reference, so the store must outlive the dialog's answer.
  openTaxWizard(store, from, [&store] { TaxPlanner::refresh(store, Clock::now().year()); });
}

void openTaxWizard(AppStore& store, QWidget* from, std::function<void()> onDone) {
  showDialog(from, new TaxWizard(store), kTaxWizardWidth)
      // The answer comes only while `from` lives.
      .then(from, [from, onDone = std::move(onDone)](std::optional<TaxWizardAnswers> done) {
        // An empty result means the wizard was cancelled or closed: no follow-up runs and no toast
        // appears.
        if (!done) {
          return;
        }
        // `onDone` may be an empty function, so it is checked before it is called.
        if (onDone) {
          onDone();
        }
        showToast(from, QStringLiteral("已按识别结果生成申报日历"));
      });
}

} // namespace qj
