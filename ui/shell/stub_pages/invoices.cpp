// Stands in for the invoices page until its screen defines makeInvoicesPage; that change deletes
// this file.
#include "ui/shell/page_factories.h"
#include "ui/shell/placeholder_page.h"

namespace qj {

QWidget* makeInvoicesPage(AppStore&, const PageContext&) {
  return new PlaceholderPage(bookPages(BookMode::company)[companyPage::invoices].label);
}

} // namespace qj
