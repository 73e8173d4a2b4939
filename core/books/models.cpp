#include "core/books/models.h"

namespace qj {

namespace {
// Sums wrap like machine integers instead of overflowing into undefined behaviour on absurd
// amounts read from a file.
qint64 wrappingAdd(qint64 a, qint64 b) {
  return static_cast<qint64>(static_cast<quint64>(a) + static_cast<quint64>(b));
}
} // namespace

QString Voucher::summary() const { return lines.isEmpty() ? QString() : lines.first().summary; }

QString Voucher::code() const { return word + QLatin1Char('-') + QString::number(no); }

qint64 Voucher::debitTotal() const {
  qint64 sum = 0;
  for (const VoucherLine& l : lines) {
    sum = wrappingAdd(sum, l.debit);
  }
  return sum;
}

qint64 Voucher::creditTotal() const {
  qint64 sum = 0;
  for (const VoucherLine& l : lines) {
    sum = wrappingAdd(sum, l.credit);
  }
  return sum;
}

bool Voucher::balanced() const {
  const qint64 debit = debitTotal();
  return lines.size() >= 2 && debit > 0 && debit == creditTotal();
}

QString TaxTask::label() const { return title.isEmpty() ? TaxKindX::label(kind) : title; }

} // namespace qj
