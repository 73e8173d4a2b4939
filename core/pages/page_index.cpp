#include "core/pages/page_index.h"

namespace qj {

int pageCount(BookMode book) {
  return book == BookMode::personal ? int(personalPage::count) : int(companyPage::count);
}

int settingsPage(BookMode book) {
  return book == BookMode::personal ? int(personalPage::settings) : int(companyPage::settings);
}

int filingPage(BookMode book) {
  return book == BookMode::personal ? int(personalPage::filing) : int(companyPage::filing);
}

int shownPage(BookMode book, int page) {
  if (page == kAccountPage || (page >= 0 && page < pageCount(book))) {
    return page;
  }
  return settingsPage(book);
}

} // namespace qj
