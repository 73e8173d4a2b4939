// Stands in for the voucher list until its screen defines makeVouchersPage; that change deletes
// this file.
#include "ui/shell/page_factories.h"
#include "ui/shell/placeholder_page.h"

namespace qj {

QWidget* makeVouchersPage(AppStore&, const PageContext&) {
  return new PlaceholderPage(bookPages(BookMode::company)[companyPage::vouchers].label);
}

} // namespace qj
