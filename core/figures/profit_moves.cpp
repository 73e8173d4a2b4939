#include "core/figures/profit_moves.h"

#include "core/figures/ledger_walk.h"
#include "core/figures/prefix_buckets.h"

namespace qj::ledger {

QList<QStringList> profitGroups() {
  return {{QStringLiteral("5001")}, {QStringLiteral("5051")}, {QStringLiteral("5111")},
          {QStringLiteral("5301")}, {QStringLiteral("5401")}, {QStringLiteral("5402")},
          {QStringLiteral("5403")}, {QStringLiteral("5601")}, {QStringLiteral("5602")},
          {QStringLiteral("5603")}, {QStringLiteral("5711")}, {QStringLiteral("5801")}};
}

ProfitMoves profitMoves(const AppStore& store, qint64 lo, qint64 hi) {
  const PrefixBuckets match(profitGroups());
  ProfitMoves out;
  forEachPosted(store, lo, hi, [&](const Voucher& v, qint64) {
    for (const VoucherLine& line : v.lines) {
      if (const int b = match.bucket(line.accountCode); b != PrefixBuckets::kNone) {
        out.move[b] += line.debit - line.credit;
      }
    }
  });
  return out;
}

} // namespace qj::ledger
