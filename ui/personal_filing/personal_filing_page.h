#pragma once
// The personal filing calendar: a year of month cells with deadlines and task dots, the
// selected month's tasks, the annual settlement banner, and the task panel that marks a task
// filed or takes the mark back.
#include <QList>
#include <QWidget>

#include "core/pages/personal_filing_page.h"

class QVBoxLayout;

namespace qj {

class AppStore;
class PersonalMonthCellWidget;
class TextLine;
struct TaskMarkChange;

class PersonalFilingPage : public QWidget {
  Q_OBJECT
public:
  explicit PersonalFilingPage(AppStore& store, QWidget* parent = nullptr);

  const PersonalFilingView& view() const { return view_; }
  const PersonalFilingData& data() const { return data_; }
  const QList<PersonalMonthCellWidget*>& cells() const { return cells_; }

  // Recomputes what the page shows from the store and lays it out.
  void rebuild();

  // The user's actions.
  void showPreviousYear();
  void showNextYear();
  void refreshTasks();
  void selectMonth(int month);
  void openTask(const QString& id);

private:
  void saveMark(const TaskMarkChange& change);
  void fillMonthCard();
  void fillBanner();

  AppStore& store_;
  PersonalFilingView view_;
  PersonalFilingData data_;
  TextLine* year_;
  QVBoxLayout* tagSlot_;
  QList<PersonalMonthCellWidget*> cells_;
  QVBoxLayout* monthCard_;
  QVBoxLayout* bannerSlot_;
};

} // namespace qj
