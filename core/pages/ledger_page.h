#pragma once
// What the ledgers page shows for one month: the trial balance, the detail ledger of one leaf
// account with its running balance, or the general ledger of the top-level accounts. Only the
// open tab is computed; every figure comes from the accounting engine.

#include "core/base/datetime.h"
#include "core/books/chart_codes.h"
#include "core/books/models.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

namespace qj {

class AppStore;

namespace ledgerTab {
inline constexpr int trial = 0;
inline constexpr int detail = 1;
inline constexpr int general = 2;
} // namespace ledgerTab

inline const QString kDefaultLedgerAccount = QString(chart::kBankBasic);

struct LedgerView {
  int tab = ledgerTab::trial;
  DateTime month; // first day of the shown month
  QString account = kDefaultLedgerAccount;
};

// Trial balance: code, indented name and the six amounts ("" for 0).
struct TrialRow {
  QString code;
  QString name;
  bool parent = false; // not a leaf: the name is set heavier
  std::array<QString, 6> amounts;
};

struct DetailAccount {
  QString code;
  QString name;
};

// One line of the detail ledger. A busy account lists thousands in a month, so the texts of an
// entry are made only for the rows in view (detailEntryText).
struct DetailEntry {
  std::shared_ptr<Voucher> voucher;
  int line = 0;     // index into the voucher's lines
  qint64 after = 0; // signed balance after the line, debit positive
};

struct DetailEntryText {
  QString date; // 2026-03-05
  QString code; // 记-3
  QString summary;
  QString debit; // "" for 0
  QString credit;
  QString direction; // 借 or 贷
  QString balance;   // absolute
};

struct GeneralRow {
  QString code;
  QString name;
  QString openDirection; // —, 借 or 贷
  QString openBalance;   // "" when the pair is even
  QString periodDr;
  QString periodCr;
  QString closeDirection;
  QString closeBalance;
};

struct LedgerPageData {
  QString monthLabel; // 2026年3月

  // Trial balance.
  QList<TrialRow> trialRows;
  std::array<QString, 4> trialFooter; // opening and period sums of the top-level rows

  // Detail ledger.
  QList<DetailAccount> candidates;
  QString account; // the code shown, after falling back to the first candidate
  QString accountTitle;
  qint64 opening = 0;
  qint64 closing = 0;
  QString openingText; // 期初 -1,000.00
  QString closingText;
  QList<DetailEntry> entries;

  // General ledger.
  QList<GeneralRow> generalRows;
};

// Level of a code in the chart as the trial balance indents it: 1 up to four characters, 2 for
// five or six, 3 beyond.
int ledgerLevel(const QString& code);
// 借 when the debit side is larger, 贷 when smaller, — when even.
QString balanceDirection(qint64 debit, qint64 credit);

LedgerPageData ledgerPage(const AppStore& store, const LedgerView& view);
// The texts of entry `index` of a page (empty for an index out of range).
DetailEntryText detailEntryText(const LedgerPageData& page, qsizetype index);

} // namespace qj
