#pragma once
// One month of the filing calendar: the month, the task dots, the deadline and the days left,
// on a tile whose fill and border ease over to the new look when the month changes state.

#include "core/pages/filing_page.h"

#include <QColor>
#include <QWidget>

#include <functional>

namespace qj {

class Anim;
class PointerTracker;

class MonthCell : public QWidget {
  Q_OBJECT
public:
  static constexpr int kFadeMs = 180;
  static constexpr qreal kAspect = 1.42; // width over height

  MonthCell(std::function<void()> onTap, QWidget* parent = nullptr);
  void setCell(const FilingMonthCell& cell);
  const FilingMonthCell& cell() const { return cell_; }
  // The look the cell settles on.
  QColor fill() const;
  QColor border() const;
  QColor statusColor() const;

  // The boxes of the month label and of the deadline, as painted.
  QRectF labelBox() const;
  QRectF deadlineBox() const;

  bool hasHeightForWidth() const override { return true; }
  // 1.42 times as wide as high, but never lower than its texts need: on a narrow window the
  // deadline would run into the month label.
  int heightForWidth(int w) const override;
  QSize sizeHint() const override { return {128, 90}; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  FilingMonthCell cell_;
  QColor fromFill_, fromBorder_;
  bool shown_ = false;
  Anim* fade_;
  PointerTracker* pointer_;
};

} // namespace qj
