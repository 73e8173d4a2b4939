#pragma once
// The panel of a list page: a top bar, a divider, the table head, the body (rows or an empty
// state) and a footer under a rule, in one frosted panel. The page fills the places it uses;
// they keep their order whichever is filled first. The bar can hold the month steps, which move
// the page's month and rebuild it.
#include <QMargins>
#include <functional>

#include "core/base/datetime.h"
#include "ui/components/card.h"
#include "ui/components/glass.h"
#include "ui/components/month_steps.h"

class QHBoxLayout;
class QVBoxLayout;

namespace qj {

class TextLine;

struct ListPageLook {
  int padX = 20; // the bar's, the footer's and the table's side margins
  int barHeight = 64;
  int headHeight = 38;
  int footerHeight = 50;
  qreal radius = CardLook{}.radius;
  qreal blur = CardLook{}.blur;

  // The side margins of the head, the rows and the footer, in line with the bar.
  constexpr QMargins tableInsets() const { return {padX, 0, padX, 0}; }
};

class ListPageFrame : public Glass {
public:
  explicit ListPageFrame(ListPageLook look = {}, QWidget* parent = nullptr);

  // Puts the frame into `page`, filling it: the page area keeps its own margins.
  void fillPage(QWidget* page);

  const ListPageLook& look() const { return look_; }
  // The side margins of the head and the rows, so that their columns line up with the bar.
  QMargins tableInsets() const { return look_.tableInsets(); }

  // The top bar's row, filled left to right.
  QHBoxLayout* bar() const { return bar_; }
  // Under the divider, at the look's head height.
  void setHead(QWidget* head);
  // Takes the height that is left.
  void setBody(QWidget* body);
  // The footer's row under its rule, made on the first call.
  QHBoxLayout* footer();
  // A footer of `height` under its rule at the end of `column`, for a part of the body that
  // brings its own (a tab's sums).
  QHBoxLayout* addFooter(QVBoxLayout* column, int height) const;

  // Adds the month steps to the bar: they move `*month` back or on by one month and call
  // `changed`. `month` outlives the frame (it is the page's).
  TextLine* addMonthSteps(const QString& screen, DateTime* month, std::function<void()> changed,
                          MonthStepsLook look = {});
  // What the steps do, for the page's own actions.
  void stepMonth(int months);

private:
  // A row of `height` at the end of `column`, its sides in line with the table's.
  QHBoxLayout* addRow(QVBoxLayout* column, int height) const;

  ListPageLook look_;
  QVBoxLayout* column_;
  QHBoxLayout* bar_;
  QWidget* head_ = nullptr;
  QWidget* body_ = nullptr;
  QHBoxLayout* footer_ = nullptr;
  DateTime* month_ = nullptr;
  std::function<void()> monthChanged_;
};

} // namespace qj
