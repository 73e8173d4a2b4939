#include "ui/shell/pages.h"

#include "ui/shell/page_factories.h"

namespace qj {

const QList<PageEntry>& bookPages(BookMode book) {
  static const QList<PageEntry> company = {
      {companyPage::dashboard, QStringLiteral("工作台"), QStringLiteral("dashboard"), true,
       makeDashboardPage},
      {companyPage::vouchers, QStringLiteral("凭证"), QStringLiteral("receipt"), false,
       makeVouchersPage},
      {companyPage::ledgers, QStringLiteral("账簿"), QStringLiteral("book"), false, makeLedgerPage},
      {companyPage::invoices, QStringLiteral("发票"), QStringLiteral("document"), false,
       makeInvoicesPage},
      {companyPage::statements, QStringLiteral("报表"), QStringLiteral("bar_chart"), false,
       makeReportsPage},
      {companyPage::taxCentre, QStringLiteral("税务"), QStringLiteral("calculator"), false,
       makeTaxCenterPage},
      {companyPage::filing, QStringLiteral("申报"), QStringLiteral("calendar_check"), false,
       makeFilingPage},
      {companyPage::settings, QStringLiteral("设置"), QStringLiteral("sliders"), false,
       makeSettingsPage},
  };
  static const QList<PageEntry> personal = {
      {personalPage::home, QStringLiteral("工作台"), QStringLiteral("dashboard"), true,
       makePersonalHome},
      {personalPage::entries, QStringLiteral("流水"), QStringLiteral("swap_vert"), false,
       makePersonalFlow},
      {personalPage::incomeTax, QStringLiteral("个税"), QStringLiteral("calculator"), false,
       makePersonalTax},
      {personalPage::filing, QStringLiteral("申报"), QStringLiteral("calendar_check"), false,
       makePersonalFiling},
      {personalPage::settings, QStringLiteral("设置"), QStringLiteral("sliders"), false,
       makePersonalSettings},
  };
  return book == BookMode::personal ? personal : company;
}

const PageEntry& accountPageEntry() {
  static const PageEntry account{kAccountPage, QStringLiteral("账户"), QString(), false,
                                 makeAccountPage};
  return account;
}

const PageEntry& pageEntry(BookMode book, int page) {
  const int shown = shownPage(book, page);
  if (shown == kAccountPage) {
    return accountPageEntry();
  }
  return bookPages(book)[shown];
}

} // namespace qj
