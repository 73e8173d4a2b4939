#pragma once
// A summary of the posted vouchers: the debit and credit of each account code for every day and
// every calendar month that has posted lines, and the cash flow of each class on those days and
// months. A figure over a range then adds up some hundreds of sums instead of reading every line.
//
// One summary is made per state of the books and kept by the store until that state changes: a
// new generation of the store (each of its operations, each changed(), a write of changed
// vouchers) or another voucher list (any edit of the list itself, also one made directly on the
// field) makes the next call build a new one. A voucher edited in place is seen once the edit
// reaches the store by one of its save paths, as every in-place edit must.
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

// Debit and credit of the posted lines on one code within one day or month.
struct CodeSums {
  int code; // index into Summary::codes()
  qint64 dr;
  qint64 cr;
};

using CashFlows = std::array<qint64, kCashClasses>;

class Summary {
public:
  Summary(const QList<std::shared_ptr<Voucher>>& vouchers, quint64 generation);

  // The summary of the store's books as they are now: the kept one while it still fits them.
  static std::shared_ptr<const Summary> of(const AppStore& store);

  // Whether figures may be taken from the sums: no sum over these lines and `opening` can
  // reach the 64-bit limits.
  bool exactWith(const QMap<QString, qint64>& opening) const;

  // The codes of the posted lines, in the order first met.
  const QList<QString>& codes() const { return codes_; }

  // visit(const CodeSums&) for the posted lines dated on days lo..hi (Julian day numbers),
  // a code possibly several times. Nothing when lo > hi.
  template <class Visit> void forEach(qint64 lo, qint64 hi, Visit&& visit) const {
    forEachSpan(lo, hi, [&](const Span& s) {
      for (qsizetype i = s.begin; i < s.end; ++i) {
        visit(cells_[i]);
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
  struct Span {
    qint64 first = 0; // days
    qint64 last = 0;
    qsizetype begin = 0; // its sums in cells_
    qsizetype end = 0;
    CashFlows flow{};
  };
  struct Month {
    Span whole;
    qsizetype dayBegin = 0; // its days in days_
    qsizetype dayEnd = 0;
  };

  bool fits(quint64 generation, const QList<std::shared_ptr<Voucher>>& vouchers) const;
  void build(); // the days and months of the posted vouchers
  void addMonths();

  // each(const Span&) for the days and whole months that together cover the posted days lo..hi.
  template <class Each> void forEachSpan(qint64 lo, qint64 hi, Each&& each) const {
    if (lo > hi) {
      return;
    }
    auto m = std::partition_point(months_.begin(), months_.end(),
                                  [lo](const Month& x) { return x.whole.last < lo; });
    for (; m != months_.end() && m->whole.first <= hi; ++m) {
      if (m->whole.first >= lo && m->whole.last <= hi) {
        each(m->whole);
        continue;
      }
      for (qsizetype d = m->dayBegin; d < m->dayEnd && days_[d].first <= hi; ++d) {
        if (days_[d].first >= lo) {
          each(days_[d]);
        }
      }
    }
  }

  QList<std::shared_ptr<Voucher>> vouchers_; // the list summed; shared, so any edit detaches it
  quint64 generation_;
  quint64 magnitude_ = 0; // |debit| + |credit| of every posted line, saturating
  QList<QString> codes_;
  std::vector<CodeSums> cells_;
  std::vector<Span> days_;
  std::vector<Month> months_;
};

} // namespace qj::ledger
