/*
 * Appends a book derived only from the loop index, so every run adds the same records; only the
 * ids depend on copy, offset by each list's count, while dates, numbers and amounts repeat
 * unchanged.
 */
#pragma once
// The store benchmarks' book: 100,000 three-line vouchers, 20,000 invoices and 10,000
// personal entries, the same on every run (about 65 MB written). Appended again with the next
// `copy`, it makes a larger book whose ids are still all different.

#include "core/store/store.h"

namespace qj::bench {

// Copy 1 starts invoices at inv20000 and shifts voucher and entry ids by 100,000 and 10,000, past
// everything copy 0 used.
inline void fillStoreBook(AppStore& s, int copy = 0) {
  const QString summaries[] = {QStringLiteral("销售商品 · 星河公司"), QStringLiteral("采购原材料"),
                               QStringLiteral("支付房租")};
  s.vouchers.reserve(s.vouchers.size() + 100000);
  for (int i = 0; i < 100000; ++i) {
    auto v = std::make_shared<Voucher>();
    v->id = QStringLiteral("v%1").arg(1767225600000000LL + copy * 100000LL + i);
    // Months cycle 1 to 12 and days 1 to 28, a day every month has; i = 13 gives 14 February.
    v->date = DateTime::of(2026, 1 + i % 12, 1 + i % 28, 9);
    // Vouchers twelve apart share a month, so within each month numbers run 1, 2, 3: i = 0 and i =
    // 12 are January's 1 and 2.
    v->no = i / 12 + 1;
    const qint64 amount = 10000 + (i * 37) % 900000;
    const QString& text = summaries[i % 3];
    // Each voucher balances: amount 10000 gives tax 1300 and an 11300 debit against credits of
    // 10000 and 1300.
    v->lines = {{QStringLiteral("1122"), text, amount + amount * 13 / 100, 0},
                {QStringLiteral("5001"), text, 0, amount},
                {QStringLiteral("22210101"), QStringLiteral("销项税额"), 0, amount * 13 / 100}};
    v->status = VoucherStatus::posted;
    s.vouchers.append(v);
  }
  s.invoices.reserve(s.invoices.size() + 20000);
  for (int i = 0; i < 20000; ++i) {
    auto inv = std::make_shared<Invoice>();
    inv->id = QStringLiteral("inv%1").arg(copy * 20000 + i);
    inv->dir = i % 2 ? InvoiceDir::input : InvoiceDir::output;
    inv->kind = InvoiceKind::special;
    inv->number = QStringLiteral("%1").arg(44000000 + i, 8, 10, QLatin1Char('0'));
    inv->date = DateTime::of(2026, 1 + i % 12, 1 + i % 28);
    inv->party = QStringLiteral("长沙星河网络科技有限公司");
    inv->amount = 100000 + i;
    inv->rate = 0.13;
    inv->tax = inv->amount * 13 / 100;
    inv->total = inv->amount + inv->tax;
    s.invoices.append(inv);
  }
  s.entries.reserve(s.entries.size() + 10000);
  for (int i = 0; i < 10000; ++i) {
    auto e = std::make_shared<PersonalEntry>();
    e->id = QStringLiteral("pe%1").arg(1767225600000000LL + copy * 10000LL + i);
    e->date = DateTime::of(2026, 1 + i % 12, 1 + i % 28);
    e->income = i % 3 == 0;
    e->kind = e->income ? IncomeKind::salary : IncomeKind::other;
    e->category = e->income ? QStringLiteral("工资") : QStringLiteral("餐饮");
    e->amount = 3000 + i;
    e->note = QStringLiteral("备注");
    s.entries.append(e);
  }
}

} // namespace qj::bench
