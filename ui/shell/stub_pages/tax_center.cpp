// Stands in for the tax centre until its screen defines makeTaxCenterPage; that change deletes this
// file.
#include "ui/shell/page_factories.h"
#include "ui/shell/placeholder_page.h"

namespace qj {

QWidget* makeTaxCenterPage(AppStore&, const PageContext&) {
  return new PlaceholderPage(bookPages(BookMode::company)[companyPage::taxCentre].label);
}

} // namespace qj
