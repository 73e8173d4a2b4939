// Stands in for the ledgers page until its screen defines makeLedgerPage; that change deletes this
// file.
#include "ui/shell/page_factories.h"
#include "ui/shell/placeholder_page.h"

namespace qj {

QWidget* makeLedgerPage(AppStore&, const PageContext&) {
  return new PlaceholderPage(bookPages(BookMode::company)[companyPage::ledgers].label);
}

} // namespace qj
