// Stands in for the filing calendar until its screen defines makeFilingPage; that change deletes
// this file.
#include "ui/shell/page_factories.h"
#include "ui/shell/placeholder_page.h"

namespace qj {

QWidget* makeFilingPage(AppStore&, const PageContext&) {
  return new PlaceholderPage(bookPages(BookMode::company)[companyPage::filing].label);
}

} // namespace qj
