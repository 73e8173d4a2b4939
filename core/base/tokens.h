#pragma once
// Money and date formatting and the calendar steps that periods and ranges rest on.
// Money is integer cents; dates are local wall-clock values.

#include "core/base/datetime.h"

#include <QString>

namespace qj {

// Yuan with two decimals and "," between groups of three: 1,234,567.89; "-" then "¥" in front.
QString money(qint64 cents, bool symbol = false);
// The amount in Chinese capitals, as on cheques and vouchers: 壹万零伍元整.
QString rmbUpper(qint64 cents);
// At least two digits, padded with "0" on the left: 05, 123.
QString two(qint64 n);

QString monthStr(const DateTime& d); // 2026-03
QString dateStr(const DateTime& d);  // 2026-03-05
QString cnDate(const DateTime& d);   // 2026年3月5日

// Each of these gives a date at 00:00 (an invalid date for an invalid one).
DateTime monthStart(const DateTime& d);       // first day of d's month
DateTime monthEnd(const DateTime& d);         // last day of d's month, not its end
DateTime addMonths(const DateTime& d, int n); // first day of the month n months on
DateTime dayOnly(const DateTime& d);
// Calendar days from a's date to b's date, whatever the times of day; 0 when either is invalid.
qint64 daysBetween(const DateTime& a, const DateTime& b);

} // namespace qj
