/*
 * Produces the invoice list page for one direction. It filters the store's invoices by tab and
 * query, orders them newest first, and sums their totals, amounts and taxes with addCents.
 * invoiceRowText formats a single row from the resulting list when a row is asked for.
 */
#include "core/pages/invoices_page.h"

#include "core/base/checked_sum.h"
#include "core/base/tokens.h"
#include "core/store/store.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace qj {

namespace {

// The status marks keep these colours in both schemes.
constexpr Argb kPendingMark = 0xFFD9902F;
constexpr Argb kVerifiedMark = 0xFF5B8DE8;
constexpr Argb kDeductedMark = 0xFF2E9E6B;
constexpr Argb kVoidedMark = 0xFF98A0AE;

// An empty query matches every invoice. Otherwise the query must appear as a substring of the
// party or the number, compared case-sensitively as QString::contains does by default.
bool matches(const Invoice& inv, const QString& query) {
  return query.isEmpty() || inv.party.contains(query) || inv.number.contains(query);
}

} // namespace

// Rounds to a whole percent, so 0.13 gives 13% and 0.125 gives 13%. Non-finite or huge rates show
// 0%.
QString rateLabel(double rate) {
  const double percent = rate * 100;
  // A rate read from an odd file must not turn into an undefined conversion.
  if (!std::isfinite(percent) || std::abs(percent) > 1e15) {
    return QStringLiteral("0%");
  }
  return QString::number(std::llround(percent)) + u'%';
}

QString invoiceStatusLabel(InvoiceStatus status) {
  switch (status) {
  case InvoiceStatus::pending:
    return QStringLiteral("待处理");
  case InvoiceStatus::verified:
    return QStringLiteral("已认证");
  case InvoiceStatus::deducted:
    return QStringLiteral("已抵扣");
  case InvoiceStatus::voided:
    return QStringLiteral("作废");
  }
  // A value outside the four cases yields an empty label.
  return {};
}

Argb invoiceStatusColour(InvoiceStatus status) {
  switch (status) {
  case InvoiceStatus::pending:
    return kPendingMark;
  case InvoiceStatus::verified:
    return kVerifiedMark;
  case InvoiceStatus::deducted:
    return kDeductedMark;
  case InvoiceStatus::voided:
    return kVoidedMark;
  }
  return kVoidedMark;
}

// A voucher can be made only from an invoice that is not yet linked and is not voided.
bool offersVoucher(const Invoice& invoice) {
  return !invoice.voucherId && invoice.status != InvoiceStatus::voided;
}

InvoicesPageData invoicesPage(const AppStore& store, const InvoicesView& view) {
  InvoicesPageData out;
  // Tab 0 shows sales (output) invoices; any other tab value shows purchase invoices.
  const bool sales = view.tab == 0;
  out.dir = sales ? InvoiceDir::output : InvoiceDir::input;
  // Sorted on plain keys: a book of tens of thousands of invoices sorts within a frame, where
  // comparing the records' dates through their pointers would not.
  struct Keyed {
    qint64 day;
    qint64 usec;
    qsizetype at; // store order breaks ties, so equal dates keep it
  };
  std::vector<Keyed> keyed;
  keyed.reserve(std::size_t(store.invoices.size()));
  for (qsizetype i = 0; i < store.invoices.size(); ++i) {
    const Invoice* inv = store.invoices[i].get();
    if (inv && inv->dir == out.dir && matches(*inv, view.query)) {
      const bool valid = inv->date.isValid();
      // An invalid date takes the smallest day key, so it sorts after every dated invoice.
      keyed.push_back({valid ? inv->date.date().toJulianDay() : std::numeric_limits<qint64>::min(),
                       valid ? inv->date.usecOfDay() : 0, i});
    }
  }
  // Sorts by newest day first, then latest time of day. Equal timestamps fall back to store
  // position, so their store order survives even though std::sort is not stable.
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    if (a.day != b.day) {
      return a.day > b.day;
    }
    return a.usec != b.usec ? a.usec > b.usec : a.at < b.at;
  });
  out.list.reserve(qsizetype(keyed.size()));
  for (const Keyed& k : keyed) {
    out.list.append(store.invoices[k.at]);
  }
  // pending counts pending invoices in both directions; only the caption differs by tab.
  for (const auto& inv : out.list) {
    out.totalSum = addCents(out.totalSum, inv->total);
    out.amountSum = addCents(out.amountSum, inv->amount);
    out.taxSum = addCents(out.taxSum, inv->tax);
    if (inv->status == InvoiceStatus::pending) {
      ++out.pending;
    }
  }
  out.totalText = money(out.totalSum, true);
  out.count = QString::number(out.list.size()) + QStringLiteral(" 张");
  out.amountText = money(out.amountSum, true);
  out.taxText = money(out.taxSum, true);
  out.taxCaption = sales ? QStringLiteral("销项税额") : QStringLiteral("进项税额");
  out.pendingText = QString::number(out.pending);
  out.pendingCaption = sales ? QStringLiteral("未关联凭证") : QStringLiteral("未认证");
  out.emptyTitle = sales ? QStringLiteral("还没有销项发票") : QStringLiteral("还没有进项发票");
  out.note = sales ? QStringLiteral("销项发票用于计算增值税销项税额")
                   : QStringLiteral("进项发票在小规模纳税人下不参与抵扣");
  return out;
}

InvoiceRowText invoiceRowText(const InvoicesPageData& page, qsizetype index) {
  InvoiceRowText out;
  // An index outside the list, or a null entry, gives an all-default row instead of failing.
  if (index < 0 || index >= page.list.size() || !page.list[index]) {
    return out;
  }
  const Invoice& inv = *page.list[index];
  out.date = dateStr(inv.date);
  out.number = inv.number;
  out.party = inv.party;
  out.amount = money(inv.amount);
  out.rate = rateLabel(inv.rate);
  out.tax = money(inv.tax);
  out.total = money(inv.total);
  out.status = invoiceStatusLabel(inv.status);
  out.statusColour = invoiceStatusColour(inv.status);
  out.linked = inv.voucherId.has_value();
  out.makesVoucher = offersVoucher(inv);
  return out;
}

// The range runs from January 1 of the company's start year to now. Without a valid start date, it
// starts on January 1 of now's year.
InvoiceBookRange invoiceBookRange(const AppStore& store, const DateTime& now) {
  const DateTime& start = store.company.startDate;
  return {DateTime::of((start.isValid() ? start : now).year(), 1, 1), now};
}

} // namespace qj
