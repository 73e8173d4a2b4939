#pragma once
// The ledgers page: for one month the trial balance, the detail ledger of one leaf account with
// its running balance, or the general ledger, chosen by tabs; month steps; and the export of
// the month's trial balance.
#include <QWidget>

#include "core/pages/ledger_page.h"
#include "ui/components/list_page_frame.h"
#include "ui/shell/app_services.h"

class QVBoxLayout;

namespace qj {

class AppStore;
class LazyRows;
class Segmented;
class TextLine;

class LedgerPage : public QWidget {
  Q_OBJECT
public:
  explicit LedgerPage(AppStore& store, const AppServices& services = {}, QWidget* parent = nullptr);

  const LedgerView& view() const { return view_; }
  const LedgerPageData& data() const { return data_; }
  // The table of the open tab (the detail ledger's entries on tab 1).
  LazyRows* rows() const { return rows_; }

  // Recomputes what the open tab shows and lays it out.
  void rebuild();

  // The user's actions.
  void showTab(int tab);
  void showPreviousMonth() { frame_->stepMonth(-1); }
  void showNextMonth() { frame_->stepMonth(1); }
  void selectAccount(const QString& code);
  void exportBook();

private:
  QWidget* makeTrial();
  QWidget* makeDetail();
  QWidget* makeGeneral();
  QWidget* makeTrialRow(int index);
  QWidget* makeEntryRow(int index);
  QWidget* makeGeneralRow(int index);

  AppStore& store_;
  Desktop* desktop_; // opens the folder of what is exported; null: nothing is opened
  LedgerView view_;
  LedgerPageData data_;
  ListPageFrame* frame_;
  Segmented* tabs_;
  TextLine* month_;
  QVBoxLayout* bodyColumn_;
  QWidget* body_ = nullptr;
  LazyRows* rows_ = nullptr;
};

} // namespace qj
