// Stands in for the account page until its screen defines makeAccountPage; that change deletes this
// file.
#include "ui/shell/page_factories.h"
#include "ui/shell/placeholder_page.h"

namespace qj {

QWidget* makeAccountPage(AppStore&, const PageContext&) {
  return new PlaceholderPage(accountPageEntry().label);
}

} // namespace qj
