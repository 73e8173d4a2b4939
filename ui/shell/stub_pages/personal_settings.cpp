// Stands in for the personal settings until its screen defines makePersonalSettings; that change
// deletes this file.
#include "ui/shell/page_factories.h"
#include "ui/shell/placeholder_page.h"

namespace qj {

QWidget* makePersonalSettings(AppStore&, const PageContext&) {
  return new PlaceholderPage(bookPages(BookMode::personal)[personalPage::settings].label);
}

} // namespace qj
