#include "ui/components/list_page_frame.h"
#include "ui/components/bare_column.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/base/tokens.h"
#include "ui/components/thin_divider.h"

namespace qj {

namespace {
constexpr int kHeadSlot = 2; // after the bar and its divider
} // namespace

ListPageFrame::ListPageFrame(ListPageLook look, QWidget* parent)
    : Glass({.radius = look.radius, .blur = look.blur}, new QWidget, parent), look_(look) {
  column_ = bareColumn(child());
  bar_ = addRow(column_, look_.barHeight);
  column_->addWidget(new ThinDivider(1));
  // A click on a part that takes no focus of its own (the head, an empty state, the footer)
  // lands here, so the search box lets go of the keys and the page's shortcuts work again.
  setFocusPolicy(Qt::ClickFocus);
}

void ListPageFrame::fillPage(QWidget* page) {
  auto* outer = bareColumn(page);
  outer->addWidget(this);
}

void ListPageFrame::setHead(QWidget* head) {
  head_ = head;
  head_->setFixedHeight(look_.headHeight);
  column_->insertWidget(kHeadSlot, head_);
}

void ListPageFrame::setBody(QWidget* body) {
  body_ = body;
  column_->insertWidget(kHeadSlot + (head_ ? 1 : 0), body_, 1);
}

QHBoxLayout* ListPageFrame::footer() {
  if (!footer_) {
    footer_ = addFooter(column_, look_.footerHeight);
  }
  return footer_;
}

QHBoxLayout* ListPageFrame::addFooter(QVBoxLayout* column, int height) const {
  column->addWidget(new ThinDivider(1));
  return addRow(column, height);
}

QHBoxLayout* ListPageFrame::addRow(QVBoxLayout* column, int height) const {
  auto* box = new QWidget;
  box->setFixedHeight(height);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(tableInsets());
  row->setSpacing(0);
  column->addWidget(box);
  return row;
}

TextLine* ListPageFrame::addMonthSteps(const QString& screen, DateTime* month,
                                       std::function<void()> changed, MonthStepsLook look) {
  month_ = month;
  monthChanged_ = std::move(changed);
  return qj::addMonthSteps(
      bar_, screen, [this] { stepMonth(-1); }, [this] { stepMonth(1); }, look);
}

void ListPageFrame::stepMonth(int months) {
  if (!month_) {
    return;
  }
  *month_ = addMonths(*month_, months);
  if (monthChanged_) {
    monthChanged_();
  }
}

} // namespace qj
