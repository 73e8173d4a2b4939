#pragma once
// The statements page: the balance sheet, income statement or cash-flow statement of one month,
// with month steps, the balance sheet's 试算平衡 tag and the export of the statement shown.
#include <QWidget>

#include "core/pages/reports_page.h"
#include "ui/components/list_page_frame.h"
#include "ui/shell/app_services.h"

class QHBoxLayout;

namespace qj {

class AppStore;
class CrossFade;
class Segmented;
class Tag;
class TextLine;

class ReportsPage : public QWidget {
  Q_OBJECT
public:
  explicit ReportsPage(AppStore& store, const AppServices& services = {},
                       QWidget* parent = nullptr);

  const ReportsView& view() const { return view_; }
  const ReportsPageData& data() const { return data_; }
  CrossFade* reveal() const { return reveal_; }
  Tag* tag() const { return tag_; } // null off the balance sheet

  // Recomputes the statement and lays it out, fading from the one shown.
  void rebuild();

  // The user's actions.
  void showTab(int tab);
  void showPreviousMonth() { frame_->stepMonth(-1); }
  void showNextMonth() { frame_->stepMonth(1); }
  void exportStatement();

private:
  QWidget* makeBalanceSheet();
  QWidget* makeColumn(const QString& title, const QList<StatementLine>& lines, const char* name);
  QWidget* makeFlat();

  AppStore& store_;
  Desktop* desktop_; // opens the folder of what is exported; null: nothing is opened
  ReportsView view_;
  ReportsPageData data_;
  ListPageFrame* frame_;
  Segmented* tabs_;
  TextLine* month_;
  QHBoxLayout* tagSlot_;
  Tag* tag_ = nullptr;
  CrossFade* reveal_;
};

} // namespace qj
