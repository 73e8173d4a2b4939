#pragma once
// Keeps the summary of a store's posted vouchers up to date as the books change. It remembers
// what each voucher counted for when last summed (its date, whether it was posted, and its
// lines, held so that an edit in place gives the record lines of its own), finds the vouchers
// that differ, takes back what they counted for and counts them anew, and sums again only the
// months they touch. Told which vouchers may have changed in place, it compares those alone;
// vouchers added, removed or moved it finds by where they lie in the list.

#include "core/figures/ledger_summary.h"
#include "core/figures/prefix_buckets.h"
#include "core/figures/summary_cells.h"
#include "core/store/heard.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace qj::ledger {

class Tracker {
public:
  Tracker();
  ~Tracker();

  // The summary of `live` at this generation of the store: the last one when nothing changed.
  // Of the vouchers where they were, only those `heard` names are compared.
  std::shared_ptr<const Summary> follow(const QList<std::shared_ptr<Voucher>>& live,
                                        quint64 generation, const Heard& heard = Heard());
  // Lets go of the list summed, right before the store writes to `live` (a write to a shared
  // list copies it whole); the next call then finds the changes by comparing where the records
  // lie. When all the write did was put another record in one place, the store says so
  // (replaced) and the list is taken up again: the next call looks at that place alone.
  void letGo(const QList<std::shared_ptr<Voucher>>& live) {
    lent_ = list_.isSharedWith(live);
    list_ = {};
  }
  void replaced(const QList<std::shared_ptr<Voucher>>& live, qsizetype at) {
    if (lent_) {
      list_ = live;
      replaced_.push_back(at);
    }
    lent_ = false;
  }

private:
  struct Seen {
    const Voucher* record = nullptr;
    DateTime date;
    bool posted = false;
    QList<VoucherLine> lines; // as summed; empty unless posted
  };
  struct Cell {
    int code;
    int lines;
    quint64 dr, cr; // wrapping, as in the build
  };
  struct Day {
    std::vector<Cell> cells;
    quint64 flow[kCashClasses] = {};
  };

  static Seen seenOf(const Voucher& v);
  static bool same(const Voucher& v, const Seen& s);

  void rebuild(const QList<std::shared_ptr<Voucher>>& live);
  bool tally(); // the days' sums, from the summary built last
  bool update(const QList<std::shared_ptr<Voucher>>& live, const Heard& heard);
  void count(const Seen& s, bool add);
  std::shared_ptr<const Summary::Month> sumMonth(qint64 first);
  std::shared_ptr<const Summary> summarise();

  QList<std::shared_ptr<Voucher>> list_; // the list summed; shared, so any edit detaches it
  bool lent_ = false;                    // list_ was let go of while it was the store's
  std::vector<qsizetype> replaced_;      // places given another record since list_ was summed
  quint64 generation_ = 0;
  std::shared_ptr<const Summary> summary_;
  std::vector<Seen> seen_, next_; // in the list's order; null records too

  bool tallied_ = false;
  std::map<qint64, Day> days_;
  QList<QString> codes_;
  std::unique_ptr<CodeTable> table_;
  std::vector<int> groupOf_;
  PrefixBuckets cash_;
  unsigned __int128 magnitude_ = 0;
  qsizetype drafts_ = 0;
  std::set<qint64> dirty_; // first days of the months to sum again
  Scratch monthSums_;
};

} // namespace qj::ledger
