#pragma once
// The month steps of a page's top bar: a back arrow, the month's label and a forward arrow,
// named "<screen>.prevMonth", "<screen>.month" and "<screen>.nextMonth".
#include <QString>
#include <functional>

class QHBoxLayout;

namespace qj {

class TextLine;

struct MonthStepsLook {
  int size = 14;       // the label's type size
  int labelWidth = 92; // fixed, so the arrows stay put from month to month
};

// Adds the three parts to `bar` and returns the label, whose text the page sets.
TextLine* addMonthSteps(QHBoxLayout* bar, const QString& screen, std::function<void()> back,
                        std::function<void()> on, MonthStepsLook look = {});

} // namespace qj
