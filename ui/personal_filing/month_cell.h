#pragma once
// One month of the personal filing calendar: month, deadline day and date, and a dot per task
// (at most three). Fill and border fade between states; a tap selects the month.
#include <QColor>
#include <QWidget>
#include <functional>

#include "core/pages/personal_filing_page.h"

namespace qj {

class Anim;
class PointerTracker;

class PersonalMonthCellWidget : public QWidget {
  Q_OBJECT
public:
  static constexpr int kFadeMs = 180;

  PersonalMonthCellWidget(const PersonalMonthCell& cell, std::function<void()> onTap,
                          QWidget* parent = nullptr);

  const PersonalMonthCell& cell() const { return cell_; }
  // Shows `cell`; fill and border fade from what is drawn now.
  void setCell(const PersonalMonthCell& cell);
  // The colours at rest for the current state, in the active scheme.
  QColor restingFill() const;
  QColor restingBorder() const;

protected:
  void paintEvent(QPaintEvent*) override;

private:
  PersonalMonthCell cell_;
  QColor fromFill_, fromBorder_;
  PointerTracker* pointer_;
  Anim* fade_;
};

} // namespace qj
