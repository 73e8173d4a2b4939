#pragma once
// The personal book's entries: one month of income and expense entries with the month's totals,
// and the way into the entry editor.
#include <QWidget>
#include <memory>

#include "core/books/models.h"
#include "core/pages/personal_flow.h"
#include "ui/components/list_page_frame.h"

class QHBoxLayout;

namespace qj {

class AppStore;
class RowsOrEmpty;
class Tag;
class TextLine;

class PersonalFlow : public QWidget {
  Q_OBJECT
public:
  explicit PersonalFlow(AppStore& store, QWidget* parent = nullptr);

  const DateTime& month() const { return month_; }
  const PersonalFlowData& data() const { return data_; }

  void rebuild();

  // The user's actions.
  void showPreviousMonth() { frame_->stepMonth(-1); }
  void showNextMonth() { frame_->stepMonth(1); }
  void addEntry();
  // Opens the entry editor for `entry`, or for a new entry when it is null.
  void editEntry(const std::shared_ptr<PersonalEntry>& entry);

private:
  QWidget* makeRow(int index);

  AppStore& store_;
  DateTime month_;
  PersonalFlowData data_;
  ListPageFrame* frame_;
  TextLine* monthLabel_;
  QHBoxLayout* tags_;
  Tag* incomeTag_ = nullptr;
  Tag* expenseTag_ = nullptr;
  RowsOrEmpty* body_;
  TextLine* count_;
  TextLine* balance_;
};

} // namespace qj
