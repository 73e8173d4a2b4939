// Stands in for the dashboard until its screen defines makeDashboardPage; that change deletes this
// file.
#include "ui/shell/page_factories.h"
#include "ui/shell/placeholder_page.h"

namespace qj {

QWidget* makeDashboardPage(AppStore&, const PageContext&) {
  return new PlaceholderPage(bookPages(BookMode::company)[companyPage::dashboard].label);
}

} // namespace qj
