// Stands in for the personal entries until its screen defines makePersonalFlow; that change deletes
// this file.
#include "ui/shell/page_factories.h"
#include "ui/shell/placeholder_page.h"

namespace qj {

QWidget* makePersonalFlow(AppStore&, const PageContext&) {
  return new PlaceholderPage(bookPages(BookMode::personal)[personalPage::entries].label);
}

} // namespace qj
