// Stands in for the personal income-tax page until its screen defines makePersonalTax; that change
// deletes this file.
#include "ui/shell/page_factories.h"
#include "ui/shell/placeholder_page.h"

namespace qj {

QWidget* makePersonalTax(AppStore&, const PageContext&) {
  return new PlaceholderPage(bookPages(BookMode::personal)[personalPage::incomeTax].label);
}

} // namespace qj
