#pragma once
// One line of the balance sheet: the label, the end amount in a 96-pixel column and the
// start-of-year amount in an 88-pixel one, over a hairline.
#include <QWidget>

#include "core/pages/reports_page.h"

namespace qj {

class StatementRow : public QWidget {
  Q_OBJECT
public:
  static constexpr int kHeight = 36;
  static constexpr int kAmountWidth = 96;
  static constexpr int kAmount2Width = 88;

  explicit StatementRow(StatementLine line, QWidget* parent = nullptr);
  const StatementLine& line() const { return line_; }

protected:
  void paintEvent(QPaintEvent*) override;

private:
  StatementLine line_;
};

} // namespace qj
