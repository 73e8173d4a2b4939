#pragma once
// The company book's tax rules: VAT with its surtaxes, corporate income tax, stamp tax and the
// salary withholding, plus filing deadlines and period keys. Stateless functions over the
// store; every result is a fresh record. Each figure is a floating-point product of cents and
// a rate rounded half away from zero on its own, before anything adds or compares it.

#include "core/base/checked_sum.h"
#include "core/base/datetime.h"
#include "core/books/models.h"

#include <QList>
#include <QString>

namespace qj {

class AppStore;

// VAT of a day range.
struct VatResult {
  qint64 sales = 0;     // amounts of the counted sales invoices, tax excluded
  qint64 outputTax = 0; // their tax
  qint64 inputTax = 0;  // deductible input tax; general taxpayers only
  qint64 payable = 0;
  qint64 cityTax = 0;           // urban maintenance and construction tax, 7 %
  qint64 eduSurcharge = 0;      // 3 %
  qint64 localEduSurcharge = 0; // 2 %
  bool exempt = false;          // small-scale taxpayer within the exemption limit
  bool general = false;         // general taxpayer
  QString note;                 // basis of the computation, shown to the user

  qint64 surtaxes() const { return addCents(addCents(cityTax, eduSurcharge), localEduSurcharge); }
  qint64 total() const { return addCents(payable, surtaxes()); }
  friend bool operator==(const VatResult&, const VatResult&) = default;
};

// Corporate income tax of the year up to a date.
struct CitResult {
  qint64 profit = 0;  // year to date, may be negative
  qint64 taxable = 0; // profit floored at 0
  qint64 tax = 0;
  qint64 prepaid = 0; // paid or accepted CIT tasks of the year so far
  qint64 payable = 0; // tax - prepaid floored at 0
  bool small = false; // taxed as a small low-profit enterprise
  double rate = 0.25;
  friend bool operator==(const CitResult&, const CitResult&) = default;
};

// Stamp tax on the sales of a day range.
struct StampResult {
  qint64 base = 0;
  bool half = false;
  qint64 tax = 0;
  friend bool operator==(const StampResult&, const StampResult&) = default;
};

// One employee's withholding of a month.
struct IitRow {
  Employee employee;
  qint64 amount = 0;
  friend bool operator==(const IitRow&, const IitRow&) = default;
};

// Day ranges count every record dated on a calendar day from from's day to to's day.
VatResult calcVat(const AppStore& store, const DateTime& from, const DateTime& to);
CitResult calcCit(const AppStore& store, const DateTime& date); // 1 January to `date`
StampResult calcStamp(const AppStore& store, const DateTime& from, const DateTime& to);
// One row per employee in list order; `month` is 1 to 12.
QList<IitRow> calcIit(const AppStore& store, int month);
// Tax on a cumulative taxable amount by the annual comprehensive-income table.
qint64 cumulativeIit(qint64 taxable);

// Deadline (at midnight) of the period whose month holds `date`.
DateTime filingDue(const DateTime& date);
// First day of the month of a key such as 2026-03 or 2026-03-经营所得; invalid when the key
// does not start with a year and a month number.
DateTime periodStart(const QString& key);
// 2026-03 gives 2026年3月; any other key comes back unchanged.
QString periodLabel(const QString& key);
// Whether `month` (1 to 12) closes a calendar quarter: 3, 6, 9 or 12.
constexpr bool isQuarterEnd(int month) { return month % 3 == 0; }
// First day of the month two months before the month of `date`: the start of the quarter that
// a quarter-end month closes. The filing rules take it so from any month.
DateTime quarterStart(const DateTime& date);
// First day of the VAT period holding `date`: its quarter for a quarterly filer, else its month.
DateTime vatStartOf(const AppStore& store, const DateTime& date);

// Whether the company files VAT quarterly ("quarter"); any other cycle files monthly.
bool quarterlyFiler(const Company& company);
// Small-scale or small-profit companies with the halving switch on pay half the surtaxes and
// half the stamp tax.
bool halvedSurtax(const Company& company);

} // namespace qj
