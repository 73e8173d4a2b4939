// Filing deadlines and period keys.
#include "core/base/tokens.h"
#include "core/tax/tax.h"

#include <QStringList>

#include <array>

namespace qj {

namespace {

// The published 2026 deadlines by due month; they already include the holiday shifts.
constexpr std::array<int, 12> kDays2026{20, 24, 16, 20, 22, 15, 15, 17, 15, 26, 16, 15};

bool allDigits(QStringView s) {
  if (s.isEmpty()) {
    return false;
  }
  for (QChar c : s) {
    if (c < u'0' || c > u'9') {
      return false;
    }
  }
  return true;
}

} // namespace

DateTime filingDue(const DateTime& date) {
  const DateTime dueMonth = addMonths(date, 1);
  if (!dueMonth.isValid()) {
    return {};
  }
  if (dueMonth.year() == 2026) {
    return DateTime(QDate(2026, dueMonth.month(), kDays2026[dueMonth.month() - 1]));
  }
  // Outside the table: the 15th, moved past a weekend; public holidays are not known here.
  QDate d(dueMonth.year(), dueMonth.month(), 15);
  while (d.dayOfWeek() >= Qt::Saturday) {
    d = d.addDays(1);
  }
  return DateTime(d);
}

DateTime periodStart(const QString& key) {
  const QStringList parts = key.split(u'-');
  if (parts.size() < 2 || !allDigits(parts[0]) || !allDigits(parts[1])) {
    return {};
  }
  bool okYear = false;
  bool okMonth = false;
  const int year = parts[0].toInt(&okYear);
  const int month = parts[1].toInt(&okMonth);
  const QDate d(year, month, 1); // invalid for a month outside 1 to 12
  if (!okYear || !okMonth || !d.isValid()) {
    return {};
  }
  return DateTime(d);
}

QString periodLabel(const QString& key) {
  const QStringList parts = key.split(u'-');
  if (parts.size() != 2 || !allDigits(parts[1])) {
    return key;
  }
  bool ok = false;
  const int month = parts[1].toInt(&ok);
  if (!ok) {
    return key;
  }
  return parts[0] + QStringLiteral("年") + QString::number(month) + QStringLiteral("月");
}

} // namespace qj
