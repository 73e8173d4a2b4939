/*
 * Maps page indices to each book's page count, its settings and filing indices and its labels;
 * shownPage is the fallback that pageLabel also goes through.
 */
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
  // The account page passes as it is; company index 8 or personal index 5, each its book's count,
  // falls back to settings.
  if (page == kAccountPage || (page >= 0 && page < pageCount(book))) {
    return page;
  }
  return settingsPage(book);
}

const QStringList& pageLabels(BookMode book) {
  // Built once on first call and filled by the enum names, so order always matches the indices.
  static const QStringList company = [] {
    QStringList l(companyPage::count);
    l[companyPage::dashboard] = QStringLiteral("工作台");
    l[companyPage::vouchers] = QStringLiteral("凭证");
    l[companyPage::ledgers] = QStringLiteral("账簿");
    l[companyPage::invoices] = QStringLiteral("发票");
    l[companyPage::statements] = QStringLiteral("报表");
    l[companyPage::taxCentre] = QStringLiteral("税务");
    l[companyPage::filing] = QStringLiteral("申报");
    l[companyPage::settings] = QStringLiteral("设置");
    return l;
  }();
  static const QStringList personal = [] {
    QStringList l(personalPage::count);
    l[personalPage::home] = QStringLiteral("工作台");
    l[personalPage::entries] = QStringLiteral("流水");
    l[personalPage::incomeTax] = QStringLiteral("个税");
    l[personalPage::filing] = QStringLiteral("申报");
    l[personalPage::settings] = QStringLiteral("设置");
    return l;
  }();
  return book == BookMode::personal ? personal : company;
}

QString pageLabel(BookMode book, int page) {
  const int shown = shownPage(book, page);
  // The account page is -1 and cannot index the list, so it has its own label.
  return shown == kAccountPage ? QStringLiteral("账户") : pageLabels(book)[shown];
}

} // namespace qj
