// Stands in for the company settings page until its screen defines makeSettingsPage; that change
// deletes this file.
#include "ui/shell/page_factories.h"
#include "ui/shell/placeholder_page.h"

namespace qj {

QWidget* makeSettingsPage(AppStore&, const PageContext&) {
  return new PlaceholderPage(bookPages(BookMode::company)[companyPage::settings].label);
}

} // namespace qj
