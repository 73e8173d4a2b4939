/*
 * Builds the command palette's entries for each book from the page index labels plus a fixed
 * description per page, and filters them by a query. `entries` walks the labels in page order and
 * attaches the description whose page number matches. `paletteEntries` keeps one static list per
 * book, built on the first call. `paletteMatches` filters that list with a trimmed, case-sensitive
 * substring test on name or description.
 */
#include "core/pages/command_palette.h"

#include "core/pages/page_index.h"

#include <initializer_list>

namespace qj {

namespace {
// Pairs a page number from the page index with the UTF-16 literal shown under its name.
struct Description {
  int page;
  const char16_t* text;
};

// One entry per page, named and numbered by the page index; a page without a description
// here gets none.
QList<PaletteEntry> entries(BookMode book, std::initializer_list<Description> descriptions) {
  QList<PaletteEntry> out;
  const QStringList& labels = pageLabels(book);
  for (int page = 0; page < labels.size(); ++page) {
    PaletteEntry e{page, labels[page], QString()};
    // Every description is checked against every page. A description whose page number is out of
    // range is never used. If two descriptions share a page, the later one in the list wins
    // because the assignment repeats.
    for (const Description& d : descriptions) {
      if (d.page == page) {
        e.description = QString::fromUtf16(d.text);
      }
    }
    out.append(e);
  }
  return out;
}
} // namespace

const QList<PaletteEntry>& paletteEntries(BookMode book) {
  // Both function-local statics are initialised the first time control reaches them, so the first
  // call builds both lists whatever `book` is. Later calls return references to the same lists.
  static const QList<PaletteEntry> company =
      entries(BookMode::company, {
                                     {companyPage::dashboard, u"总览 / 待办 / 申报倒计时"},
                                     {companyPage::vouchers, u"录入 / 过账 / 查询"},
                                     {companyPage::ledgers, u"余额表 / 明细账 / 总账"},
                                     {companyPage::invoices, u"销项 / 进项 / 认证"},
                                     {companyPage::statements, u"资产负债 / 利润 / 现金流"},
                                     {companyPage::taxCentre, u"增值税 / 所得税 / 个税"},
                                     {companyPage::filing, u"征期日历 / 申报包 / 回执"},
                                     {companyPage::settings, u"企业 / 税种 / 备份"},
                                 });
  static const QList<PaletteEntry> personal =
      entries(BookMode::personal, {
                                      {personalPage::home, u"收支 / 结余 / 申报提示"},
                                      {personalPage::entries, u"记一笔 / 编辑 / 删除"},
                                      {personalPage::incomeTax, u"四类所得 / 预扣 / 汇算试算"},
                                      {personalPage::filing, u"征期 / 任务 / 汇算"},
                                      {personalPage::settings, u"纳税人信息 / 备份"},
                                  });
  // Any mode other than personal gets the company entries.
  return book == BookMode::personal ? personal : company;
}

QList<PaletteEntry> paletteMatches(BookMode book, const QString& query) {
  const QString q = query.trimmed();
  const QList<PaletteEntry>& all = paletteEntries(book);
  // A blank or whitespace-only query trims to empty and yields the whole list in page order.
  if (q.isEmpty()) {
    return all;
  }
  QList<PaletteEntry> out;
  for (const PaletteEntry& e : all) {
    // The test is case-sensitive, so text that differs only in letter case does not match. A query
    // of "  余额 " trims to "余额" and finds the ledgers entry through its description.
    if (e.name.contains(q, Qt::CaseSensitive) || e.description.contains(q, Qt::CaseSensitive)) {
      out.append(e);
    }
  }
  return out;
}

} // namespace qj
