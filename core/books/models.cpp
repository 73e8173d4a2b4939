/*
 * Derives a voucher's summary, code, totals and balance from its lines, and a tax task's label;
 * nothing is cached, so each call walks the lines again.
 */
#include "core/books/models.h"

#include "core/base/checked_sum.h"

namespace qj {

namespace {
// One loop serves both totals: the member pointer picks debit or credit from every line.
template <class Field> CentsSum sumOf(const QList<VoucherLine>& lines, Field field) {
  CentsSum sum;
  for (const VoucherLine& l : lines) {
    sum += l.*field;
  }
  return sum;
}
} // namespace

QString Voucher::summary() const { return lines.isEmpty() ? QString() : lines.first().summary; }

QString Voucher::code() const { return word + QLatin1Char('-') + QString::number(no); }

qint64 Voucher::debitTotal() const { return sumOf(lines, &VoucherLine::debit).value(); }

qint64 Voucher::creditTotal() const { return sumOf(lines, &VoucherLine::credit).value(); }

bool Voucher::balanced() const {
  // A total past the 64-bit limits is no true total, so it balances nothing.
  const CentsSum debit = sumOf(lines, &VoucherLine::debit);
  const CentsSum credit = sumOf(lines, &VoucherLine::credit);
  // E.g. a line with debit 100 and another with credit 100 balance; one line holding both 100
  // fails the line count, and lines that are all zero fail the positive debit.
  return lines.size() >= 2 && !debit.saturated() && !credit.saturated() && debit.value() > 0 &&
         debit.value() == credit.value();
}

QString TaxTask::label() const { return title.isEmpty() ? TaxKindX::label(kind) : title; }

} // namespace qj
