#pragma once
// The filing calendar: the twelve months of a year with their deadlines and task marks, the
// tasks of the selected month, the tax kinds with their next deadlines, the channels and the
// year's annual items. Opens a task in the task panel and writes the month's package.

#include "core/pages/filing_page.h"
#include "ui/shell/app_services.h"

#include <QList>
#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace qj {

class AppStore;
class MonthCell;
class TextLine;

class FilingPage : public QWidget {
  Q_OBJECT
public:
  explicit FilingPage(AppStore& store, const AppServices& services = {}, QWidget* parent = nullptr);

  const FilingView& view() const { return view_; }
  const FilingPageData& data() const { return data_; }
  int rebuilds() const { return rebuilds_; }

  void rebuild();

  // The user's actions.
  void showPreviousYear();
  void showNextYear();
  void selectMonth(int month);
  void refreshCalendar();
  void identifyTaxes();
  void exportPackage();
  void openTask(const std::shared_ptr<TaxTask>& task);

protected:
  void paintEvent(QPaintEvent*) override;

private:
  void firstFrame();
  QWidget* makeMonthCard();
  QWidget* makeKindTable();
  QWidget* makeChannels();
  void replace(QWidget*& slot, QVBoxLayout* box, QWidget* fresh);

  AppStore& store_;
  Desktop* desktop_; // opens the folder of what is exported; null: nothing is opened
  FilingView view_;
  FilingPageData data_;
  TextLine* yearTitle_;
  QList<MonthCell*> cells_;
  QVBoxLayout* monthBox_;
  QVBoxLayout* kindBox_;
  QVBoxLayout* channelBox_;
  QWidget* monthCard_ = nullptr;
  QWidget* kindTable_ = nullptr;
  QWidget* channels_ = nullptr;
  bool painted_ = false;
  int rebuilds_ = 0;
};

} // namespace qj
