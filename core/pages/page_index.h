#pragma once
// The frame's page indices: -1 is the account page in either book, the others index the
// current book's navigation list. Screens navigate by these names, never by bare numbers.

#include "core/books/enums.h"

#include <QString>
#include <QStringList>

namespace qj {

inline constexpr int kAccountPage = -1;

namespace companyPage {
enum : int {
  dashboard,
  vouchers,
  ledgers,
  invoices,
  statements,
  taxCentre,
  filing,
  settings,
  count
};
}

namespace personalPage {
enum : int { home, entries, incomeTax, filing, settings, count };
}

// The first page of either book, where a book switch and a cleared demo land.
inline constexpr int kHomePage = 0;
static_assert(kHomePage == companyPage::dashboard && kHomePage == personalPage::home);

int pageCount(BookMode book);
int settingsPage(BookMode book);
int filingPage(BookMode book);
// The page the frame shows for `page`: the account page, an index of the book's list, or the
// book's settings page for any other index.
int shownPage(BookMode book, int page);

// The navigation labels of a book, in page order: the one list that the frame's page table and
// the command palette both name pages by.
const QStringList& pageLabels(BookMode book);
// The label of the page that the frame shows for `page` (any index; see shownPage).
QString pageLabel(BookMode book, int page);

} // namespace qj
