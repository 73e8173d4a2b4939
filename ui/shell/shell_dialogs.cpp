// The frame's due-date card, tax-schedule panel, command palette and first-run and clear-demo
// dialogs.
#include "core/base/clock.h"
#include "core/base/while_alive.h"
#include "core/pages/due_schedule.h"
#include "core/pages/first_run.h"
#include "core/pages/page_index.h"
#include "core/store/store.h"
#include "ui/overlay/dialog.h"
#include "ui/overlay/file_outcome.h"
#include "ui/overlay/toast.h"
#include "ui/shell/clear_demo_dialog.h"
#include "ui/shell/command_palette.h"
#include "ui/shell/due_card.h"
#include "ui/shell/first_run_dialog.h"
#include "ui/shell/shell.h"
#include "ui/shell/tax_schedule.h"

#include <QCoreApplication>

namespace qj {

// Returns null when no task is due. When the view and the scheme both match the current card, it
// only refreshes that card's list and returns it. Otherwise it builds a new card.
QWidget* Shell::makeDueCard() {
  const std::optional<DueCardView> card = dueCard(store_, Clock::now());
  if (!card) {
    return nullptr;
  }
  if (dueCard_ && dueCard_->view() == *card && dueCardDark_ == store_.dark) {
    dueCard_->refreshList();
    return dueCard_;
  }
  DueCard::Actions actions;
  // The card reports being opened or closed back into dueOpen_, so a newly built card starts the
  // way the user left the last one.
  actions.setOpen = [this](bool open) { dueOpen_ = open; };
  actions.openSchedule = [this] { openTaxSchedule(); };
  actions.goFiling = [this] { navigate(filingPage(store_.mode)); };
  // The card gets a function rather than a list, so refreshList can work out the due list again at
  // the current time.
  dueCard_ = new DueCard(
      *card, [this] { return dueList(bookTasks(store_), Clock::now()); }, dueOpen_,
      std::move(actions));
  dueCardDark_ = store_.dark;
  return dueCard_;
}

void Shell::openTaxSchedule() {
  const TaxScheduleView view = taxSchedule(bookTasks(store_), store_.mode, Clock::now());
  showPanel(this, new TaxSchedulePanel(view), TaxSchedulePanel::kWidth)
      .then(this, [this](std::optional<int> page) {
        if (page && stillShown()) {
          navigate(*page);
        }
      });
}

void Shell::openPalette() {
  showDialog(this, new CommandPalette(store_.mode), CommandPalette::kWidth,
             CommandPalette::kBarrier)
      .then(this, [this](std::optional<int> page) {
        if (page && stillShown()) {
          navigate(*page);
        }
      });
}

// Queued from the first paint. markOnly records onboarding without asking the user.
void Shell::maybeOnboard() {
  if (!stillShown()) {
    return;
  }
  switch (firstRunStep(store_)) {
  case FirstRunStep::nothing:
    return;
  case FirstRunStep::markOnly:
    store_.markOnboarded();
    return;
  case FirstRunStep::ask:
    // Marked before asking: however the dialog ends, even with the program, it never returns.
    store_.markOnboarded();
    showDialog(this, new OnboardingDialog, OnboardingDialog::kWidth, OnboardingDialog::kBarrier)
        .then(this, [this](std::optional<bool> demo) {
          if (!demo) {
            return;
          }
          // Yes loads the demo data, no starts blank books; a dismissed dialog, with no answer,
          // changes nothing.
          if (*demo) {
            store_.loadDemo();
          } else {
            store_.newBlank();
          }
        });
    return;
  }
}

void Shell::clearDemo() {
  showDialog(this, new ClearDemoQuestion, ClearDemoQuestion::kWidth, ClearDemoQuestion::kBarrier)
      .then(this, [this](std::optional<bool> yes) {
        if (!yes || !*yes) {
          return;
        }
        // The personal book may hold the user's own entries: keep a copy of both books first,
        // and clear nothing without one.
        store_.backup().then(QCoreApplication::instance(),
                             whileAlive(this, [this](const FileOutcome& out) {
                               // A failed backup clears nothing and shows its failure. On success
                               // the demo data is cleared and the frame goes back to the home
                               // page; the message is shown only if the shell is still shown.
                               if (out.ok()) {
                                 store_.clearAllDemo();
                                 page_ = kHomePage;
                                 rebuild();
                                 if (!stillShown()) {
                                   return;
                                 }
                               }
                               showFileOutcome(this, out, {QStringLiteral("已清空演示数据")});
                             }));
      });
}

} // namespace qj
