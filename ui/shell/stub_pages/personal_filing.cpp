// Stands in for the personal filing calendar until its screen defines makePersonalFiling; that
// change deletes this file.
#include "ui/shell/page_factories.h"
#include "ui/shell/placeholder_page.h"

namespace qj {

QWidget* makePersonalFiling(AppStore&, const PageContext&) {
  return new PlaceholderPage(bookPages(BookMode::personal)[personalPage::filing].label);
}

} // namespace qj
