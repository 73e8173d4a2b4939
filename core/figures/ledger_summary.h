#pragma once
// A summary of the posted vouchers: the debit and credit of each account code for every day and
// every calendar month that has posted lines, and the cash flow of each class on those days and
// months. A figure over a range then adds up some hundreds of sums instead of reading every line.
// It also counts the vouchers not posted (the drafts).
//
// One summary is made per state of the books and kept by the store until that state changes: a
// new generation of the store (each of its operations, each changed(), a write of changed
// vouchers) or another voucher list (any edit of the list itself, also one made directly on the
// field) makes the next call look for the vouchers that changed. Only the months those vouchers
// were and are dated in are summed again; the others are shared with the summary before, and a
// change that touched no voucher keeps the summary as it is. A voucher edited in place is seen
// once the edit reaches the store by one of its save paths, as every in-place edit must: when
// the path names the voucher (saveVoucher, noteEdited(voucher)) only the vouchers named are
// compared, else (_touch, changed(), a write that found a change) every one.
//
// Sums taken per day and month equal the line-by-line sums only while no sum can saturate, that
// is while the amounts of all lines and opening balances together stay inside 64 bits. Beyond
// that the order of the saturating additions decides the figures, and the engines walk the
// vouchers in list order as before (exactWith says which).

#include "core/base/checked_sum.h"
#include "core/books/models.h"
#include "core/figures/cash_classes.h"

#include <QList>
#include <QMap>
#include <QString>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace qj {
class AppStore;
}

namespace qj::ledger {

class Tracker;

// Debit and credit of the posted lines on one code within one day or month.
struct CodeSums {
  int code;  // index into Summary::codes()
  int lines; // how many posted lines the sums are of
  qint64 dr;
  qint64 cr;
};

using CashFlows = std::array<qint64, kCashClasses>;

class Summary {
public:
  // A summary built afresh from every line.
  explicit Summary(const QList<std::shared_ptr<Voucher>>& vouchers);

  // The summary of the store's books as they are now: the kept one while it still fits them.
  static std::shared_ptr<const Summary> of(const AppStore& store);
  // Starts making the summary of the store's books as they are now on a thread of its own,
  // unless one is kept already; of() takes it, waiting for it if need be, and follows the
  // changes made meanwhile. For the start, while the frame is built: the store's operations
  // wait for it before they touch a stored voucher.
  static void buildAhead(const AppStore& store);

  // Whether figures may be taken from the sums: no sum over these lines and `opening` can
  // reach the 64-bit limits.
  bool exactWith(const QMap<QString, qint64>& opening) const;

  // How many vouchers are drafts.
  qsizetype drafts() const { return drafts_; }

  // The codes of the posted lines, in the order first met.
  const QList<QString>& codes() const { return codes_; }

  // visit(const CodeSums&) for the posted lines dated on days lo..hi (Julian day numbers),
  // a code possibly several times. Nothing when lo > hi.
  template <class Visit> void forEach(qint64 lo, qint64 hi, Visit&& visit) const {
    forEachSpan(lo, hi, [&](const Month& m, const Span& s) {
      for (qsizetype i = s.begin; i < s.end; ++i) {
        visit(m.cells[i]);
      }
    });
  }

  // The cash flow of each class over days lo..hi.
  CashFlows flows(qint64 lo, qint64 hi) const;

  // key(code) for each of codes(), in that order: what a cell's code counts for.
  template <class Key> std::vector<int> tableOf(Key&& key) const {
    std::vector<int> out;
    out.reserve(codes_.size());
    for (const QString& code : codes_) {
      out.push_back(key(code));
    }
    return out;
  }

private:
  friend class Tracker;
  Summary() = default;

  struct Span {
    qint64 first = 0; // days
    qint64 last = 0;
    qsizetype begin = 0; // its sums in its month's cells
    qsizetype end = 0;
    CashFlows flow{};
  };
  // A calendar month (a day alone for a voucher without a date): its days, and the month whole.
  // Never changed once made, so the summaries after a change share the months it left alone.
  struct Month {
    Span whole;
    std::vector<Span> days;
    std::vector<CodeSums> cells; // the days' sums, then the month's
  };
  using MonthPtr = std::shared_ptr<const Month>;

  void build(const QList<std::shared_ptr<Voucher>>& vouchers); // the posted vouchers' months

  // each(const Month&, const Span&) for the days and whole months that together cover the
  // posted days lo..hi.
  template <class Each> void forEachSpan(qint64 lo, qint64 hi, Each&& each) const {
    if (lo > hi) {
      return;
    }
    auto m = std::partition_point(months_.begin(), months_.end(),
                                  [lo](const MonthPtr& x) { return x->whole.last < lo; });
    for (; m != months_.end() && (*m)->whole.first <= hi; ++m) {
      const Month& month = **m;
      if (month.whole.first >= lo && month.whole.last <= hi) {
        each(month, month.whole);
        continue;
      }
      for (const Span& day : month.days) {
        if (day.first > hi) {
          break;
        }
        if (day.first >= lo) {
          each(month, day);
        }
      }
    }
  }

  quint64 magnitude_ = 0; // |debit| + |credit| of every posted line, saturating
  qsizetype drafts_ = 0;
  QList<QString> codes_;
  std::vector<MonthPtr> months_;
};

// The first and last day of the month that holds `day` (a day not in the calendar: itself).
std::pair<qint64, qint64> monthAround(qint64 day);

} // namespace qj::ledger
