// Stands in for the personal home until its screen defines makePersonalHome; that change deletes
// this file.
#include "ui/shell/page_factories.h"
#include "ui/shell/placeholder_page.h"

namespace qj {

QWidget* makePersonalHome(AppStore&, const PageContext&) {
  return new PlaceholderPage(bookPages(BookMode::personal)[personalPage::home].label);
}

} // namespace qj
