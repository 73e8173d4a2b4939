/*
 * Builds both books' page tables once, on first call, as function-local statics, and maps any page
 * index to its entry. Each row takes its label from pageLabel, so the tiles and the palette show
 * the same name. The account page belongs to neither list and is reached through accountPageEntry
 * or pageEntry.
 */
#include "ui/shell/pages.h"

#include "ui/shell/page_factories.h"

namespace qj {

namespace {
// A row of the table, labelled from the page index so that the palette names it the same.
PageEntry row(BookMode book, int index, const char* icon, bool followsStore, PageFactory make) {
  return {index, pageLabel(book, index), QString::fromLatin1(icon), followsStore, make};
}
} // namespace

// pageEntry indexes these lists by page index, so each row must sit at the position equal to its
// index, in order and without gaps.
const QList<PageEntry>& bookPages(BookMode book) {
  constexpr BookMode c = BookMode::company;
  constexpr BookMode p = BookMode::personal;
  static const QList<PageEntry> company = {
      row(c, companyPage::dashboard, "dashboard", true, makeDashboardPage),
      row(c, companyPage::vouchers, "receipt", false, makeVouchersPage),
      row(c, companyPage::ledgers, "book", false, makeLedgerPage),
      row(c, companyPage::invoices, "document", false, makeInvoicesPage),
      row(c, companyPage::statements, "bar_chart", false, makeReportsPage),
      row(c, companyPage::taxCentre, "calculator", false, makeTaxCenterPage),
      row(c, companyPage::filing, "calendar_check", false, makeFilingPage),
      row(c, companyPage::settings, "sliders", false, makeSettingsPage),
  };
  static const QList<PageEntry> personal = {
      row(p, personalPage::home, "dashboard", true, makePersonalHome),
      row(p, personalPage::entries, "swap_vert", false, makePersonalFlow),
      row(p, personalPage::incomeTax, "calculator", false, makePersonalTax),
      row(p, personalPage::filing, "calendar_check", false, makePersonalFiling),
      row(p, personalPage::settings, "sliders", false, makePersonalSettings),
  };
  // Any book other than personal gets the company table.
  return book == BookMode::personal ? personal : company;
}

const PageEntry& accountPageEntry() {
  static const PageEntry account{kAccountPage, pageLabel(BookMode::company, kAccountPage),
                                 QString(), false, makeAccountPage};
  return account;
}

const PageEntry& pageEntry(BookMode book, int page) {
  // The account index has no row in either list, so it is checked before indexing.
  const int shown = shownPage(book, page);
  if (shown == kAccountPage) {
    return accountPageEntry();
  }
  return bookPages(book)[shown];
}

} // namespace qj
