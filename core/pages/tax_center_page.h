#pragma once
// What the tax centre shows for one month: the VAT, corporate income tax, salary withholding
// and stamp cards, the total strip, and the accrual voucher built from the same figures.

#include "core/base/datetime.h"
#include "core/books/models.h"
#include "core/tax/tax.h"

#include <QList>
#include <QString>

#include <memory>

namespace qj {

class AppStore;

struct TaxCenterView {
  DateTime month; // first day of the shown month
};

// A figure row of a card: the label left, "¥" and the amount right.
struct TaxFigureRow {
  QString label;
  QString value;
  friend bool operator==(const TaxFigureRow&, const TaxFigureRow&) = default;
};

// One employee row of the withholding card; amounts without "¥".
struct TaxEmployeeRow {
  std::shared_ptr<Employee> employee; // the store's record, for editing
  QString name, salary, insurance, special, amount;
};

// The free-allowance bar of a small-scale taxpayer within the limit.
struct TaxQuota {
  qint64 limit = 0;
  double fill = 0;   // sales / limit, clamped to 0..1
  bool warn = false; // above 80 % of the limit
  QString text;
};

struct TaxCenterPageData {
  QString monthLabel;    // 2026年3月
  int taxpayerIndex = 0; // 0 small-scale, 1 general
  bool smallProfit = false;
  QString chipText; // 小微 · 开

  VatResult vat;
  QString vatHint;    // 小规模 / 一般纳税人
  QString vatPayable; // ¥1,234.00
  QString vatBurden;  // 税负 1.00%
  QList<TaxFigureRow> vatRows;
  std::optional<TaxQuota> quota;

  CitResult cit;
  QString citHint;
  QString citPayable;
  QList<TaxFigureRow> citRows;
  double prepaidFill = 0; // prepaid / tax, clamped to 0..1
  QString citNote;

  QList<IitRow> iit;
  QList<TaxEmployeeRow> iitRows;
  qint64 iitTotal = 0;
  QString iitTotalText; // ¥ and amount

  StampResult stamp;
  QString stampHint;
  QString stampTax;
  QList<TaxFigureRow> stampRows;

  qint64 grandTotal = 0;
  QString grandTotalText;
  QList<TaxFigureRow> totalParts; // caption over the amount without "¥"
};

// The month the tax centre opens on: the latest month of any voucher, else now's.
DateTime initialTaxMonth(const AppStore& store, const DateTime& now);

TaxCenterPageData taxCenterPage(const AppStore& store, const TaxCenterView& view);

// A draft dated on the shown month's last day with the month's next number, holding the accrual
// lines of `page`'s figures; not balanced (and not to be stored) when there is nothing to accrue.
std::shared_ptr<Voucher> accrualVoucher(const AppStore& store, const TaxCenterView& view,
                                        const TaxCenterPageData& page);

} // namespace qj
