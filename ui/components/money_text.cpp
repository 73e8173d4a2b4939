#include "ui/components/money_text.h"

namespace qj {

QString moneyText(qint64 cents) {
  // The magnitude as unsigned: the negation of the smallest qint64 does not fit.
  const quint64 mag = cents < 0 ? quint64(0) - quint64(cents) : quint64(cents);
  QString whole = QString::number(mag / 100);
  for (int i = int(whole.size()) - 3; i > 0; i -= 3) whole.insert(i, QLatin1Char(','));
  const QString frac = QStringLiteral("%1").arg(mag % 100, 2, 10, QLatin1Char('0'));
  return (cents < 0 ? QStringLiteral("-") : QString()) + whole + QLatin1Char('.') + frac;
}

}  // namespace qj
